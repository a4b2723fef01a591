// A host activity written in C++ that remembers every call in order and
// answers the boolean methods from settings. Tests install it to see what
// the game asked of the host; the desktop host builds on it.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "game/core/HostActivity.h"

struct HostCall {
    std::string method;    // the host method's Java name, e.g. "callShare"
    std::string argument;  // the argument as text ("0", the shared text), or empty
    bool operator==(const HostCall&) const = default;
};

class RecordingHost : public HostActivity {
public:
    void alertDialougeBox(int value) override;
    void callShare(const std::string& text) override;
    void allLoadAd() override;
    void setBannerAndInterstitial() override;
    void displayAppLovinBennerAd() override;
    bool displayAppLovinFullAd() override;
    bool displayIronSourceFullAd() override;
    bool networkIsConnected() override;
    // Recorded as "pictureSaved" with the path.
    void pictureSaved(const std::string& path) override;

    // Answers of the boolean methods. The network is on by default, the
    // full-screen adverts report that they showed.
    void setNetworkConnected(bool on) { network_ = on; }
    bool networkConnected() const { return network_; }
    void setFullAdsAvailable(bool available) { fullAds_ = available; }

    std::vector<HostCall> calls() const;
    // Names of the calls in order, for compact assertions.
    std::vector<std::string> methodNames() const;
    size_t count(const std::string& method) const;
    void clear();

protected:
    void record(const char* method, std::string argument = {});

private:
    mutable std::mutex mutex_;
    std::vector<HostCall> calls_;
    // Flipped by desktop keys and tests; read by the game on the main thread.
    std::atomic<bool> network_{true};
    std::atomic<bool> fullAds_{true};
};
