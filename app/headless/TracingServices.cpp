/*
 * Each method here writes one trace line and then forwards the same arguments to the wrapped
 * service. Host calls go through hostLine(), most plugin calls through pluginLine(), and analytics
 * events build their own line because they carry a parameter object. The line comes first, so
 * whatever the inner service causes to be traced during the call follows the line of the call that
 * caused it. Answers are returned but not written.
 */
#include "app/headless/TracingServices.h"

#include "app/headless/Trace.h"

namespace headless {

using nlohmann::ordered_json;

namespace {
// The default is an empty array, so a call without arguments still has "args": [] and every host
// line keeps the same shape.
void hostLine(Trace& trace, const char* method, ordered_json args = ordered_json::array()) {
    trace.event("host", {{"method", method}, {"args", std::move(args)}});
}
void pluginLine(Trace& trace, const char* call, const std::string& name) {
    trace.event("plugin", {{"call", call}, {"name", name}});
}
}  // namespace

void TracingHost::alertDialougeBox(int value) {
    // The explicit array() keeps a single argument wrapped: a value of 3 is written as [3]. The
    // method text in the line is spelled apart from the C++ name, so renaming a method does not
    // alter the trace.
    hostLine(trace_, "AlertDialougeBox", ordered_json::array({value}));
    inner_->alertDialougeBox(value);
}
void TracingHost::callShare(const std::string& text) {
    hostLine(trace_, "callShare", ordered_json::array({text}));
    inner_->callShare(text);
}
void TracingHost::allLoadAd() {
    hostLine(trace_, "allLoadAd");
    inner_->allLoadAd();
}
void TracingHost::setBannerAndInterstitial() {
    hostLine(trace_, "SetBannerAndInterstitial");
    inner_->setBannerAndInterstitial();
}
void TracingHost::displayAppLovinBennerAd() {
    hostLine(trace_, "displayAppLovinBennerAd");
    inner_->displayAppLovinBennerAd();
}
bool TracingHost::displayAppLovinFullAd() {
    hostLine(trace_, "displayAppLovinFullAd");
    return inner_->displayAppLovinFullAd();
}
bool TracingHost::displayIronSourceFullAd() {
    hostLine(trace_, "displayIronSourceFullAd");
    return inner_->displayIronSourceFullAd();
}
bool TracingHost::networkIsConnected() {
    hostLine(trace_, "NetworkisConnected");
    return inner_->networkIsConnected();
}

void TracingAdMob::init() {
    pluginLine(trace_, "AdMob.init", "");
    inner_->init();
}
void TracingAdMob::setListener(AdMobListener* listener) {
    // A pointer would differ from run to run, so only its presence is written. The inner plugin
    // gets the game's own listener, which means its callbacks do not pass through this wrapper.
    pluginLine(trace_, "AdMob.setListener", listener ? "listener" : "null");
    inner_->setListener(listener);
}
void TracingAdMob::cache(const std::string& name) {
    pluginLine(trace_, "AdMob.cache", name);
    inner_->cache(name);
}
bool TracingAdMob::isAvailable(const std::string& name) {
    pluginLine(trace_, "AdMob.isAvailable", name);
    return inner_->isAvailable(name);
}
void TracingAdMob::show(const std::string& name) {
    pluginLine(trace_, "AdMob.show", name);
    inner_->show(name);
}

void TracingUnityAds::init() {
    pluginLine(trace_, "UnityAds.init", "");
    inner_->init();
}
void TracingUnityAds::setListener(UnityAdsListener* listener) {
    pluginLine(trace_, "UnityAds.setListener", listener ? "listener" : "null");
    inner_->setListener(listener);
}
void TracingUnityAds::cache(const std::string& placement) {
    pluginLine(trace_, "UnityAds.cache", placement);
    inner_->cache(placement);
}
bool TracingUnityAds::isReady(const std::string& placement) {
    pluginLine(trace_, "UnityAds.isReady", placement);
    return inner_->isReady(placement);
}
void TracingUnityAds::show(const std::string& placement) {
    pluginLine(trace_, "UnityAds.show", placement);
    inner_->show(placement);
}

void TracingAnalytics::logEvent(const std::string& name, const AnalyticsParams& params) {
    // Starting from object() makes an event without parameters print {} instead of null. The copy
    // is moved into the line, while the inner service gets the untouched params.
    ordered_json p = ordered_json::object();
    for (const auto& [k, v] : params) p[k] = v;
    trace_.event("analytics", {{"name", name}, {"params", std::move(p)}});
    inner_->logEvent(name, params);
}
void TracingAnalytics::init() {
    pluginLine(trace_, "Analytics.init", "");
    inner_->init();
}

void TracingAnalytics::setAnalyticsCollectionEnabled(bool enabled) {
    // The flag travels as text in the "name" field, since pluginLine() takes a string there.
    pluginLine(trace_, "Analytics.setAnalyticsCollectionEnabled", enabled ? "true" : "false");
    inner_->setAnalyticsCollectionEnabled(enabled);
}

}  // namespace headless
