/*
 * Turns the service interfaces of the engine and the game into calls on one shared JavaGameHost,
 * and brings the host's plugin events back to the game. fillPhoneServices makes the adapters,
 * which share ownership of the host, and puts them into the slots. Calls go outward through an
 * adapter. Events come inward through reportPluginEvent, which queues deliver on the Director;
 * deliver then looks up the plugin current at that moment and hands the event to its listener. A
 * listener must therefore be set before its event is delivered, not merely before it is reported.
 */
#include "app/android/PhoneServices.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "app/android/JavaGameHost.h"
#include "app/android/JniHost.h"
#include "engine/audio/AudioBackend.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/AssetReader.h"
#include "game/core/AdPlugins.h"
#include "game/core/Analytics.h"
#include "game/core/AppSettings.h"

namespace {

constexpr const char* kTag = "phone";
using H = JavaGameHost;

// The facade's effect ids and the host's stream ids. Ids of effects that
// ended are never told, so only the newest are kept: stopping an older one
// (long finished) does nothing.
constexpr size_t kStreamsKept = 256;

// Keeps two pieces of state on the native side: which host stream belongs to which effect id, and
// whether the last music started was a loop. The rest is passed on to the host.
class HostAudioBackend final : public engine::AudioBackend {
public:
    explicit HostAudioBackend(std::shared_ptr<H> host) : host_(std::move(host)) {}

    void playMusic(const engine::SoundFile& file, bool loop) override {
        if (!file.found()) {
            host_->call(H::StopMusic);  // a new piece replaces the old even when it is missing
            return;
        }
        host_->call(H::PlayMusic, file.path, loop);
        musicLoops_ = loop;
    }
    void stopMusic() override { host_->call(H::StopMusic); }
    void pauseMusic() override { host_->call(H::PauseMusic); }
    void resumeMusic() override { host_->call(H::ResumeMusic); }
    void setMusicVolume(float volume) override { host_->call(H::SetMusicVolume, volume); }
    // A looping piece counts as not ended without asking the host; for other music the end is
    // inferred from the host no longer reporting it as playing.
    bool musicEnded() override { return !musicLoops_ && !host_->askBool(H::IsMusicPlaying); }

