#pragma once
// JniLocalRef: owns one JNI local reference and deletes it when it goes out
// of scope, so a call into Java leaves the thread's local reference table as
// it found it however the call ends. Move-only.

#include <jni.h>

#include <utility>

namespace eng {

template <typename T>
class JniLocalRef {
public:
    JniLocalRef() = default;
    JniLocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~JniLocalRef() { reset(); }

    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;
    JniLocalRef(JniLocalRef&& other) noexcept
        : env_(other.env_), ref_(std::exchange(other.ref_, nullptr)) {}
    JniLocalRef& operator=(JniLocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            ref_ = std::exchange(other.ref_, nullptr);
        }
        return *this;
    }

    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

    // Gives the reference up to the caller, who deletes it.
    T release() { return std::exchange(ref_, nullptr); }

    void reset() {
        if (ref_ != nullptr && env_ != nullptr) {
            env_->DeleteLocalRef(ref_);
        }
        ref_ = nullptr;
    }

private:
    JNIEnv* env_ = nullptr;
    T ref_ = nullptr;
};

}  // namespace eng
