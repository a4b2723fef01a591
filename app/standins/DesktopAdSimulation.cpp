/*
 * Simulates the advert networks around one State shared by the host wrapper, the two plugins and
 * the simulation object. The game's requests change that State from one side, the front end's
 * closing and banner calls from the other. Each report goes to the listener or host native first
 * and to the observer second. A full-screen advert starts with a cached name or the wrapped host's
 * yes, occupies the single overlay slot through open, and leaves it in closeFullScreenAd, where
 * its network decides what is reported.
 */
#include "app/standins/DesktopAdSimulation.h"

#include <set>
#include <utility>

#include "app/standins/AdvertLog.h"
#include "app/standins/RecordingHost.h"
#include "engine/base/Log.h"
#include "game/core/HostNatives.h"

// Everything the simulated networks know. Listener calls and host natives
// are made after the state has been updated, never in the middle of it.
struct DesktopAdSimulation::State {
    std::shared_ptr<HostActivity> inner;
    float bannerHeight = 150;
    // Set by the first banner request and not cleared afterwards, which is how a banner can return
    // after a failure without the game asking again.
    bool bannerRequested = false;
    bool bannerVisible = false;
    bool bannerFailing = false;
    std::optional<FullScreenAd> overlay;
    // Both listeners are borrowed pointers that may be null. One that is destroyed has to be unset
    // through setListener first, because closing an advert can call it long after it was
    // registered.
    AdMobListener* adMobListener = nullptr;
    UnityAdsListener* unityListener = nullptr;
    // A name leaves this set when its advert is shown, whereas a Unity placement stays in
    // unityReady through showing and closing.
    std::set<std::string> adMobCached;
    std::set<std::string> unityReady;
    std::function<void(const Report&)> observer;

    void reported(Report r) {
        if (observer) observer(r);
    }
    // An empty event marks a host native, an empty native marks a plugin call; logReportToGame
    // relies on that split.
    void nativeReported(const char* name, std::vector<double> args = {}) {
        reported({name, std::move(args), "", "", ""});
    }
    void pluginReported(const char* event, const std::string& name, const char* state = "") {
        reported({"", {}, event, name, state});
    }
    void reportBannerHeight() {
        HostNatives::bannerAdScaleGet(bannerHeight);
        nativeReported("bannerAdScaleGet", {bannerHeight});
    }

    // The host's own networks say so themselves (DesktopHost), as they do
    // in a headless replay; the plugins' adverts are announced here.
    bool open(Network network, std::string name) {
        if (overlay) return false;  // one full-screen advert at a time
        // Logged before the next line moves the name away.
        if (network == Network::AdMob || network == Network::UnityAds) logAdvertOpened(networkName(network), name);
        overlay = FullScreenAd{network, std::move(name)};
        return true;
    }

    // Failure takes precedence over a request, and is reported even if no banner was ever asked
    // for. With neither flag set nothing is reported and the visibility stays as it was.
    void reportBanner() {
        if (bannerFailing) {
            bannerVisible = false;
            HostNatives::bannerAdScaleFaild();
            nativeReported("bannerAdScaleFaild");
        } else if (bannerRequested) {
            bannerVisible = true;
            reportBannerHeight();
        }
    }
};

