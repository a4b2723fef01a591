// The host activity on a phone: static methods of the host's Java class,
// looked up by name and signature at every call. A missing class or method,
// or a call that throws, clears the Java exception and is skipped; the
// boolean methods then answer false. Every local reference made for a call
// (class, string) is deleted before it returns, so calls from a thread
// that stays attached do not pile up references.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "game/core/HostActivity.h"

class JavaGameHost;

class JniHost final : public HostActivity {
public:
    // `classPath` is slash-separated, e.g. "com/partymakeover/game/AppActivity".
    // The saved photo is told to `services` (the app's GameHost), if any.
    explicit JniHost(std::string classPath, std::shared_ptr<JavaGameHost> services = nullptr);

    void alertDialougeBox(int value) override;
    void callShare(const std::string& text) override;
    void allLoadAd() override;
    void setBannerAndInterstitial() override;
    void displayAppLovinBennerAd() override;
    bool displayAppLovinFullAd() override;
    bool displayIronSourceFullAd() override;
    bool networkIsConnected() override;
    void pictureSaved(const std::string& path) override;

    const std::string& classPath() const { return classPath_; }

    // Keeps a global reference to the host class, found while a Java frame
    // of the app is on the stack (JNI_OnLoad). A thread attached from native
    // code sees only the system class loader on Android, so FindClass fails
    // there; calls fall back to this reference. Any thread.
    static void rememberHostClass(JNIEnv* env, const char* classPath);

private:
    void callVoid(const char* method, const char* signature, const jvalue* args = nullptr);
    bool callBool(const char* method, const char* signature);
    // A new local reference to the class, or null (exception cleared).
    jclass findClass(JNIEnv* env) const;

    std::string classPath_;
    std::shared_ptr<JavaGameHost> services_;
};
