/*
 * Plays the opening entrance, brings up the advert networks and then hands over to the title
 * screen. Control runs as one timed chain: init starts the title text's action, whose callbacks
 * fire the sparkles and the icon entrance, and from there each step sets the timer for the next
 * until the scene is replaced. Touches stay outside this chain and only store a point.
 */
#include "game/screens/SplashScreen.h"

#include <string>

#include "engine/particles/ParticleSystem.h"
#include "game/core/AdNetwork.h"
#include "game/frame/Placement.h"
#include "game/frame/Sounds.h"
#include "game/screens/MainScreen.h"
#include "game/screens/ScreenKit.h"

using namespace engine;
using frame::visiblePoint;

namespace {
constexpr float kInputLock = 1.2f;         // s: touches are only recorded once this has passed
constexpr float kPackageDelay = 0.1f;      // s after the icon entrance starts
constexpr float kPluginDelay = 3.0f;       // s from the host's networks to the plugins
constexpr float kTitleScreenDelay = 1.0f;  // s from the plugins to the title screen
}  // namespace

Scene* SplashScreen::createScene() {
    Scene* scene = Scene::create();
    if (!scene) return nullptr;
    if (SplashScreen* layer = create()) scene->addChild(layer);
    return scene;
}

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    setName("SplashScreen");
    // The coordinator's natives are in place before any host report can run.
    AdNetwork::installHostNatives();

    const float rw = frame::visibleRatioX();
    const float rh = frame::visibleRatioY();
    const float scale = frame::layerScale();

    background_ = screens::addSprite(this, "SplashScreen.png", visiblePoint(320, 568));
    // The 300 is subtracted after scaling, so it is not stretched with the screen. With a ratio of
    // 1 the icon starts at y 338 and later rises to 638.
    icon_ = screens::addSprite(this, "SplashScreen_Icon_1.png", {323 * rw, 638 * rh - 300});
    for (int i = 0; i < 2; ++i) {
        const std::string file = "SplashParticle_" + std::to_string(i + 1) + ".plist";
        sparkles_[i] = screens::addParticles(this, file, visiblePoint(318, 544), 0, 1.0f);
    }
    decoration_ = screens::addSprite(this, "SplashScreen_DummpPart.png", visiblePoint(273, 336));
    // With a ratio of 1 this is y -456, below the bottom edge, from where the text glides up to
    // 544. Its z of 5 keeps it in front of the other pictures.
    titleText_ = screens::addSprite(this, "SplashScreen_Acc_Text.png", {320 * rw, 544 * rh - 1000}, 5);
    for (Sprite* s : {background_, icon_, decoration_, titleText_}) {
        if (s) s->setScale(scale);
    }
    // This delay changes nothing on screen; recordTap reads a running action on the background as
    // the lock. Any other action put on this sprite would therefore block touches as well.
    if (background_) background_->runAction(DelayTime::create(kInputLock));
    if (icon_) icon_->setName("icon");
    if (titleText_) titleText_->setName("titleText");

    if (titleText_) {
        // Times from the start of this action: sound at 0.5 s, glide until 1.5 s, titleLanded,
        // three squash steps of 0.15 s, then iconEntrance at 1.95 s.
        titleText_->runAction(
            Sequence::create(DelayTime::create(0.5f), CallFunc::create([] { frame::playSound("NewExtrySFX.mp3"); }),
                             EaseExponentialOut::create(MoveTo::create(1.0f, visiblePoint(320, 544))),
                             CallFunc::create([this] { titleLanded(); }), ScaleTo::create(0.15f, 0.98f, 1.05f),
                             ScaleTo::create(0.15f, 1.05f, 0.98f), ScaleTo::create(0.15f, 1.0f, 1.0f),
                             CallFunc::create([this] { iconEntrance(); })));
    }

    screens::listenToTouches(this, {[this](Touch* t) { onTouchesBegan(t); }, [this](Touch* t) { onTouchesMoved(t); },
                                    [this](Touch* t) { onTouchesEnded(t); }});
    return true;
}

void SplashScreen::titleLanded() {
    for (ParticleSystem* p : sparkles_) screens::restartParticles(p);
    frame::playSound("SplashEntery_2.mp3");
}

void SplashScreen::iconEntrance() {
    frame::playSound("SplashEntery_2.mp3");
    if (icon_) {
        const float rw = frame::visibleRatioX();
        const float rh = frame::visibleRatioY();
        // The icon overshoots its resting place by 50 units, settles back in 0.3 s, changes its
        // picture and hops once on the spot, since the jump has no displacement.
        icon_->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, {323 * rw, 638 * rh + 50})),
                                          MoveTo::create(0.3f, visiblePoint(323, 638)), CallFunc::create([this] {
                                              // Lifts the icon over the decoration, which shares
                                              // its z of 0 until now, but leaves it behind the
                                              // title text at 5.
                                              icon_->setLocalZOrder(3);
                                              icon_->setTexture("SplashScreen_Icon_2.png");
                                          }),
                                          JumpBy::create(0.5f, {0, 0}, 50, 1)));
    }
    // Counted from the start of the icon's move, not its end, and set outside the null check, so
    // the chain goes on without an icon.
    scheduleOnce([this](float) { setPackageName(); }, kPackageDelay, "setPackageName");
}

void SplashScreen::setPackageName() {
    AdNetwork::getInstance()->AndroidAllAdLoad();
    runAction(Sequence::create(DelayTime::create(kPluginDelay), CallFunc::create([this] { startPlugins(); })));
}

void SplashScreen::startPlugins() {
    AdNetwork::getInstance()->initPlugkit();
    AdNetwork::getInstance()->loadPlugkit();
    // Adding up the chain, 1.95 + 0.1 + 3 + 1 s, the title screen is requested about 6 s after the
    // title text's action began.
    scheduleOnce([this](float) { CallMethod(); }, kTitleScreenDelay, "CallMethod");
}

void SplashScreen::CallMethod() { screens::replaceSceneWith(&MainScreen::createScene, "the title screen"); }

// All three touch phases end here, so the point is the latest position seen, in this layer's own
// coordinates. Without a background there is no lock.
void SplashScreen::recordTap(Touch* touch) {
    if (background_ && background_->getNumberOfRunningActions() > 0) return;
    tapPoint_ = convertTouchToNodeSpace(touch);
}

void SplashScreen::onTouchesBegan(Touch* touch) { recordTap(touch); }
void SplashScreen::onTouchesMoved(Touch* touch) { recordTap(touch); }
void SplashScreen::onTouchesEnded(Touch* touch) { recordTap(touch); }