namespace {

using State = DesktopAdSimulation::State;
using Network = DesktopAdSimulation::Network;

// Passes each call to the wrapped host, adding simulated effects only for the banner and the two
// full-screen adverts.
class SimulatedHost final : public HostActivity {
public:
    explicit SimulatedHost(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void alertDialougeBox(int value) override { s_->inner->alertDialougeBox(value); }
    void callShare(const std::string& text) override { s_->inner->callShare(text); }
    void allLoadAd() override { s_->inner->allLoadAd(); }
    void setBannerAndInterstitial() override { s_->inner->setBannerAndInterstitial(); }
    bool networkIsConnected() override { return s_->inner->networkIsConnected(); }

    void displayAppLovinBennerAd() override {
        s_->inner->displayAppLovinBennerAd();
        // Must be set before reportBanner, which reads it. During a failure the request is
        // remembered, but the game gets the failure native instead of a height.
        s_->bannerRequested = true;
        s_->reportBanner();
    }
    bool displayAppLovinFullAd() override {
        // The wrapped host's answer alone decides the return value and whether an overlay is
        // attempted.
        const bool has = s_->inner->displayAppLovinFullAd();
        if (has) s_->open(Network::AppLovin, "AppLovin");
        return has;
    }
    bool displayIronSourceFullAd() override {
        const bool has = s_->inner->displayIronSourceFullAd();
        if (has) s_->open(Network::IronSource, "IronSource");
        return has;
    }

private:
    std::shared_ptr<State> s_;
};

class SimulatedAdMob final : public AdMobPlugin {
public:
    explicit SimulatedAdMob(std::shared_ptr<State> s) : s_(std::move(s)) {}
    void init() override {}
    void setListener(AdMobListener* listener) override { s_->adMobListener = listener; }
    void cache(const std::string& name) override {
        // Inserted before the listener runs, so a listener that calls show from onAdMobLoaded
        // finds the advert available. Loading completes within this call.
        s_->adMobCached.insert(name);
        if (s_->adMobListener) s_->adMobListener->onAdMobLoaded(name);
        s_->pluginReported("onAdMobLoaded", name);
    }
    bool isAvailable(const std::string& name) override { return s_->adMobCached.count(name) > 0; }
    void show(const std::string& name) override {
        // Availability is tested first because open already takes the overlay slot. If either test
        // refuses, the cached name is kept and nobody is notified.
        if (!isAvailable(name) || !s_->open(Network::AdMob, name)) return;
        s_->adMobCached.erase(name);
        if (s_->adMobListener) s_->adMobListener->onAdMobWillPresentFullScreen(name);
        s_->pluginReported("onAdMobWillPresentFullScreen", name);
    }

private:
    std::shared_ptr<State> s_;
};

class SimulatedUnityAds final : public UnityAdsPlugin {
public:
    explicit SimulatedUnityAds(std::shared_ptr<State> s) : s_(std::move(s)) {}
    // The simulated network fills the game's placement as soon as it starts.
    void init() override { cache(kUnityInterstitial); }
    void setListener(UnityAdsListener* listener) override { s_->unityListener = listener; }
    // A listener registered after init misses that first ready call, although isReady already
    // answers true.
    void cache(const std::string& placement) override {
        s_->unityReady.insert(placement);
        if (s_->unityListener) s_->unityListener->unityAdsReady(placement);
        s_->pluginReported("unityAdsReady", placement);
    }
    bool isReady(const std::string& placement) override { return s_->unityReady.count(placement) > 0; }
    void show(const std::string& placement) override {
        if (!isReady(placement) || !s_->open(Network::UnityAds, placement)) return;
        if (s_->unityListener) s_->unityListener->unityAdsDidStart(placement);
        s_->pluginReported("unityAdsDidStart", placement);
    }

private:
    std::shared_ptr<State> s_;
};

}  // namespace

DesktopAdSimulation::DesktopAdSimulation(std::shared_ptr<HostActivity> innerHost, float bannerHeightPixels)
    : state_(std::make_shared<State>()) {
    // The replacement for null lets SimulatedHost use inner without checking it.
    state_->inner = innerHost ? std::move(innerHost) : std::make_shared<RecordingHost>();
    state_->bannerHeight = bannerHeightPixels;
    host_ = std::make_shared<SimulatedHost>(state_);
    adMob_ = std::make_shared<SimulatedAdMob>(state_);
    unityAds_ = std::make_shared<SimulatedUnityAds>(state_);
}

void DesktopAdSimulation::install() {
    setCurrentHost(host_);
    setCurrentAdMob(adMob_);
    setCurrentUnityAds(unityAds_);
}

std::shared_ptr<HostActivity> DesktopAdSimulation::host() const { return host_; }
std::shared_ptr<AdMobPlugin> DesktopAdSimulation::adMob() const { return adMob_; }
std::shared_ptr<UnityAdsPlugin> DesktopAdSimulation::unityAds() const { return unityAds_; }

std::optional<DesktopAdSimulation::FullScreenAd> DesktopAdSimulation::fullScreenAd() const { return state_->overlay; }
bool DesktopAdSimulation::bannerVisible() const { return state_->bannerVisible; }
float DesktopAdSimulation::bannerHeightPixels() const { return state_->bannerHeight; }
bool DesktopAdSimulation::bannerFailing() const { return state_->bannerFailing; }

bool DesktopAdSimulation::closeFullScreenAd(bool skipped) {
    if (!state_->overlay) return false;
    // A copy, because the reset on the next line destroys the stored advert while its name is
    // still needed for the reports.
    const FullScreenAd closed = *state_->overlay;
    // Emptied before any listener is called: a listener that shows another advert from its
    // dismissal callback would otherwise be refused by open.
    state_->overlay.reset();
    switch (closed.network) {
        // No refill here, unlike Unity: the name has to be cached again before the next show.
        case Network::AdMob:
            if (state_->adMobListener) state_->adMobListener->onAdMobDismissedFullScreen(closed.name);
            state_->pluginReported("onAdMobDismissedFullScreen", closed.name);
            break;
        case Network::UnityAds:
            if (state_->unityListener) {
                state_->unityListener->unityAdsDidFinish(
                    closed.name, skipped ? UnityAdsFinishState::Skipped : UnityAdsFinishState::Completed);
            }
            state_->pluginReported("unityAdsDidFinish", closed.name, skipped ? "skipped" : "completed");
            // The network fills the placement again at once, and says so.
            if (state_->unityListener) state_->unityListener->unityAdsReady(closed.name);
            state_->pluginReported("unityAdsReady", closed.name);
            break;
        // Both host networks end in the same native, so the report does not tell which one closed.
        // Here, as for AdMob, `skipped` has no effect.
        case Network::AppLovin:
        case Network::IronSource:
            HostNatives::fulladCloseAnroid();
            state_->nativeReported("fulladCloseAnroid");
            break;
    }
    return true;
}

// A hidden banner keeps the new height for later: set 90 while hidden, and the next successful
// request reports 90.
void DesktopAdSimulation::setBannerHeightPixels(float heightPixels) {
    state_->bannerHeight = heightPixels;
    if (state_->bannerVisible) state_->reportBannerHeight();
}

void DesktopAdSimulation::setReportObserver(std::function<void(const Report&)> observer) {
    state_->observer = std::move(observer);
}

// With a requested banner showing, the first call hides it and reports the failure, and the second
// shows it and reports the height. Without a request the second call reports nothing.
void DesktopAdSimulation::toggleBannerFailure() {
    state_->bannerFailing = !state_->bannerFailing;
    state_->reportBanner();
}

const char* DesktopAdSimulation::networkName(Network network) {
    switch (network) {
        case Network::AdMob: return "AdMob";
        case Network::UnityAds: return "Unity Ads";
        case Network::AppLovin: return "AppLovin";
        case Network::IronSource: return "IronSource";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}
