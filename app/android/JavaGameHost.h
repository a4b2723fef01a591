// The app's com.partymakeover.host.GameHost object as the library calls it:
// a global reference to it and the ids of its methods, looked up once when
// the app hands it over. Every call may be made from any thread (threads
// the VM has not seen are attached); a call that throws has its exception
// cleared and answers as a host without the service would (nothing, false,
// 0, -1, no bytes). No call logs: the log itself goes through the host.
#pragma once

#include <jni.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class JavaGameHost {
public:
    enum Method {
        PreloadEffect,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PauseAllEffects,
        ResumeAllEffects,
        SetEffectsVolume,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
        IsMusicPlaying,
        AssetLength,
        ReadAsset,
        AdMobInit,
        AdMobCache,
        AdMobIsAvailable,
        AdMobShow,
        UnityAdsInit,
        UnityAdsCache,
        UnityAdsIsReady,
        UnityAdsShow,
        AnalyticsInit,
        LogEvent,
        SetAnalyticsCollectionEnabled,
        OpenAddress,
        Log,
        PictureSaved,
        kMethods
    };

    // The interface's class path.
    static constexpr const char* kInterface = "com/partymakeover/host/GameHost";

    // Null, with `why` set, when `host` is null, does not implement the
    // interface, or a method cannot be found.
    static std::shared_ptr<JavaGameHost> create(JNIEnv* env, jobject host, std::string& why);
    ~JavaGameHost();
    JavaGameHost(const JavaGameHost&) = delete;
    JavaGameHost& operator=(const JavaGameHost&) = delete;

    // Methods without an answer; strings are passed as UTF-8.
    void call(Method m);
    void call(Method m, const std::string& text);
    void call(Method m, const std::string& a, const std::string& b);
    void call(Method m, const std::string& text, bool flag);
    void call(Method m, float value);
    void call(Method m, int value);
    void call(Method m, bool flag);
    bool askBool(Method m);
    bool askBool(Method m, const std::string& text);
    int playEffect(const std::string& asset, bool loop, float pitch, float pan, float gain);
    int64_t assetLength(const std::string& name);
    std::optional<std::vector<uint8_t>> readAsset(const std::string& name);
    void logEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params);
    // The priorities of android.util.Log, as GameHost's LOG_ constants give them.
    static constexpr int kLogInfo = 4, kLogWarn = 5, kLogError = 6;
    void log(int priority, const std::string& tag, const std::string& text);

private:
    JavaGameHost() = default;
    void callVoid(Method m, const jvalue* args);

    jobject host_ = nullptr;  // global reference
    jmethodID ids_[kMethods] = {};
};
