/*
 * Gives native code a JNI environment on whichever thread it runs, and builds method lookup and
 * string conversion on top of it. The VM pointer has to be stored first; until then getEnv answers
 * null and a lookup fails. A thread the VM does not know is attached on demand and marked in a
 * thread-local, whose destructor detaches it.
 */
#include "engine/jni/JniHelper.h"

#include <atomic>

#include "engine/jni/JniLocalRef.h"
#include "engine/jni/Utf16.h"

namespace eng {

namespace {

std::atomic<JavaVM*> g_javaVM{nullptr};

// Detaches a thread that getEnv attached, when the thread ends.
struct ThreadAttachment {
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local ThreadAttachment t_attachment;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    g_javaVM.store(vm);
}

JavaVM* JniHelper::getJavaVM() {
    return g_javaVM.load();
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = getJavaVM();
    if (vm == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    // Attaching cures only a detached thread, not an unsupported JNI version.
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        return nullptr;
    }
    // Marked only after attaching here: a thread that was already attached keeps vm null and must
    // not be detached by us.
    t_attachment.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* classPath,
                                    const char* methodName, const char* signature) {
    JNIEnv* env = getEnv();
    if (env == nullptr || classPath == nullptr || methodName == nullptr || signature == nullptr) {
        return false;
    }
    JniLocalRef<jclass> classRef(env, env->FindClass(classPath));
    // Clearing comes first in the test because a failed FindClass both returns null and leaves an
    // exception pending, which would upset later JNI calls.
    if (clearException(env) || !classRef) {
        return false;
    }
    jmethodID method = env->GetStaticMethodID(classRef.get(), methodName, signature);
    if (clearException(env) || method == nullptr) {
        return false;
    }
    // Written only once both lookups succeeded; on the earlier returns info is untouched and
    // classRef deletes the class reference.
    info.env = env;
    info.methodID = method;
    info.classID = classRef.release();
    return true;
}

jstring JniHelper::newJavaString(JNIEnv* env, std::string_view utf8) {
    // NewString takes UTF-16 and a length; NewStringUTF would expect Java's modified UTF-8, which
    // encodes supplementary characters differently.
    const std::u16string utf16 = Utf16::fromUtf8(utf8);
    jstring text = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                                  static_cast<jsize>(utf16.size()));
    if (clearException(env)) {
        return nullptr;
    }
    return text;
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) {
        return {};
    }
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    if (clearException(env)) {
        return {};
    }
    return Utf16::toUtf8(utf16);
}

bool JniHelper::clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

}  // namespace eng
