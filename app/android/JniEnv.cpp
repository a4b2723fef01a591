/*
 * Finds the JNIEnv for whichever thread asks and converts text for Java. currentEnv attaches an
 * unknown thread and marks it in a thread-local object, whose destructor detaches it at thread
 * exit. newString decodes UTF-8 itself and hands UTF-16 to the VM, because JNI's own NewStringUTF
 * expects modified UTF-8, which encodes characters above U+FFFF differently.
 */
#include "app/android/JniEnv.h"

#include <atomic>
#include <vector>

namespace jni {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Detaches the thread at exit if this library attached it; a thread the VM
// attached itself (a Java thread) is left alone.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread t_attached;

// Decodes UTF-8 into UTF-16 code units, replacing what is not valid UTF-8.
std::vector<jchar> toUtf16(const std::string& text) {
    std::vector<jchar> out;
    // Enough for any input: no byte yields more than one unit, and four-byte sequences yield two.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    constexpr jchar replacement = 0xFFFD;
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = s[i];
        uint32_t cp = 0;
        size_t len = 0;
        // The smallest code point that needs this length. It rejects overlong forms: C0 80 decodes
        // to 0, below 0x80, and becomes one replacement.
        uint32_t min = 0;
        if (lead < 0x80) {
            cp = lead, len = 1;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F, len = 2, min = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F, len = 3, min = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07, len = 4, min = 0x10000;
        } else {
            out.push_back(replacement);
            ++i;
            continue;
        }
        size_t k = 1;
        // Stops at the first byte that is not a continuation. For E2 82 41, k ends at 2, so one
        // replacement is written and decoding resumes at 41, the letter A.
        for (; k < len && i + k < n && (s[i + k] & 0xC0) == 0x80; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        if (k < len || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(replacement);
            i += k;  // resynchronise on the first byte that broke the sequence
            continue;
        }
        i += len;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<jchar>(cp));
        }
    }
    return out;
}

}  // namespace

void setJavaVM(JavaVM* vm) { g_vm.store(vm); }
JavaVM* javaVM() { return g_vm.load(); }

JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    // Set only after a successful attach, so threads that were already attached are not detached
    // by this library.
    t_attached.vm = vm;
    return env;
}

bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

jstring newString(JNIEnv* env, const std::string& utf8) {
    const std::vector<jchar> units = toUtf16(utf8);
    // An empty vector may have a null data pointer, so a valid address is passed with length 0.
    static const jchar none = 0;
    jstring s = env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()));
    if (!s) clearException(env);
    return s;
}

}  // namespace jni
