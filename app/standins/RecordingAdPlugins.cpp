/*
 * Two advert plugins that log the game's calls and answer from sets of names the test fills.
 * Control runs both ways: the game calls init, cache, show and the availability queries, while the
 * test calls the report methods, which pass the event on to the registered listener. Each plugin
 * has two mutexes, one inside its call log and one for the listener and the set of names. The two
 * are never held together, so they cannot deadlock against each other.
 */
#include "app/standins/RecordingAdPlugins.h"

#include <algorithm>
#include <utility>

#include "app/standins/AdvertLog.h"

void AdCallLog::record(std::string method, std::string argument) {
    std::lock_guard lock(mutex_);
    calls_.push_back({std::move(method), std::move(argument)});
}

std::vector<AdPluginCall> AdCallLog::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

// An empty argument matches every call of the method. After cache("a") and cache("b"),
// count("cache", "") gives 2 and count("cache", "a") gives 1.
size_t AdCallLog::count(const std::string& method, const std::string& argument) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [&](const AdPluginCall& c) {
        return c.method == method && (argument.empty() || c.argument == argument);
    }));
}

void AdCallLog::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// --- AdMob -------------------------------------------------------------

void RecordingAdMob::init() { log_.record("init"); }

// The plugin keeps a plain pointer and does not own it. The listener must outlive its registration
// and any report still running, since reports use the pointer after the lock is released. Null
// unregisters it.
void RecordingAdMob::setListener(AdMobListener* listener) {
    log_.record("setListener", listener ? "listener" : "null");
    std::lock_guard lock(mutex_);
    listener_ = listener;
}

void RecordingAdMob::cache(const std::string& name) { log_.record("cache", name); }

// The query itself is logged, so repeated polling by the game shows up in calls() and count().
bool RecordingAdMob::isAvailable(const std::string& name) {
    log_.record("isAvailable", name);
    std::lock_guard lock(mutex_);
    return available_.count(name) > 0;
}

void RecordingAdMob::show(const std::string& name) {
    log_.record("show", name);
    bool available = false;
    {
        // The lock covers only the lookup and is gone before the advert is logged. Showing does
        // not use the advert up: the name stays available until reportDismissed or
        // setAvailable(name, false) removes it.
        std::lock_guard lock(mutex_);
        available = available_.count(name) > 0;
    }
    if (available) logAdvertOpened("AdMob", name);
}

void RecordingAdMob::setAvailable(const std::string& name, bool available) {
    std::lock_guard lock(mutex_);
    if (available) {
        available_.insert(name);
    } else {
        available_.erase(name);
    }
}

AdMobListener* RecordingAdMob::listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

// The listener is called outside the lock: it may call back into the plugin.
void RecordingAdMob::reportLoaded(const std::string& name) {
    // Marked available before the listener hears of it, so a listener that asks isAvailable or
    // calls show from its callback finds the advert there. setAvailable releases the mutex before
    // listener() takes it; the mutex is not recursive.
    setAvailable(name, true);
    if (auto* l = listener()) l->onAdMobLoaded(name);
}

void RecordingAdMob::reportWillPresent(const std::string& name) {
    if (auto* l = listener()) l->onAdMobWillPresentFullScreen(name);
}

void RecordingAdMob::reportDismissed(const std::string& name) {
    // Removed first, so a listener that checks availability in its callback sees that a new load
    // is needed.
    setAvailable(name, false);
    if (auto* l = listener()) l->onAdMobDismissedFullScreen(name);
}

void RecordingAdMob::reportClicked(const std::string& name) {
    if (auto* l = listener()) l->onAdMobClicked(name);
}

// --- Unity Ads ---------------------------------------------------------

void RecordingUnityAds::init() { log_.record("init"); }

void RecordingUnityAds::setListener(UnityAdsListener* listener) {
    log_.record("setListener", listener ? "listener" : "null");
    std::lock_guard lock(mutex_);
    listener_ = listener;
}

void RecordingUnityAds::cache(const std::string& placement) { log_.record("cache", placement); }

bool RecordingUnityAds::isReady(const std::string& placement) {
    log_.record("isReady", placement);
    std::lock_guard lock(mutex_);
    return ready_.count(placement) > 0;
}

void RecordingUnityAds::show(const std::string& placement) {
    log_.record("show", placement);
    bool ready = false;
    {
        std::lock_guard lock(mutex_);
        ready = ready_.count(placement) > 0;
    }
    if (ready) logAdvertOpened("Unity Ads", placement);
}

void RecordingUnityAds::setReady(const std::string& placement, bool ready) {
    std::lock_guard lock(mutex_);
    if (ready) {
        ready_.insert(placement);
    } else {
        ready_.erase(placement);
    }
}

UnityAdsListener* RecordingUnityAds::listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
}

void RecordingUnityAds::reportReady(const std::string& placement) {
    setReady(placement, true);
    if (auto* l = listener()) l->unityAdsReady(placement);
}

void RecordingUnityAds::reportStart(const std::string& placement) {
    if (auto* l = listener()) l->unityAdsDidStart(placement);
}

// Unlike reportDismissed for AdMob, this leaves the placement ready. A test that wants it used up
// calls setReady(placement, false) itself.
void RecordingUnityAds::reportFinish(const std::string& placement, UnityAdsFinishState state) {
    if (auto* l = listener()) l->unityAdsDidFinish(placement, state);
}

void RecordingUnityAds::reportBannerShown(const std::string& placement) {
    if (auto* l = listener()) l->unityAdsBannerDidShow(placement);
}
