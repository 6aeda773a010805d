#pragma once
// JniHelper: the engine's door to the Java virtual machine.
//
// The platform hands the process its JavaVM once (JNI_OnLoad on the phone,
// JNI_CreateJavaVM in tests); every later call reaches the VM from the
// calling thread's environment, attaching that thread on first use and
// detaching it when the thread ends. Static Java methods are found by class
// path ("com/brovik/cryptal/GSCommunicator"), name and type signature.
// The caller owns the class reference of a resolved method and deletes it
// (see JniLocalRef).

#include <jni.h>

#include <string>
#include <string_view>

namespace eng {

// A resolved static method: the calling thread's environment, a local
// reference to the class (the caller deletes it) and the method id.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The current thread's environment, attaching the thread when needed;
    // null when no VM was set or the attach failed.
    static JNIEnv* getEnv();

    // Fills info for a static method. A missing class or method answers false
    // with no Java exception left pending and no reference held.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* classPath,
                                    const char* methodName, const char* signature);

    // Text across the boundary, for every Unicode character: UTF-8 on our
    // side, UTF-16 on the Java side. newJavaString returns a new local
    // reference (null when the VM is out of memory; no exception pending).
    static jstring newJavaString(JNIEnv* env, std::string_view utf8);
    static std::string toUtf8(JNIEnv* env, jstring text);

    // Clears and reports a pending Java exception.
    static bool clearException(JNIEnv* env);
};

}  // namespace eng
