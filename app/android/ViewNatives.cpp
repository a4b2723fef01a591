// The natives of the host's view: static native methods of the host
// activity class, each answering whether it was taken (see GameView.h for
// the threads and the refusals, and the README's section for the Android
// app's developer for the order of calls).
//
//   static native boolean nativeSetDirectories(String writableDir, String assetDir);  // "(Ljava/lang/String;Ljava/lang/String;)Z"
//   static native boolean nativeSetDrawThreads(int threads);  // "(I)Z", 1 to 16, the frame's thread counted
//   static native boolean nativeSurfaceCreated(int widthPx, int heightPx, float density);  // "(IIF)Z"
//   static native boolean nativeSurfaceChanged(int widthPx, int heightPx, float density);  // "(IIF)Z"
//   static native boolean nativeSetHost(com.partymakeover.host.GameHost host);  // "(Lcom/partymakeover/host/GameHost;)Z"
//   static native boolean nativeFrame(java.nio.ByteBuffer rgba, float seconds);  // "(Ljava/nio/ByteBuffer;F)Z"
//   static native boolean nativeFrame(java.nio.ByteBuffer rgba, int strideBytes, float seconds);  // "(Ljava/nio/ByteBuffer;IF)Z"
//   static native boolean nativePluginEvent(String event, String name, String detail);  // "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Z"
//   static native boolean nativeStep(float seconds);  // "(F)Z", a frame without the picture
//   static native boolean nativeTouch(int action, float xPx, float yPx);  // "(IFF)Z", MotionEvent's action codes
//   static native boolean nativeBackKey();  // "()Z"
//   static native boolean nativePause();    // "()Z"
//   static native boolean nativeResume();   // "()Z"
//   static native boolean nativeDestroy();  // "()Z"
#include <jni.h>

#include <string>

#include "app/android/GameView.h"
#include "app/android/JavaGameHost.h"
#include "app/android/PhoneServices.h"
#include "engine/base/Log.h"
#include "game/core/HostConfig.h"

namespace {

// The host activity's static methods, and whatever the app's GameHost
// serves once it is handed over; assets from the package unless the app
// gave a directory.
void fillServices(Services& s, const std::shared_ptr<JavaGameHost>& host) {
    fillPhoneServices(s, host, s.assetDirs.empty());
}

GameView& view() {
    static GameView v;
    static const bool filled = v.setServices([](Services& s) { fillServices(s, nullptr); });
    (void)filled;
    return v;
}

// Both frame natives: the buffer's address and capacity, or false.
jboolean frameInto(JNIEnv* env, jobject rgba, size_t strideBytes, jfloat seconds) {
    if (!rgba) return JNI_FALSE;
    // Null address and capacity -1 for a buffer that is not direct.
    auto* pixels = static_cast<uint8_t*>(env->GetDirectBufferAddress(rgba));
    const jlong capacity = env->GetDirectBufferCapacity(rgba);
    if (!pixels || capacity < 0) return JNI_FALSE;
    const bool drawn = strideBytes == 0 ? view().frame(pixels, static_cast<size_t>(capacity), seconds)
                                        : view().frame(pixels, static_cast<size_t>(capacity), strideBytes, seconds);
    return drawn ? JNI_TRUE : JNI_FALSE;
}

jboolean answer(bool taken) { return taken ? JNI_TRUE : JNI_FALSE; }

// False for a null string.
bool toUtf8(JNIEnv* env, jstring s, std::string& out) {
    if (!s) return false;
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory: refuse the call
        return false;
    }
    out = chars;
    env->ReleaseStringUTFChars(s, chars);
    return true;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeSetDirectories)(JNIEnv* env, jclass, jstring writableDir,
                                                                  jstring assetDir) {
    std::string writable, assets;
    if (!toUtf8(env, writableDir, writable) || !toUtf8(env, assetDir, assets)) return JNI_FALSE;
    return answer(view().setDirectories(std::move(writable), std::move(assets)));
}

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeSetDrawThreads)(JNIEnv*, jclass, jint threads) {
    return answer(view().setDrawThreads(threads));
}

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeSurfaceCreated)(JNIEnv*, jclass, jint width, jint height,
                                                                  jfloat density) {
    return answer(view().surfaceCreated(width, height, density));
}

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeSurfaceChanged)(JNIEnv*, jclass, jint width, jint height,
                                                                  jfloat density) {
    return answer(view().surfaceChanged(width, height, density));
}

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeSetHost)(JNIEnv* env, jclass, jobject host) {
    std::string why;
    std::shared_ptr<JavaGameHost> services = JavaGameHost::create(env, host, why);
    if (!services) {
        engine::warn("GameView", "nativeSetHost refused: %s", why.c_str());
        return JNI_FALSE;
    }
    if (!view().setServices([services](Services& s) { fillServices(s, services); })) return JNI_FALSE;
    // The log reaches the app from now on, not only once the game runs; the
    // game's end puts stderr back.
    engine::setLogOutput(hostLog(services));
    return JNI_TRUE;
}

// nativeFrame is overloaded, so both carry JNI's long names (the argument
// types after "__").
JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeFrame__Ljava_nio_ByteBuffer_2F)(JNIEnv* env, jclass, jobject rgba,
                                                                                  jfloat seconds) {
    return frameInto(env, rgba, 0, seconds);
}

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeFrame__Ljava_nio_ByteBuffer_2IF)(JNIEnv* env, jclass, jobject rgba,
                                                                                   jint strideBytes, jfloat seconds) {
    if (strideBytes <= 0) return JNI_FALSE;
    return frameInto(env, rgba, static_cast<size_t>(strideBytes), seconds);
}

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativePluginEvent)(JNIEnv* env, jclass, jstring event, jstring name,
                                                               jstring detail) {
    std::string e, n, d;
    if (!toUtf8(env, event, e) || !toUtf8(env, name, n)) return JNI_FALSE;
    if (detail && !toUtf8(env, detail, d)) return JNI_FALSE;
    return answer(reportPluginEvent(e, n, d));
}

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeStep)(JNIEnv*, jclass, jfloat seconds) {
    return answer(view().step(seconds));
}

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeTouch)(JNIEnv*, jclass, jint action, jfloat x, jfloat y) {
    return answer(view().touch(action, x, y));
}

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeBackKey)(JNIEnv*, jclass) { return answer(view().backKey()); }
JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativePause)(JNIEnv*, jclass) { return answer(view().pause()); }
JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeResume)(JNIEnv*, jclass) { return answer(view().resume()); }
JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeDestroy)(JNIEnv*, jclass) { return answer(view().destroy()); }

}  // extern "C"
