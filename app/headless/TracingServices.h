// Wrappers that write each call the game makes to the host activity, the
// advert plugins and the analytics plugin into the trace, then pass it on to
// the service they wrap (whose answers the game gets unchanged).
#pragma once

#include <memory>

#include "game/core/AdPlugins.h"
#include "game/core/Analytics.h"
#include "game/core/HostActivity.h"

namespace headless {

// A forward declaration is enough here because the wrappers hold only references to it.
class Trace;

// Stands in for the real host wherever a HostActivity is expected. A new virtual method in the
// interface needs an override here that both traces and forwards.
class TracingHost final : public HostActivity {
public:
    // The inner host must not be null: every method calls it without a check.
    TracingHost(std::shared_ptr<HostActivity> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}
    void alertDialougeBox(int value) override;
    void callShare(const std::string& text) override;
    void allLoadAd() override;
    void setBannerAndInterstitial() override;
    void displayAppLovinBennerAd() override;
    bool displayAppLovinFullAd() override;
    bool displayIronSourceFullAd() override;
    bool networkIsConnected() override;

private:
    // Shared ownership keeps the wrapped host alive for as long as the wrapper is.
    std::shared_ptr<HostActivity> inner_;
    // Not owned; the trace must outlive this wrapper, and the same holds for the three below.
    Trace& trace_;
};

class TracingAdMob final : public AdMobPlugin {
public:
    // As with the host, a null inner plugin would fail at the first call.
    TracingAdMob(std::shared_ptr<AdMobPlugin> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}
    void init() override;
    void setListener(AdMobListener* listener) override;
    void cache(const std::string& name) override;
    bool isAvailable(const std::string& name) override;
    void show(const std::string& name) override;

private:
    std::shared_ptr<AdMobPlugin> inner_;
    Trace& trace_;
};

// Same scheme for the second advert plugin, with a placement as the traced name.
class TracingUnityAds final : public UnityAdsPlugin {
public:
    TracingUnityAds(std::shared_ptr<UnityAdsPlugin> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}
    void init() override;
    void setListener(UnityAdsListener* listener) override;
    void cache(const std::string& placement) override;
    bool isReady(const std::string& placement) override;
    void show(const std::string& placement) override;

private:
    std::shared_ptr<UnityAdsPlugin> inner_;
    Trace& trace_;
};

// Unlike the advert wrappers, this one writes two kinds of line: "analytics" for logged events and
// "plugin" for init and the collection switch.
class TracingAnalytics final : public Analytics {
public:
    TracingAnalytics(std::shared_ptr<Analytics> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}
    void logEvent(const std::string& name, const AnalyticsParams& params) override;
    void setAnalyticsCollectionEnabled(bool enabled) override;
    void init() override;

private:
    std::shared_ptr<Analytics> inner_;
    Trace& trace_;
};

}  // namespace headless
