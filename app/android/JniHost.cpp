/*
 * Calls static methods of a Java class given by its path, and passes saved pictures on to the
 * JavaGameHost object if there is one. The class and method are looked up at every call; findClass
 * falls back on the class kept by rememberHostClass. A missing VM, class or method, or a Java
 * exception, ends the call quietly, with false where an answer is due.
 */
#include "app/android/JniHost.h"

#include <mutex>
#include <utility>

#include "app/android/JavaGameHost.h"
#include "app/android/JniEnv.h"

namespace {

// Shared by all JniHost objects; the mutex keeps path and global matching each other.
struct RememberedClass {
    std::mutex mutex;
    std::string path;
    jclass global = nullptr;
};
RememberedClass& remembered() {
    static RememberedClass r;
    return r;
}

}  // namespace

JniHost::JniHost(std::string classPath, std::shared_ptr<JavaGameHost> services)
    : classPath_(std::move(classPath)), services_(std::move(services)) {}

void JniHost::pictureSaved(const std::string& path) {
    if (services_) services_->call(JavaGameHost::PictureSaved, path);
}

// Call it on a thread whose class loader sees the app's classes, as in JNI_OnLoad. A later success
// replaces the remembered class; a failed lookup leaves it as it was.
void JniHost::rememberHostClass(JNIEnv* env, const char* classPath) {
    jni::LocalRef local(env, env->FindClass(classPath));
    if (!local) {
        jni::clearException(env);
        return;
    }
    RememberedClass& r = remembered();
    std::lock_guard lock(r.mutex);
    if (r.global) env->DeleteGlobalRef(r.global);
    r.global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    r.path = classPath;
}

// FindClass on a native thread attached to the VM uses the system loader and misses app classes,
// hence the fallback. Returns a local reference that the caller must delete.
jclass JniHost::findClass(JNIEnv* env) const {
    if (jclass cls = env->FindClass(classPath_.c_str())) return cls;
    jni::clearException(env);
    RememberedClass& r = remembered();
    std::lock_guard lock(r.mutex);
    // The new local reference is made under the lock, so the class stays usable if
    // rememberHostClass then deletes the global one.
    if (r.global && r.path == classPath_) return static_cast<jclass>(env->NewLocalRef(r.global));
    return nullptr;
}

void JniHost::callVoid(const char* method, const char* signature, const jvalue* args) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return;
    jni::LocalRef cls(env, findClass(env));
    if (!cls) return;
    auto* klass = static_cast<jclass>(cls.get());
    jmethodID id = env->GetStaticMethodID(klass, method, signature);
    if (!id) {
        jni::clearException(env);
        return;
    }
    const jvalue none{};
    env->CallStaticVoidMethodA(klass, id, args ? args : &none);
    jni::clearException(env);
}

// False means either that Java said no or that it could not be asked.
bool JniHost::callBool(const char* method, const char* signature) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return false;
    jni::LocalRef cls(env, findClass(env));
    if (!cls) return false;
    auto* klass = static_cast<jclass>(cls.get());
    jmethodID id = env->GetStaticMethodID(klass, method, signature);
    if (!id) {
        jni::clearException(env);
        return false;
    }
    const jvalue none{};
    const jboolean result = env->CallStaticBooleanMethodA(klass, id, &none);
    if (jni::clearException(env)) return false;
    return result == JNI_TRUE;
}

void JniHost::alertDialougeBox(int value) {
    jvalue arg;
    arg.i = value;
    callVoid("AlertDialougeBox", "(I)V", &arg);
}

void JniHost::callShare(const std::string& text) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return;
    jni::LocalRef str(env, jni::newString(env, text));
    // Null when the VM is out of memory; then nothing is shared.
    if (!str) return;
    jvalue arg;
    arg.l = str.get();
    callVoid("callShare", "(Ljava/lang/String;)V", &arg);
}

void JniHost::allLoadAd() { callVoid("allLoadAd", "()V"); }
void JniHost::setBannerAndInterstitial() { callVoid("SetBannerAndInterstitial", "()V"); }
void JniHost::displayAppLovinBennerAd() { callVoid("displayAppLovinBennerAd", "()V"); }
bool JniHost::displayAppLovinFullAd() { return callBool("displayAppLovinFullAd", "()Z"); }
bool JniHost::displayIronSourceFullAd() { return callBool("displayIronSourceFullAd", "()Z"); }
bool JniHost::networkIsConnected() { return callBool("NetworkisConnected", "()Z"); }
