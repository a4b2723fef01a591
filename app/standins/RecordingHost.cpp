/*
 * Each host method adds its name and argument to one list under the mutex, and the boolean methods
 * then answer from atomic settings. Overrides in a derived class must call the base version to
 * stay in the list. The readers return copies, so later calls do not change a result already
 * taken.
 */
#include "app/standins/RecordingHost.h"

#include <algorithm>
#include <utility>

void RecordingHost::record(const char* method, std::string argument) {
    std::lock_guard lock(mutex_);
    calls_.push_back({method, std::move(argument)});
}

// The recorded names differ in places from the C++ ones, and count() compares them exactly: this
// call is found as "AlertDialougeBox", not "alertDialougeBox".
void RecordingHost::alertDialougeBox(int value) { record("AlertDialougeBox", std::to_string(value)); }
void RecordingHost::callShare(const std::string& text) { record("callShare", text); }
void RecordingHost::allLoadAd() { record("allLoadAd"); }
void RecordingHost::setBannerAndInterstitial() { record("SetBannerAndInterstitial"); }
void RecordingHost::displayAppLovinBennerAd() { record("displayAppLovinBennerAd"); }

bool RecordingHost::displayAppLovinFullAd() {
    record("displayAppLovinFullAd");
    return fullAds_;
}

bool RecordingHost::displayIronSourceFullAd() {
    record("displayIronSourceFullAd");
    // The same setting answers for both advert networks, so they cannot differ.
    return fullAds_;
}

bool RecordingHost::networkIsConnected() {
    record("NetworkisConnected");
    return network_;
}

void RecordingHost::pictureSaved(const std::string& path) { record("pictureSaved", path); }

std::vector<HostCall> RecordingHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> RecordingHost::methodNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    names.reserve(calls_.size());
    for (const HostCall& call : calls_) names.push_back(call.method);
    return names;
}

size_t RecordingHost::count(const std::string& method) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const HostCall& c) { return c.method == method; }));
}

// Forgets the calls only; the network and advert settings keep their values.
void RecordingHost::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}
