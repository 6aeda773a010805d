#pragma once
// The advertising outcomes exported for the Java layer (IronSourceNatives.cpp).
// The desktop's stand-in answers through these same functions.

#include <jni.h>

extern "C" {
JNIEXPORT void JNICALL Java_com_brovik_cryptal_IronSourceCommunicator_successVideo(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_brovik_cryptal_IronSourceCommunicator_failVideo(JNIEnv*, jclass);
JNIEXPORT void JNICALL Java_com_brovik_cryptal_IronSourceCommunicator_successInterstitial(JNIEnv*,
                                                                                          jclass);
JNIEXPORT void JNICALL Java_com_brovik_cryptal_IronSourceCommunicator_failInterstitial(JNIEnv*,
                                                                                       jclass);
}
