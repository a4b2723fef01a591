/*
 * Sends advert requests to the host activity and the two plugins, and takes their notices back
 * through HostNatives handlers or listener calls. Close notices from both paths end in
 * FullAdComplateTapCloseBtn, whose stored time isFullAdDue later compares with the clock. Within a
 * visit isFullAdDue has to run before showNextFullAd, because both read IscomeFromMS and the
 * second clears it.
 */
#include "game/core/AdNetwork.h"

#include <ctime>
#include <new>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/core/Analytics.h"
#include "game/core/HostActivity.h"
#include "game/core/HostNatives.h"
#include "game/core/NativeBridge.h"
#include "game/core/SharedState.h"

namespace {

std::function<int64_t()>& clockSource() {
    static std::function<int64_t()> clock;
    return clock;
}

// Plugin listeners may be called on the SDK's threads; the game state they
// touch belongs to the main thread.
void onMainThread(std::function<void()> work) { engine::Director::getInstance()->postToMainThread(std::move(work)); }

}  // namespace

AdNetwork* AdNetwork::getInstance() {
    // Never released: the coordinator and its listener registrations live as
    // long as the process.
    static AdNetwork* network = [] {
        // init() may store handlers but must not run them: a getInstance() call before this
        // initialiser returns would re-enter the static's own initialisation, which is undefined.
        auto* n = new (std::nothrow) AdNetwork();
        if (n) n->init();
        return n;
    }();
    return network;
}

bool AdNetwork::init() {
    installHostNatives();
    return true;
}

void AdNetwork::installHostNatives() {
    auto& h = HostNatives::handlers();
    h.fullAdClosed = [] { AdNetwork::getInstance()->FullAdComplateTapCloseBtn(); };
    h.bannerHeight = [](float height) { AdNetwork::getInstance()->bannerAdScaleGet(height); };
    h.bannerFailed = [] { AdNetwork::getInstance()->bannerAdScaleFaild(); };
    h.bannerNotShown = [] { AdNetwork::getInstance()->bannerAdNotShow(); };
}

// --- start-up ------------------------------------------------------------------

void AdNetwork::AndroidAllAdLoad() {
    currentHost().allLoadAd();
    currentHost().setBannerAndInterstitial();
}

void AdNetwork::initPlugkit() {
    currentAdMob().init();
    currentUnityAds().init();
    currentAnalytics().init();
}

void AdNetwork::loadPlugkit() {
    currentAdMob().setListener(this);
    currentUnityAds().setListener(this);
    currentAnalytics().setAnalyticsCollectionEnabled(true);
    currentAdMob().cache(kAdMobInterstitial);
    currentHost().displayAppLovinBennerAd();
}

// --- full-screen adverts -------------------------------------------------------

void AdNetwork::DisplayAppLovinFullAd() { currentHost().displayAppLovinFullAd(); }

void AdNetwork::showUnityFullAd() {
    // If the placement is not ready, nothing is shown and the turn is spent: showNextFullAd has
    // already advanced CountAdd.
    if (currentUnityAds().isReady(kUnityInterstitial)) currentUnityAds().show(kUnityInterstitial);
}

void AdNetwork::ShowIronSourceFullAd() { currentHost().displayIronSourceFullAd(); }

void AdNetwork::FullAdComplateTapCloseBtn() {
    NativeBridge* bridge = NativeBridge::getInstance();
    bridge->SoundOn();
    const int32_t stored = truncateTime(nowSeconds());
    bridge->SetUserDefaultInt("AdDisplayTime", stored);
    bridge->SetUserDefaultInt("AdCounter", stored);
}

bool AdNetwork::isFullAdDue() {
    AdDisplayTime = nowSeconds();
    // AdDisplayTime is set first because widening needs it as the reference. With no close stored
    // this gives 0, so the gap is the whole time since the epoch. A gap of exactly SECOND_AFTER_AD
    // is still too short.
    AdCounter = widenStoredTime(NativeBridge::getInstance()->GetUserDefaultInt("AdCounter"), AdDisplayTime);
    return !IscomeFromMS && currentHost().networkIsConnected() && AdDisplayTime - AdCounter > SECOND_AFTER_AD;
}

