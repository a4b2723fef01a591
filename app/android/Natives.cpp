// The library's JNI entry points: the load hook and the natives declared by
// the host activity class. The natives may be called on any Java thread;
// they hand their work to HostNatives, which queues it for the main thread.
#include <jni.h>

#include "app/android/JniEnv.h"
#include "app/android/JniHost.h"
#include "game/core/AppSettings.h"
#include "game/core/GameApplication.h"
#include "game/core/HostConfig.h"
#include "game/core/HostNatives.h"

#define PM_CONCAT_(a, b) a##b
#define PM_CONCAT(a, b) PM_CONCAT_(a, b)

namespace {

jint onLibraryLoaded(JavaVM* vm) {
    jni::setJavaVM(vm);
    if (JNIEnv* env = jni::currentEnv()) {
        JniHost::rememberHostClass(env, AppSettings::hostActivityClassPath());
    }
    // Only the application object is made here; the host activity and the
    // app's services are installed with the game, at its launch.
    installApplication();
#ifdef JNI_VERSION_1_8
    return JNI_VERSION_1_8;  // the least a statically linked library may answer
#else
    return JNI_VERSION_1_6;
#endif
}

}  // namespace

extern "C" {

// System.loadLibrary of the shared library.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return onLibraryLoaded(vm); }
// The same when the library is linked into the program that starts the VM.
JNIEXPORT jint JNICALL PM_CONCAT(JNI_OnLoad_, PM_HOST_LIBRARY_NAME)(JavaVM* vm, void*) { return onLibraryLoaded(vm); }

JNIEXPORT void JNICALL PM_HOST_JNI_NAME(soundOn)(JNIEnv*, jobject) { HostNatives::soundOn(); }
JNIEXPORT void JNICALL PM_HOST_JNI_NAME(soundOff)(JNIEnv*, jobject) { HostNatives::soundOff(); }
JNIEXPORT void JNICALL PM_HOST_JNI_NAME(fulladCloseAnroid)(JNIEnv*, jobject) { HostNatives::fulladCloseAnroid(); }
JNIEXPORT void JNICALL PM_HOST_JNI_NAME(bannerAdScaleGet)(JNIEnv*, jobject, jfloat height) {
    HostNatives::bannerAdScaleGet(height);
}
JNIEXPORT void JNICALL PM_HOST_JNI_NAME(bannerAdScaleFaild)(JNIEnv*, jobject) { HostNatives::bannerAdScaleFaild(); }
JNIEXPORT void JNICALL PM_HOST_JNI_NAME(bannerAdNotShow)(JNIEnv*, jobject) { HostNatives::bannerAdNotShow(); }
JNIEXPORT jstring JNICALL PM_HOST_JNI_NAME(applovinIdSet)(JNIEnv* env, jobject) {
    return jni::newString(env, HostNatives::applovinIdSet());
}

}  // extern "C"
