/*
 * Starts one JVM on first request and keeps it, its printed text and the host class in
 * process-wide state that the tests share. hostClass() calls env(), which runs startVm() once;
 * initialising the class then loads the library, and what the load hook left behind is noted at
 * that moment. The other helpers reach static members of that class over JNI and describe Java
 * exceptions into the captured output, so takeJvmOutput() gives the reason after a failure. env()
 * hands back the JNIEnv of the thread that first called it, so later calls belong on that same
 * thread.
 */
#include "tests/app/android/JavaVmFixture.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

#include "app/android/JniEnv.h"
#include "app/android/JniHost.h"
#include "game/core/GameApplication.h"
#include "game/core/HostConfig.h"

namespace jvmtest {
namespace {

// Guards g_output only: the JVM may print from threads of its own while a test takes the text.
std::mutex g_outputMutex;
std::string g_output;
std::string g_failure;
LoadHookResult g_loadHookResult;

jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args) {
    char buf[2048];
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    std::lock_guard lock(g_outputMutex);
    // vsnprintf returns the length it wanted, not what fitted: for a message of 3000 characters n
    // is 3000 but buf holds 2047 and the terminator. A negative n, a format error, appends
    // nothing.
    g_output.append(buf, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
    return n;
}

JNIEnv* startVm() {
    std::string classPath = std::string("-Djava.class.path=") + PM_TEST_JAVA_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
        // Leave the process's signal handlers alone (sanitizers install some).
        {const_cast<char*>("-Xrs"), nullptr},
        // No attach-listener thread: nothing here attaches tools.
        {const_cast<char*>("-XX:+DisableAttachMechanism"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(sizeof options / sizeof options[0]);
    args.options = options;
    // An option this JVM does not know fails the start instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        g_failure = "JNI_CreateJavaVM failed with " + std::to_string(rc);
        return nullptr;
    }
    // The game learns of the VM when the host class loads the library
    // (JNI_OnLoad_<name>); until then nothing is set.
    return env;
}

}  // namespace

JNIEnv* env() {
    // Runs once even when it fails: a null stays null and no second start is tried.
    static JNIEnv* e = startVm();
    return e;
}

const std::string& startFailure() { return g_failure; }

LoadHookResult loadHookResult() {
    // Forces the load first; before it the result holds only its default false values.
    hostClass();
    return g_loadHookResult;
}

std::string takeJvmOutput() {
    std::lock_guard lock(g_outputMutex);
    return std::exchange(g_output, {});
}

jclass hostClass() {
    static jclass cls = [] {
        JNIEnv* e = env();
        if (!e) return jclass{};
        jclass local = e->FindClass(PM_HOST_CLASS_PATH);
        if (e->ExceptionCheck() || !local) {
            e->ExceptionDescribe();
            return jclass{};
        }
        // A global reference stays valid across calls and threads; it is kept for the life of the
        // process.
        auto global = static_cast<jclass>(e->NewGlobalRef(local));
        e->DeleteLocalRef(local);
        // Initialise the class now, so that it loads the library (and runs
        // its load hook) before a test sets up the game.
        jfieldID any = e->GetStaticFieldID(global, "networkAnswer", "Z");
        if (any) e->GetStaticBooleanField(global, any);
        if (e->ExceptionCheck()) e->ExceptionDescribe();
        // Noted before a test can install services of its own, which would change the current
        // host.
        g_loadHookResult.jniHost = dynamic_cast<JniHost*>(&currentHost()) != nullptr;
        g_loadHookResult.application = currentApplication() != nullptr;
        return global;
    }();
    return cls;
}

std::string toUtf8(JNIEnv* e, jstring s) {
    if (!s) return {};
    const char* chars = e->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) e->ReleaseStringUTFChars(s, chars);
    return out;
}

std::string takeHostCalls() {
    JNIEnv* e = env();
    // Bytes, not a Java String: GetStringUTFChars gives modified UTF-8, where an emoji is six
    // bytes instead of the four the tests compare.
    jmethodID take = e->GetStaticMethodID(hostClass(), "takeCalls", "()[B");
    if (e->ExceptionCheck()) e->ExceptionDescribe();
    auto bytes = static_cast<jbyteArray>(e->CallStaticObjectMethod(hostClass(), take));
    if (e->ExceptionCheck()) e->ExceptionDescribe();
    if (!bytes) return {};
    std::string out(static_cast<size_t>(e->GetArrayLength(bytes)), '\0');
    e->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()), reinterpret_cast<jbyte*>(out.data()));
    e->DeleteLocalRef(bytes);
    return out;
}

void setHostBool(const char* field, bool value) {
    JNIEnv* e = env();
    jfieldID id = e->GetStaticFieldID(hostClass(), field, "Z");
    if (e->ExceptionCheck()) {
        e->ExceptionDescribe();
        return;
    }
    e->SetStaticBooleanField(hostClass(), id, value ? JNI_TRUE : JNI_FALSE);
}

std::string callNativeOnWorker(const char* nativeName, float height) {
    JNIEnv* e = env();
    jmethodID call = e->GetStaticMethodID(hostClass(), "callOnWorker", "(Ljava/lang/String;F)Ljava/lang/String;");
    jstring name = e->NewStringUTF(nativeName);
    // The float travels through C varargs as a double, which is how JNI reads an F argument there.
    auto s = static_cast<jstring>(e->CallStaticObjectMethod(hostClass(), call, name, height));
    if (e->ExceptionCheck()) e->ExceptionDescribe();  // describes and clears
    std::string out = toUtf8(e, s);
    e->DeleteLocalRef(name);
    if (s) e->DeleteLocalRef(s);
    return out;
}

}  // namespace jvmtest
