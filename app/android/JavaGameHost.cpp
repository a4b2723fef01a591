/*
 * Carries library calls to one Java object through JNI. create checks the object, looks up the ids
 * of its methods and takes a global reference; after that host_ and ids_ do not change, so calls
 * from several threads need no lock. Each call gets the current thread's JNIEnv, fills jvalue
 * slots in the order of the Java signature and calls by id. Pending exceptions are cleared after
 * the call, because most JNI functions must not run while one is pending.
 */
#include "app/android/JavaGameHost.h"

#include "app/android/JniEnv.h"

namespace {

// One Java method in JNI's notation: "(Ljava/lang/String;Z)V" takes a String and a boolean and
// returns nothing.
struct MethodSpec {
    const char* name;
    const char* signature;
};

// Row order must equal the order of JavaGameHost::Method, because create stores the id of row m in
// ids_[m]. PlayEffect is 1, so it takes the second row, and playEffect fills its slots as String,
// boolean and three floats. A swapped row would call another method, and a changed signature needs
// the matching change where the slots are filled.
constexpr MethodSpec kSpecs[JavaGameHost::kMethods] = {
    {"preloadEffect", "(Ljava/lang/String;)V"},
    {"playEffect", "(Ljava/lang/String;ZFFF)I"},
    {"stopEffect", "(I)V"},
    {"stopAllEffects", "()V"},
    {"pauseAllEffects", "()V"},
    {"resumeAllEffects", "()V"},
    {"setEffectsVolume", "(F)V"},
    {"playMusic", "(Ljava/lang/String;Z)V"},
    {"stopMusic", "()V"},
    {"pauseMusic", "()V"},
    {"resumeMusic", "()V"},
    {"setMusicVolume", "(F)V"},
    {"isMusicPlaying", "()Z"},
    {"assetLength", "(Ljava/lang/String;)J"},
    {"readAsset", "(Ljava/lang/String;)[B"},
    {"adMobInit", "()V"},
    {"adMobCache", "(Ljava/lang/String;)V"},
    {"adMobIsAvailable", "(Ljava/lang/String;)Z"},
    {"adMobShow", "(Ljava/lang/String;)V"},
    {"unityAdsInit", "()V"},
    {"unityAdsCache", "(Ljava/lang/String;)V"},
    {"unityAdsIsReady", "(Ljava/lang/String;)Z"},
    {"unityAdsShow", "(Ljava/lang/String;)V"},
    {"analyticsInit", "()V"},
    {"logEvent", "(Ljava/lang/String;[Ljava/lang/String;)V"},
    {"setAnalyticsCollectionEnabled", "(Z)V"},
    {"openAddress", "(Ljava/lang/String;)V"},
    {"log", "(ILjava/lang/String;Ljava/lang/String;)V"},
    {"pictureSaved", "(Ljava/lang/String;)V"},
};

// Local references made for one call, deleted when it returns.
struct Strings {
    JNIEnv* env;
    std::vector<jobject> refs;
    explicit Strings(JNIEnv* e) : env(e) {}
    // A native thread attached to the VM does not return to Java after a call, so references left
    // alone would pile up until it detaches.
    ~Strings() {
        for (jobject r : refs)
            if (r) env->DeleteLocalRef(r);
    }
    // False when the VM is out of memory.
    bool add(const std::string& text, jvalue& into) {
        jstring s = jni::newString(env, text);
        // Kept even when null, which the destructor skips. After a false answer the slot holds no
        // string and the caller must not make the Java call.
        refs.push_back(s);
        into.l = s;
        return s != nullptr;
    }
};

}  // namespace