void AdNetwork::showNextFullAd() {
    if (!IscomeFromMS && currentHost().networkIsConnected()) {
        // Only this function writes CountAdd; anything outside 0..2 starts over.
        if (CountAdd < 0 || CountAdd > 2) CountAdd = 0;
        // The switch sees the value before the increment: 0 asks AppLovin and leaves 1, 1 asks
        // Unity and leaves 2, 2 asks IronSource and is put back to 0. A visit held back keeps its
        // turn.
        switch (CountAdd++) {
            case 0: DisplayAppLovinFullAd(); break;
            case 1: showUnityFullAd(); break;
            default:
                ShowIronSourceFullAd();
                CountAdd = 0;
                break;
        }
    }
    // Cleared outside the condition, so a flag that held back this visit does not also hold back
    // the next.
    IscomeFromMS = false;
}

// --- host natives ----------------------------------------------------------------

void AdNetwork::bannerAdScaleGet(float heightPixels) {
    const auto scale = NativeBridge::bannerScaleFor(heightPixels, CurscreenSize.height);
    if (!scale) {
        engine::log("AdNetwork", "banner height %f ignored (window height %f)", heightPixels, CurscreenSize.height);
        return;
    }
    NativeBridge::getInstance()->GameAdsScaleSet(*scale, 2);
}

void AdNetwork::bannerAdScaleFaild() {
    NativeBridge* bridge = NativeBridge::getInstance();
    // 1.0 means unsqueezed, so a repeated failure neither writes the preference nor resets the
    // scene again.
    if (bridge->GetUserDefaultFloat("AdScale") == 1.0f) return;
    bridge->SetUserDefaultFloat("AdScale", 1.0f);
    bridge->resetGameAdsScale();
}

// --- time ----------------------------------------------------------------------

int64_t AdNetwork::nowSeconds() {
    if (clockSource()) return clockSource()();
    return static_cast<int64_t>(std::time(nullptr));
}

void AdNetwork::setClock(std::function<int64_t()> clock) { clockSource() = std::move(clock); }

int32_t AdNetwork::truncateTime(int64_t seconds) {
    // The unsigned steps keep the value modulo 2^32: 4294967301 becomes 5, and 2147483648 becomes
    // -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}

int64_t AdNetwork::widenStoredTime(int32_t stored, int64_t now) {
    if (stored == 0) return 0;
    // Unsigned subtraction wraps, giving the seconds since the close even across a 32-bit
    // boundary. With now 4294967301 and stored -10, it is 5 - 4294967286 modulo 2^32 = 15, so the
    // result is 4294967286. A stored time 10 seconds ahead of now gives 4294967286 seconds, a very
    // old close.
    const uint32_t since = static_cast<uint32_t>(static_cast<uint64_t>(now)) - static_cast<uint32_t>(stored);
    return now - static_cast<int64_t>(since);
}

// --- plugin listeners ------------------------------------------------------------

void AdNetwork::onAdMobWillPresentFullScreen(const std::string& name) {
    if (name != kAdMobInterstitial) return;
    onMainThread([] { NativeBridge::getInstance()->SoundOff(); });
}

void AdNetwork::onAdMobDismissedFullScreen(const std::string& name) {
    if (name != kAdMobInterstitial) return;
    onMainThread([] { AdNetwork::getInstance()->FullAdComplateTapCloseBtn(); });
}

void AdNetwork::unityAdsDidStart(const std::string& placement) {
    onMainThread([] { NativeBridge::getInstance()->SoundOff(); });
}

void AdNetwork::unityAdsDidFinish(const std::string& placement, UnityAdsFinishState state) {
    if (placement != kUnityInterstitial) return;
    // The state is not consulted, so a skipped or failed advert also restores the sound and
    // restarts the pacing interval.
    onMainThread([] { AdNetwork::getInstance()->FullAdComplateTapCloseBtn(); });
}