    void preloadEffect(const engine::SoundFile& file) override { host_->call(H::PreloadEffect, file.path); }
    void playEffect(unsigned id, const engine::SoundFile& file, bool loop, float pitch, float pan,
                    float gain) override {
        if (!file.found()) return;
        const int stream = host_->playEffect(file.path, loop, pitch, pan, gain);
        // Stream 0 is taken as no stream: nothing is stored, so a later stopEffect with this id
        // finds no entry and makes no host call.
        if (stream == 0) return;
        streams_[id] = stream;
        // The map is sorted by id, so begin() is the lowest id, which is the oldest while ids
        // rise. Storing a 257th entry drops that one and brings the size back to 256.
        if (streams_.size() > kStreamsKept) streams_.erase(streams_.begin());
    }
    void stopEffect(unsigned id) override {
        auto it = streams_.find(id);
        if (it == streams_.end()) return;
        host_->call(H::StopEffect, it->second);
        // Dropping the entry makes a second stop of the same id do nothing, instead of sending the
        // host a stream number that is already finished.
        streams_.erase(it);
    }
    void stopAllEffects() override {
        host_->call(H::StopAllEffects);
        streams_.clear();
    }
    void pauseAllEffects() override { host_->call(H::PauseAllEffects); }
    void resumeAllEffects() override { host_->call(H::ResumeAllEffects); }
    void setEffectsVolume(float volume) override { host_->call(H::SetEffectsVolume, volume); }

private:
    std::shared_ptr<H> host_;
    std::map<unsigned, int> streams_;  // the facade's lock guards it
    bool musicLoops_ = false;
};

class HostAssetReader final : public engine::AssetReader {
public:
    explicit HostAssetReader(std::shared_ptr<H> host) : host_(std::move(host)) {}
    // A negative length stands for a missing asset, so an empty one with length 0 still counts as
    // present.
    bool contains(const std::string& name) override { return host_->assetLength(name) >= 0; }
    std::optional<std::vector<uint8_t>> read(const std::string& name) override { return host_->readAsset(name); }

private:
    std::shared_ptr<H> host_;
};

// The listener stays on the native side: the host reports events by name.
class HostAdMob final : public AdMobPlugin {
public:
    explicit HostAdMob(std::shared_ptr<H> host) : host_(std::move(host)) {}
    void init() override { host_->call(H::AdMobInit); }
    // The pointer is kept but not owned: whoever registers a listener must keep it alive, or set
    // another, while events can still arrive.
    void setListener(AdMobListener* listener) override { listener_ = listener; }
    void cache(const std::string& name) override { host_->call(H::AdMobCache, name); }
    bool isAvailable(const std::string& name) override { return host_->askBool(H::AdMobIsAvailable, name); }
    void show(const std::string& name) override { host_->call(H::AdMobShow, name); }
    AdMobListener* listener() const { return listener_; }

private:
    std::shared_ptr<H> host_;
    AdMobListener* listener_ = nullptr;
};

class HostUnityAds final : public UnityAdsPlugin {
public:
    explicit HostUnityAds(std::shared_ptr<H> host) : host_(std::move(host)) {}
    void init() override { host_->call(H::UnityAdsInit); }
    void setListener(UnityAdsListener* listener) override { listener_ = listener; }
    void cache(const std::string& placement) override { host_->call(H::UnityAdsCache, placement); }
    bool isReady(const std::string& placement) override { return host_->askBool(H::UnityAdsIsReady, placement); }
    void show(const std::string& placement) override { host_->call(H::UnityAdsShow, placement); }
    UnityAdsListener* listener() const { return listener_; }

private:
    std::shared_ptr<H> host_;
    UnityAdsListener* listener_ = nullptr;
};

class HostAnalytics final : public Analytics {
public:
    explicit HostAnalytics(std::shared_ptr<H> host) : host_(std::move(host)) {}
    void init() override { host_->call(H::AnalyticsInit); }
    void logEvent(const std::string& name, const AnalyticsParams& params) override {
        // The braces build the container logEvent takes from the range of parameters, so the two
        // container types need not be the same.
        host_->logEvent(name, {params.begin(), params.end()});
    }
    void setAnalyticsCollectionEnabled(bool enabled) override {
        host_->call(H::SetAnalyticsCollectionEnabled, enabled);
    }

private:
    std::shared_ptr<H> host_;
};

// Runs on the main thread: the plugins current then are the ones the
// listener registered with.
void deliver(const std::string& event, const std::string& name, const std::string& detail) {
    // rfind with start position 0 can match just at the beginning, which makes this a prefix test.
    // Names without the prefix go to Unity Ads; reportPluginEvent has already turned away unknown
    // ones.
    const bool adMob = event.rfind("onAdMob", 0) == 0;
    if (adMob) {
        // The cast gives null when the installed plugin is not the host's own class, for example a
        // default one; the event then falls through to the log line below.
        auto* plugin = dynamic_cast<HostAdMob*>(&currentAdMob());
        if (AdMobListener* l = plugin ? plugin->listener() : nullptr) {
            deliverAdMobEvent(*l, event, name, detail);
            return;
        }
    } else {
        auto* plugin = dynamic_cast<HostUnityAds*>(&currentUnityAds());
        if (UnityAdsListener* l = plugin ? plugin->listener() : nullptr) {
            deliverUnityAdsEvent(*l, event, name, detail);
            return;
        }
    }
    engine::log(kTag, "plugin event %s: no %s listener registered; dropped", event.c_str(),
                adMob ? "AdMob" : "Unity Ads");
}

}  // namespace

void fillPhoneServices(Services& s, const std::shared_ptr<JavaGameHost>& host, bool assetsFromPackage) {
    s.host = std::make_shared<JniHost>(AppSettings::hostActivityClassPath(), host);
    // JniHost accepts a null host, but the adapters below use theirs without checking it, so they
    // are made only when there is one.
    if (!host) return;
    s.audio = std::make_unique<HostAudioBackend>(host);
    if (assetsFromPackage) s.assets = std::make_shared<HostAssetReader>(host);
    s.adMob = std::make_shared<HostAdMob>(host);
    s.unityAds = std::make_shared<HostUnityAds>(host);
    s.analytics = std::make_shared<HostAnalytics>(host);
    // The lambda captures the shared_ptr by value, so the host object lives at least as long as
    // this slot holds the function.
    s.addresses = [host](const std::string& address) { host->call(H::OpenAddress, address); };
    s.log = hostLog(host);
}

engine::LogOutput hostLog(const std::shared_ptr<JavaGameHost>& host) {
    return [host](engine::LogLevel level, const char* tag, const std::string& text) {
        // Levels other than Error and Warning are sent with the info priority.
        const int priority = level == engine::LogLevel::Error     ? JavaGameHost::kLogError
                             : level == engine::LogLevel::Warning ? JavaGameHost::kLogWarn
                                                                  : JavaGameHost::kLogInfo;
        // A null tag becomes an empty string, since a string cannot be built from a null pointer.
        host->log(priority, tag ? tag : "", text);
    };
}

bool reportPluginEvent(const std::string& event, const std::string& name, const std::string& detail) {
    const auto& known = pluginEventNames();
    // Checked before queueing, so that the caller learns of an unknown name at once through the
    // return value; deliver runs later and has no way to answer.
    if (std::find(known.begin(), known.end(), event) == known.end()) return false;
    // The strings are captured as copies because the caller's references may be gone by the time
    // the main thread runs this.
    return engine::Director::getInstance()->postReport([event, name, detail] { deliver(event, name, detail); });
}
