// The natives of the host's view: static native methods of the host
// activity class, each answering whether it was taken (see GameView.h for
// the threads and the refusals, and the README's section for the Android
// app's developer for the order of calls).
//
//   static native boolean nativeSetDirectories(String writableDir, String assetDir);  // "(Ljava/lang/String;Ljava/lang/String;)Z"
//   static native boolean nativeSetDrawThreads(int threads);  // "(I)Z", 1 to 16, the frame's thread counted
//   static native boolean nativeSurfaceCreated(int widthPx, int heightPx, float density);  // "(IIF)Z"
//   static native boolean nativeSurfaceChanged(int widthPx, int heightPx, float density);  // "(IIF)Z"
//   static native boolean nativeFrame(java.nio.ByteBuffer rgba, float seconds);  // "(Ljava/nio/ByteBuffer;F)Z"
//   static native boolean nativeStep(float seconds);  // "(F)Z", a frame without the picture
//   static native boolean nativeTouch(int action, float xPx, float yPx);  // "(IFF)Z", MotionEvent's action codes
//   static native boolean nativeBackKey();  // "()Z"
//   static native boolean nativePause();    // "()Z"
//   static native boolean nativeResume();   // "()Z"
//   static native boolean nativeDestroy();  // "()Z"
#include <jni.h>

#include <string>

#include "app/android/GameView.h"
#include "game/core/HostConfig.h"

namespace {

GameView& view() {
    static GameView v;
    return v;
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

JNIEXPORT jboolean JNICALL PM_HOST_JNI_NAME(nativeFrame)(JNIEnv* env, jclass, jobject rgba, jfloat seconds) {
    if (!rgba) return JNI_FALSE;
    // Null address and capacity -1 for a buffer that is not direct.
    auto* pixels = static_cast<uint8_t*>(env->GetDirectBufferAddress(rgba));
    const jlong capacity = env->GetDirectBufferCapacity(rgba);
    if (!pixels || capacity < 0) return JNI_FALSE;
    return answer(view().frame(pixels, static_cast<size_t>(capacity), seconds));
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
