// One in-process JVM for the whole test program (a process can start only
// one), started with -Xcheck:jni so that misuse of JNI (a call with an
// exception pending, a leaked local reference) shows up as a JVM warning.
// Everything the JVM prints is captured for the tests to inspect.
#pragma once

#include <jni.h>

#include <string>

namespace jvmtest {

// The main thread's JNIEnv; starts the JVM on first use. Null when it
// cannot start (the reason is in startFailure()).
JNIEnv* env();
const std::string& startFailure();

// What the library's load hook had installed right after the host class
// loaded it.
struct LoadHookResult {
    bool jniHost = false;
    bool application = false;
};
LoadHookResult loadHookResult();

// What the JVM printed since the last call, then forgets it.
std::string takeJvmOutput();

// The stand-in host class, initialised (so the library is loaded); null on
// any failure (exception described into the output and cleared).
jclass hostClass();
std::string takeHostCalls();
void setHostBool(const char* field, bool value);
// Runs the named native on a new Java thread and waits for it.
std::string callNativeOnWorker(const char* nativeName, float height = 0);

std::string toUtf8(JNIEnv* env, jstring s);

}  // namespace jvmtest
