/*
 * Holds the current AdMob and Unity Ads plugins in two replaceable slots and turns named SDK
 * events into listener calls. Game code reaches a plugin through the current functions, while
 * events travel the other way through the deliver functions, which take the listener as an
 * argument and never touch the slots.
 */
#include "game/core/AdPlugins.h"

#include <utility>

namespace {

class NoAdMob final : public AdMobPlugin {
public:
    void init() override {}
    void setListener(AdMobListener*) override {}
    void cache(const std::string&) override {}
    bool isAvailable(const std::string&) override { return false; }
    void show(const std::string&) override {}
};

// Never being ready makes AdNetwork::showUnityFullAd skip its show call, so the rotation runs
// without an SDK.
class NoUnityAds final : public UnityAdsPlugin {
public:
    void init() override {}
    void setListener(UnityAdsListener*) override {}
    void cache(const std::string&) override {}
    bool isReady(const std::string&) override { return false; }
    void show(const std::string&) override {}
};

// Returns the slot itself so that setCurrentAdMob can assign through it. It starts with a NoAdMob
// and the setter replaces null with another, so currentAdMob can dereference it without a check.
std::shared_ptr<AdMobPlugin>& installedAdMob() {
    static std::shared_ptr<AdMobPlugin> plugin = std::make_shared<NoAdMob>();
    return plugin;
}

std::shared_ptr<UnityAdsPlugin>& installedUnityAds() {
    static std::shared_ptr<UnityAdsPlugin> plugin = std::make_shared<NoUnityAds>();
    return plugin;
}

}  // namespace

const char* toString(UnityAdsFinishState state) {
    switch (state) {
        case UnityAdsFinishState::Error: return "error";
        case UnityAdsFinishState::Skipped: return "skipped";
        case UnityAdsFinishState::Completed: return "completed";
    }
    return "unknown";
}

// Each name here needs a matching branch in one of the two deliver functions below; the compiler
// does not check that they agree.
const std::vector<std::string>& pluginEventNames() {
    static const std::vector<std::string> names{
        "onAdMobLoaded",
        "onAdMobFailedToLoad",
        "onAdMobClicked",
        "onAdMobWillPresentFullScreen",
        "onAdMobDismissedFullScreen",
        "onAdMobBannerShown",
        "unityAdsReady",
        "unityAdsDidStart",
        "unityAdsDidFinish",
        "unityAdsDidError",
        "unityAdsDidClick",
        "unityAdsBannerDidLoad",
        "unityAdsBannerDidShow",
        "unityAdsBannerDidHide",
        "unityAdsBannerDidError",
    };
    return names;
}

// The listener runs synchronously on the caller's thread, which is why AdNetwork's overrides post
// their work.
bool deliverAdMobEvent(AdMobListener& l, const std::string& event, const std::string& name, const std::string& detail) {
    if (event == "onAdMobLoaded") {
        l.onAdMobLoaded(name);
    } else if (event == "onAdMobFailedToLoad") {
        l.onAdMobFailedToLoad(name, detail.empty() ? "no fill" : detail);
    } else if (event == "onAdMobClicked") {
        l.onAdMobClicked(name);
    } else if (event == "onAdMobWillPresentFullScreen") {
        l.onAdMobWillPresentFullScreen(name);
    } else if (event == "onAdMobDismissedFullScreen") {
        l.onAdMobDismissedFullScreen(name);
    } else if (event == "onAdMobBannerShown") {
        l.onAdMobBannerShown(name);
    } else {
        return false;
    }
    return true;
}

bool deliverUnityAdsEvent(UnityAdsListener& u, const std::string& event, const std::string& name,
                          const std::string& detail) {
    if (event == "unityAdsReady") {
        u.unityAdsReady(name);
    } else if (event == "unityAdsDidStart") {
        u.unityAdsDidStart(name);
    } else if (event == "unityAdsDidFinish") {
        // The match is exact and case-sensitive: "skipped" gives Skipped, while an empty detail or
        // "Skipped" gives Completed.
        const UnityAdsFinishState s = detail == "skipped" ? UnityAdsFinishState::Skipped
                                      : detail == "error" ? UnityAdsFinishState::Error
                                                          : UnityAdsFinishState::Completed;
        u.unityAdsDidFinish(name, s);
    } else if (event == "unityAdsDidError") {
        // An event carries no error number, so the code is fixed at 1. With no detail, the
        // placement name serves as the message.
        u.unityAdsDidError(1, detail.empty() ? name : detail);
    } else if (event == "unityAdsDidClick") {
        u.unityAdsDidClick(name);
    } else if (event == "unityAdsBannerDidLoad") {
        u.unityAdsBannerDidLoad(name);
    } else if (event == "unityAdsBannerDidShow") {
        u.unityAdsBannerDidShow(name);
    } else if (event == "unityAdsBannerDidHide") {
        u.unityAdsBannerDidHide(name);
    } else if (event == "unityAdsBannerDidError") {
        u.unityAdsBannerDidError(detail.empty() ? name : detail);
    } else {
        return false;
    }
    return true;
}

// The reference does not keep the plugin alive, so fetch it afresh rather than hold it across
// setCurrentAdMob.
AdMobPlugin& currentAdMob() { return *installedAdMob(); }

void setCurrentAdMob(std::shared_ptr<AdMobPlugin> plugin) {
    // Only the pointer changes: a listener registered with the previous plugin is not carried
    // over, so setListener must be called on the new one, as AdNetwork::loadPlugkit does.
    installedAdMob() = plugin ? std::move(plugin) : std::make_shared<NoAdMob>();
}

UnityAdsPlugin& currentUnityAds() { return *installedUnityAds(); }

void setCurrentUnityAds(std::shared_ptr<UnityAdsPlugin> plugin) {
    installedUnityAds() = plugin ? std::move(plugin) : std::make_shared<NoUnityAds>();
}
