// Advert plugins that remember every call in order and let a test play the
// SDK's part: mark adverts ready, then report presents, dismissals, starts
// and finishes to the registered listener, exactly as the phone's SDK would
// (possibly from another thread).
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "game/core/AdPlugins.h"

struct AdPluginCall {
    std::string method;    // "init", "setListener", "cache", "isAvailable"/"isReady", "show"
    std::string argument;  // the advert name, "null"/"listener" for setListener, or empty
    bool operator==(const AdPluginCall&) const = default;
};

// Shared bookkeeping of the two recording plugins.
class AdCallLog {
public:
    void record(std::string method, std::string argument = {});
    std::vector<AdPluginCall> calls() const;
    size_t count(const std::string& method, const std::string& argument) const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<AdPluginCall> calls_;
};

class RecordingAdMob final : public AdMobPlugin {
public:
    void init() override;
    void setListener(AdMobListener* listener) override;
    // Records the call; the advert becomes available only when the test says
    // so (setAvailable) or reports it loaded.
    void cache(const std::string& name) override;
    bool isAvailable(const std::string& name) override;
    void show(const std::string& name) override;

    void setAvailable(const std::string& name, bool available);
    AdMobListener* listener() const;
    // The SDK's reports, sent to the listener (nothing without one).
    void reportLoaded(const std::string& name);
    void reportWillPresent(const std::string& name);
    void reportDismissed(const std::string& name);
    void reportClicked(const std::string& name);

    std::vector<AdPluginCall> calls() const { return log_.calls(); }
    size_t count(const std::string& method, const std::string& argument = {}) const {
        return log_.count(method, argument);
    }

private:
    AdCallLog log_;
    mutable std::mutex mutex_;
    AdMobListener* listener_ = nullptr;
    std::set<std::string> available_;
};

class RecordingUnityAds final : public UnityAdsPlugin {
public:
    void init() override;
    void setListener(UnityAdsListener* listener) override;
    void cache(const std::string& placement) override;
    bool isReady(const std::string& placement) override;
    // Records the call; the test reports the start and finish it wants.
    void show(const std::string& placement) override;

    void setReady(const std::string& placement, bool ready);
    UnityAdsListener* listener() const;
    void reportReady(const std::string& placement);
    void reportStart(const std::string& placement);
    void reportFinish(const std::string& placement, UnityAdsFinishState state);
    void reportBannerShown(const std::string& placement);

    std::vector<AdPluginCall> calls() const { return log_.calls(); }
    size_t count(const std::string& method, const std::string& argument = {}) const {
        return log_.count(method, argument);
    }

private:
    AdCallLog log_;
    mutable std::mutex mutex_;
    UnityAdsListener* listener_ = nullptr;
    std::set<std::string> ready_;
};
