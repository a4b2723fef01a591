/*
 * Holds the current AdMob and Unity Ads plugins, each in a shared pointer that starts as a
 * do-nothing object and is never null, so callers can use the returned reference without a check.
 */
#include "game/core/AdPlugins.h"

#include <utility>

namespace {

// Reports nothing as available, so code that asks first never reaches show().
class NoAdMob final : public AdMobPlugin {
  public:
    void init() override {}
    void setListener(AdMobListener*) override {}
    void cache(const std::string&) override {}
    bool isAvailable(const std::string&) override { return false; }
    void show(const std::string&) override {}
};

class NoUnityAds final : public UnityAdsPlugin {
  public:
    void init() override {}
    void setListener(UnityAdsListener*) override {}
    void cache(const std::string&) override {}
    bool isReady(const std::string&) override { return false; }
    void show(const std::string&) override {}
};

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
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

// The reference lasts only as long as the installed plugin, so fetch it again after a replacement
// instead of keeping it.
AdMobPlugin& currentAdMob() { return *installedAdMob(); }

void setCurrentAdMob(std::shared_ptr<AdMobPlugin> plugin) {
    installedAdMob() = plugin ? std::move(plugin) : std::make_shared<NoAdMob>();
}

UnityAdsPlugin& currentUnityAds() { return *installedUnityAds(); }

void setCurrentUnityAds(std::shared_ptr<UnityAdsPlugin> plugin) {
    // Null is swapped for a fresh do-nothing plugin, which keeps the dereference in
    // currentUnityAds() valid.
    installedUnityAds() = plugin ? std::move(plugin) : std::make_shared<NoUnityAds>();
}