std::shared_ptr<JavaGameHost> JavaGameHost::create(JNIEnv* env, jobject host, std::string& why) {
    if (!host) {
        why = "no host object";
        return nullptr;
    }
    // A failed FindClass or GetMethodID returns null and leaves an exception pending, which is why
    // each failure is cleared before returning.
    jni::LocalRef iface(env, env->FindClass(kInterface));
    if (!iface) {
        jni::clearException(env);
        why = std::string("the class ") + kInterface + " is not there";
        return nullptr;
    }
    if (!env->IsInstanceOf(host, static_cast<jclass>(iface.get()))) {
        why = std::string("the host object does not implement ") + kInterface;
        return nullptr;
    }
    // Built with new because the constructor is private and make_shared could not reach it. If a
    // later step fails, the destructor finds host_ still null and releases nothing.
    std::shared_ptr<JavaGameHost> h(new JavaGameHost);
    jni::LocalRef cls(env, env->GetObjectClass(host));
    for (int m = 0; m < kMethods; ++m) {
        // Looked up on the object's own class. The ids stay valid while that class is loaded, and
        // the global reference to the object keeps it loaded.
        h->ids_[m] = env->GetMethodID(static_cast<jclass>(cls.get()), kSpecs[m].name, kSpecs[m].signature);
        if (!h->ids_[m]) {
            jni::clearException(env);
            why = std::string("the host object has no method ") + kSpecs[m].name + kSpecs[m].signature;
            return nullptr;
        }
    }
    // The reference passed in may be a local one, good only on this thread and for this native
    // call; the global one serves other threads and later calls.
    h->host_ = env->NewGlobalRef(host);
    if (!h->host_) {
        why = "out of memory";
        return nullptr;
    }
    return h;
}

JavaGameHost::~JavaGameHost() {
    if (!host_) return;
    // The last owner may let go on any thread, so the JNIEnv is asked for here and not kept from
    // create.
    if (JNIEnv* env = jni::currentEnv()) env->DeleteGlobalRef(host_);
}

// The calls without an answer all end here. The caller owns the references inside args and must
// keep them until this returns; null args means a method without parameters.
void JavaGameHost::callVoid(Method m, const jvalue* args) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return;
    const jvalue none{};
    env->CallVoidMethodA(host_, ids_[m], args ? args : &none);
    jni::clearException(env);
}

void JavaGameHost::call(Method m) { callVoid(m, nullptr); }

void JavaGameHost::call(Method m, const std::string& text) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return;
    Strings strings(env);
    jvalue arg;
    // callVoid asks for the JNIEnv again and gets the same thread's, so the local reference is
    // valid there. It is deleted when strings leaves scope, after the call.
    if (strings.add(text, arg)) callVoid(m, &arg);
}

void JavaGameHost::call(Method m, const std::string& a, const std::string& b) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return;
    Strings strings(env);
    jvalue args[2];
    // If the first string fails the second is not made, and the Java method is not called with an
    // unset slot.
    if (strings.add(a, args[0]) && strings.add(b, args[1])) callVoid(m, args);
}

void JavaGameHost::call(Method m, const std::string& text, bool flag) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return;
    Strings strings(env);
    jvalue args[2];
    // jvalue is a union, so the member written must match the signature: z for Z, i for I, f for
    // F, l for an object.
    args[1].z = flag ? JNI_TRUE : JNI_FALSE;
    if (strings.add(text, args[0])) callVoid(m, args);
}

void JavaGameHost::log(int priority, const std::string& tag, const std::string& text) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return;
    Strings strings(env);
    jvalue args[3];
    args[0].i = priority;
    if (strings.add(tag, args[1]) && strings.add(text, args[2])) callVoid(Log, args);
}

// The argument's type picks the overload, so volumes must be passed as float: call(SetMusicVolume,
// 1) would choose the int version and store the bits of an integer, not 1.0f.
void JavaGameHost::call(Method m, float value) {
    jvalue arg;
    arg.f = value;
    callVoid(m, &arg);
}

void JavaGameHost::call(Method m, int value) {
    jvalue arg;
    arg.i = value;
    callVoid(m, &arg);
}

void JavaGameHost::call(Method m, bool flag) {
    jvalue arg;
    arg.z = flag ? JNI_TRUE : JNI_FALSE;
    callVoid(m, &arg);
}

