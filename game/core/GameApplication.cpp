#include "game/core/GameApplication.h"

#include <chrono>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/PictureSaver.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "game/core/AdNetwork.h"
#include "game/core/GameAudio.h"
#include "game/core/GameRandom.h"
#include "game/core/NativeBridge.h"
#include "game/core/SceneRoutes.h"
#include "game/core/SharedState.h"

namespace {

constexpr float kLongDeviceMargin = 35;                 // design units beyond the design size that count as "long"
constexpr double kFrameInterval = 1.0 / 60;             // seconds
constexpr std::chrono::seconds kBackgroundSaveWait{2};  // longest wait for pending pictures on leaving or exit

std::unique_ptr<GameApplication>& installed() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

}  // namespace

GameApplication* installApplication() {
    engine::log("main", "native entry: creating the application");
    installed().reset();  // the previous one goes first: it owns the audio
    installed() = std::make_unique<GameApplication>();
    return installed().get();
}

GameApplication* currentApplication() { return installed().get(); }

void destroyApplication() { installed().reset(); }

GameApplication::~GameApplication() {
    // The application ends: pictures still being saved and the preferences
    // are finished first.
    engine::PictureSaver::getInstance()->waitForAll(kBackgroundSaveWait);
    engine::UserDefault::getInstance()->flushNow();
    if (sceneStartListener_) engine::Director::getInstance()->removeSceneStartedListener(sceneStartListener_);
    shutDownGameAudio();
}

bool GameApplication::launch() {
    applyScreenLayout();
    engine::Director* director = engine::Director::getInstance();
    director->setContentScaleFactor(1);

    // Both singletons are made here, on the main thread, before any host
    // native can run: the coordinator installs the advert natives' handlers.
    NativeBridge* bridge = NativeBridge::getInstance();
    AdNetwork::getInstance();
    // A banner from an earlier run is gone: start unsqueezed.
    bridge->SetUserDefaultFloat("AdScale", 1.0f);
    writeFirstRunPreferences();
    if (!bridge->GetUserDefaultBool("isGameLaunchFirstTime")) {
        bridge->SetUserDefaultBool("isMusicOn", true);
        bridge->SetUserDefaultBool("isSoundOn", true);
    }
    // The switches only; the screens apply the volumes.
    isMusicOn = bridge->GetUserDefaultBool("isMusicOn");
    isSoundOn = bridge->GetUserDefaultBool("isSoundOn");

    // Every scene starts at the banner squeeze in force, so a banner never
    // covers a later scene's panels.
    if (!sceneStartListener_) {
        sceneStartListener_ = director->addSceneStartedListener(
            [](engine::Scene* scene) { NativeBridge::getInstance()->applySqueezeTo(scene); });
    }

    engine::Scene* first = createFirstScene();
    if (!first) {
        engine::error("main", "the first scene could not be created");
        return false;
    }
    director->runWithScene(first);
    return true;
}

void GameApplication::applyScreenLayout() {
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    CurscreenSize = view->getFrameSize();
    float w = CurscreenSize.width;
    float h = CurscreenSize.height;
    if (!(w > 0 && h > 0)) {
        engine::log("main", "window reports %gx%g; laying out for the design size", w, h);
        w = kDesignSize.width;
        h = kDesignSize.height;
    }

    designResolutionScale = kDesignSize.width / kDesignSize.height;
    deviceResolutionScale = w / h;
    const bool tallerThanDesign = designResolutionScale >= deviceResolutionScale;
    if (tallerThanDesign) {
        ViewResolutionSize = {kDesignSize.width, h * kDesignSize.width / w};
    } else {
        ViewResolutionSize = {w * kDesignSize.height / h, kDesignSize.height};
    }
    director->setAnimationInterval(kFrameInterval);

    GameLayerPositionX = GameLayerPositionY = 0;
    LongdeviceScaleXDiff = LongdeviceScaleYDiff = 0;
    if (w < h && tallerThanDesign) {
        // Tall portrait: the width is fixed, phones see more height.
        screenSize = kDesignSize;
        view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, engine::ResolutionPolicy::FixedWidth);
        GameLayerPositionY = (ViewResolutionSize.height - kDesignSize.height) / 2;
        if (ViewResolutionSize.height > kDesignSize.height + kLongDeviceMargin)
            LongdeviceScaleYDiff = kLongDeviceMargin;
    } else {
        // Wide portrait (tablets) or a landscape window: the height is fixed.
        screenSize = w < h ? kDesignSize : engine::Size{kDesignSize.height, kDesignSize.width};
        view->setDesignResolutionSize(kDesignSize.width, kDesignSize.height, engine::ResolutionPolicy::FixedHeight);
        GameLayerPositionX = (ViewResolutionSize.width - kDesignSize.width) / 2;
        if (ViewResolutionSize.width > kDesignSize.width + kLongDeviceMargin) LongdeviceScaleXDiff = kLongDeviceMargin;
    }
}

void GameApplication::writeFirstRunPreferences() {
    NativeBridge* bridge = NativeBridge::getInstance();
    if (bridge->GetUserDefaultBool("isGameLaunchFirstTime1")) {
        bridge->SetUserDefaultBool("isGamePlayFirstTime", bridge->GetUserDefaultBool("isGamePlayFirstTimeStart"));
        return;
    }
    bridge->SetUserDefaultBool("isGamePlayFirstTime", true);
    bridge->SetUserDefaultBool("isGamePlayFirstTimeStart", true);
    bridge->SetUserDefaultBool("isGameLaunchFirstTime1", true);
    char name[32];
    std::snprintf(name, sizeof name, "User%d", uniformInt(10000, 20000));
    bridge->SetUserDefaultString("USERNAME", name);
}

void GameApplication::enterBackground() {
    engine::Director::getInstance()->stopAnimation();
    setGameVolumes(0, 0);
    // A phone may end a background app without warning: the pictures being
    // saved (the painted cake, the photo) are finished first, briefly, and
    // the preferences written at once.
    engine::PictureSaver::getInstance()->waitForAll(kBackgroundSaveWait);
    engine::UserDefault::getInstance()->flushNow();
}

void GameApplication::enterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    // A "soundOff" or "soundOn" the host sent while the loop was stopped is
    // settled before the volumes are restored, not after them.
    director->runPostedNow();
    if (isMusicOn) setGameVolumes(MusicSound, SFXSound);
}

void GameApplication::setMusicStatus(float value) {
    isMusicOn = value != 0;
    NativeBridge::getInstance()->SetUserDefaultBool("isMusicOn", isMusicOn);
    setMusicVolume(isMusicOn ? MusicSound : 0);
}

void GameApplication::setSoundStatus(float value) {
    isSoundOn = value != 0;
    NativeBridge::getInstance()->SetUserDefaultBool("isSoundOn", isSoundOn);
    setEffectsVolume(isSoundOn ? SFXSound : 0);
}
