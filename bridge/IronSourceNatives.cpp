// The native functions the Java layer calls: the four advertising outcomes
// of com.brovik.cryptal.IronSourceCommunicator, the hand-over of the VM when
// the Java side loads this library, and the wake-up with which the Java
// side asks for its queued events to run on the engine's main thread. The
// Java side must call the outcomes on that thread (AppActivity queues them).

#include "bridge/IronSourceNatives.h"

#include <jni.h>

#include "bridge/Communicator.h"
#include "bridge/IronSourceCommunicator.h"
#include "engine/director/Director.h"
#include "engine/jni/JniHelper.h"

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_brovik_cryptal_IronSourceCommunicator_successVideo(JNIEnv*,
                                                                                   jclass) {
    IronSourceCommunicator::getInstance()->callVideoSuccessed();
}

JNIEXPORT void JNICALL Java_com_brovik_cryptal_IronSourceCommunicator_failVideo(JNIEnv*, jclass) {
    IronSourceCommunicator::getInstance()->callVideoFailed();
}

JNIEXPORT void JNICALL Java_com_brovik_cryptal_IronSourceCommunicator_successInterstitial(JNIEnv*,
                                                                                          jclass) {
    IronSourceCommunicator::getInstance()->callInterstitialSuccessed();
}

JNIEXPORT void JNICALL Java_com_brovik_cryptal_IronSourceCommunicator_failInterstitial(JNIEnv*,
                                                                                       jclass) {
    IronSourceCommunicator::getInstance()->callInterstitialFailed();
}

// Any thread: queues a run of AppActivity.runGLEvents() on the main thread.
JNIEXPORT void JNICALL Java_com_brovik_cryptal_AppActivity_nativeWakeGLThread(JNIEnv*, jclass) {
    eng::Director::getInstance()->runOnMainThread([] {
        Communicator::callAndroidStaticFunc(
            "runGLEvents", "()V",
            [](eng::JniMethodInfo& method) {
                method.env->CallStaticVoidMethod(method.classID, method.methodID);
                eng::JniHelper::clearException(method.env);
            },
            Communicator::classPathOf("AppActivity"));
    });
}

}  // extern "C"