bool JavaGameHost::askBool(Method m) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return false;
    const jvalue none{};
    const jboolean answer = env->CallBooleanMethodA(host_, ids_[m], &none);
    // The value returned by a call that threw means nothing, so the exception is checked first;
    // this order also clears it whatever the answer was.
    return !jni::clearException(env) && answer == JNI_TRUE;
}

bool JavaGameHost::askBool(Method m, const std::string& text) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return false;
    Strings strings(env);
    jvalue arg;
    if (!strings.add(text, arg)) return false;
    const jboolean answer = env->CallBooleanMethodA(host_, ids_[m], &arg);
    return !jni::clearException(env) && answer == JNI_TRUE;
}

int JavaGameHost::playEffect(const std::string& asset, bool loop, float pitch, float pan, float gain) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return 0;
    Strings strings(env);
    jvalue args[5];
    // Without the name there is no call, and 0 is returned just as for a call that threw.
    if (!strings.add(asset, args[0])) return 0;
    args[1].z = loop ? JNI_TRUE : JNI_FALSE;
    args[2].f = pitch;
    args[3].f = pan;
    args[4].f = gain;
    const jint stream = env->CallIntMethodA(host_, ids_[PlayEffect], args);
    return jni::clearException(env) ? 0 : stream;
}

int64_t JavaGameHost::assetLength(const std::string& name) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return -1;
    Strings strings(env);
    jvalue arg;
    if (!strings.add(name, arg)) return -1;
    const jlong length = env->CallLongMethodA(host_, ids_[AssetLength], &arg);
    // -1 keeps a failure apart from an asset of length 0.
    return jni::clearException(env) ? -1 : length;
}

std::optional<std::vector<uint8_t>> JavaGameHost::readAsset(const std::string& name) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return std::nullopt;
    Strings strings(env);
    jvalue arg;
    if (!strings.add(name, arg)) return std::nullopt;
    jni::LocalRef bytes(env, env->CallObjectMethodA(host_, ids_[ReadAsset], &arg));
    // The exception is tested before the null reference so that it is cleared in both cases. A
    // Java array of length 0 gives an empty vector, not nullopt.
    if (jni::clearException(env) || !bytes) return std::nullopt;
    auto* array = static_cast<jbyteArray>(bytes.get());
    std::vector<uint8_t> data(static_cast<size_t>(env->GetArrayLength(array)));
    // Copies the bytes, so the result no longer depends on the Java array, whose reference is
    // deleted on return.
    env->GetByteArrayRegion(array, 0, static_cast<jsize>(data.size()), reinterpret_cast<jbyte*>(data.data()));
    if (jni::clearException(env)) return std::nullopt;
    return data;
}

// Flattens the pairs into one String array, each key followed by its value: {a, 1} and {b, 2}
// become [a, 1, b, 2]. Order and duplicate keys are kept, and no parameters give an empty array,
// not null. If any string cannot be made, the whole event is dropped.
void JavaGameHost::logEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& params) {
    JNIEnv* env = jni::currentEnv();
    if (!env) return;
    Strings strings(env);
    jvalue args[2];
    if (!strings.add(name, args[0])) return;
    // String is a core class, so this lookup also works on attached native threads, which do not
    // see the app's own classes.
    jni::LocalRef stringClass(env, env->FindClass("java/lang/String"));
    if (!stringClass) {
        jni::clearException(env);
        return;
    }
    jni::LocalRef array(env, env->NewObjectArray(static_cast<jsize>(params.size() * 2),
                                                 static_cast<jclass>(stringClass.get()), nullptr));
    if (!array) {
        jni::clearException(env);
        return;
    }
    jsize at = 0;
    for (const auto& [key, value] : params) {
        for (const std::string* text : {&key, &value}) {
            // Deleted at the end of each round, as the array holds its own reference. The number
            // of live local references stays small however many parameters there are.
            jni::LocalRef s(env, jni::newString(env, *text));
            if (!s) return;
            env->SetObjectArrayElement(static_cast<jobjectArray>(array.get()), at++, s.get());
        }
    }
    args[1].l = array.get();
    callVoid(LogEvent, args);
}
