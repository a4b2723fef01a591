// Access to the Java VM that hosts the library: the JNIEnv of the calling
// thread (attaching threads the VM has not seen), pending-exception
// clearing, and Java strings made from UTF-8 text.
#pragma once

#include <jni.h>

#include <string>

namespace jni {

// Remembers the VM; JNI_OnLoad calls it, and so does an embedder that
// creates the VM itself. Any thread.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();

// The JNIEnv of the calling thread, or null without a VM. A thread that is
// not attached yet is attached here and detached again when it exits.
JNIEnv* currentEnv();

// Clears a pending Java exception; returns whether there was one.
bool clearException(JNIEnv* env);

// A new local Java string holding `utf8`. Invalid byte sequences become
// U+FFFD. Null only if the VM is out of memory (the exception is cleared).
// The caller deletes the local reference.
jstring newString(JNIEnv* env, const std::string& utf8);

// Deletes a local reference when the scope ends.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    JNIEnv* env_;
    jobject ref_;
};

}  // namespace jni
