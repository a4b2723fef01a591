#include "game/core/NativeBridge.h"

#include <cmath>
#include <new>
#include <utility>

#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/UserDefault.h"
#include "game/core/GameAudio.h"
#include "game/core/HostActivity.h"
#include "game/core/SharedState.h"

namespace {
constexpr const char* kTag = "NativeBridge";
constexpr float kSqueezeSeconds = 1.0f;

engine::UserDefault& prefs() { return *engine::UserDefault::getInstance(); }
}  // namespace

NativeBridge* NativeBridge::getInstance() {
    // Never released: the bridge lives as long as the process.
    static NativeBridge* bridge = [] {
        // If this allocation fails, the static keeps the null and later calls return it too;
        // creation is not tried again.
        auto* b = new (std::nothrow) NativeBridge();
        if (b) b->init();
        return b;
    }();
    return bridge;
}

void NativeBridge::SetUserDefaultInt(std::string key, int value) {
    prefs().setIntegerForKey(key.c_str(), value);
    prefs().flush();
}

void NativeBridge::SetUserDefaultBool(std::string key, bool value) {
    prefs().setBoolForKey(key.c_str(), value);
    prefs().flush();
}

void NativeBridge::SetUserDefaultFloat(std::string key, float value) {
    prefs().setFloatForKey(key.c_str(), value);
    prefs().flush();
}

void NativeBridge::SetUserDefaultString(std::string key, std::string value) {
    prefs().setStringForKey(key.c_str(), value);
    prefs().flush();
}

int NativeBridge::GetUserDefaultInt(std::string key) { return prefs().getIntegerForKey(key.c_str(), 0); }
bool NativeBridge::GetUserDefaultBool(std::string key) { return prefs().getBoolForKey(key.c_str(), false); }
float NativeBridge::GetUserDefaultFloat(std::string key) { return prefs().getFloatForKey(key.c_str(), 0); }
std::string NativeBridge::GetUserDefaultString(std::string key) { return prefs().getStringForKey(key.c_str(), ""); }

float NativeBridge::currentAdScale() {
    const float stored = GetUserDefaultFloat("AdScale");
    // A missing key reads as 0, so the test for a positive value also covers a store that was
    // never written.
    return std::isfinite(stored) && stored > 0 ? stored : 1.0f;
}

void NativeBridge::GameAdsScaleSet(float scale, int source) {
    const float stored = GetUserDefaultFloat("AdScale");
    engine::log(kTag, "Cur View Scale %f", stored);
    // A repeated report of the same scale stops here and does not restart the animation. NaN
    // equals nothing, itself included, so it passes this line and is caught by the next check.
    if (stored == scale) return;
    if (!std::isfinite(scale) || scale <= 0) {
        engine::log(kTag, "view scale %f from source %d ignored: not a usable squeeze", scale, source);
        return;
    }
    SetUserDefaultFloat("AdScale", scale);
    engine::log(kTag, "set View Scale %f = %d", scale, source);
    resetGameAdsScale();
}

void NativeBridge::resetGameAdsScale() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    scene->stopAllActionsByTag(kAdScaleActionTag);
    squeezeFromTheTop(scene);
    const float target = currentAdScale();
    if (target >= scene->getScaleY()) {
        // The banner has gone (or shrunk) at once: the scene fills the room
        // it left at once too, so no black shows where it was.
        scene->setScaleX(1.0f);
        scene->setScaleY(target);
        return;
    }
    // A new banner covers the bottom while the scene draws up above it.
    auto* squeeze = engine::ScaleTo::create(kSqueezeSeconds, 1.0f, target);
    if (!squeeze) return;
    squeeze->setTag(kAdScaleActionTag);
    scene->runAction(squeeze);
}

void NativeBridge::applySqueezeTo(engine::Scene* scene) {
    if (!scene) return;
    squeezeFromTheTop(scene);
    scene->setScaleY(currentAdScale());
}

void NativeBridge::squeezeFromTheTop(engine::Scene* scene) {
    // The banner sits along the bottom of the screen. Squeezed about its
    // top edge, the scene keeps the top of the screen and ends where the
    // banner begins: nothing black above it, nothing of it under the banner.
    scene->setAnchorPoint({0.5f, 1.0f});
}

void NativeBridge::SoundOff() { setGameVolumes(0, 0); }

void NativeBridge::SoundOn() {
    if (isMusicOn) setGameVolumes(MusicSound, SFXSound);
}

void NativeBridge::ExitGame() { currentHost().alertDialougeBox(0); }

// Building a std::string from a null pointer is undefined, so null becomes empty text.
void NativeBridge::openShareGameLink(const char* text) { currentHost().callShare(text ? text : ""); }

std::optional<float> NativeBridge::bannerScaleFor(float heightPixels, float windowHeightPixels) {
    if (!std::isfinite(windowHeightPixels) || windowHeightPixels <= 0) return std::nullopt;
    // Keeps the result above 0 and at most 1. A 100 pixel banner in a 2000 pixel window gives 1 -
    // 0.05 = 0.95; height 0 gives 1, no squeeze.
    if (!std::isfinite(heightPixels) || heightPixels < 0 || heightPixels >= windowHeightPixels) {
        return std::nullopt;
    }
    return 1.0f - heightPixels / windowHeightPixels;
}
