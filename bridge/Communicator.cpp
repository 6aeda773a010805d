/*
 * Resolves a static Java method and lends it to the caller's invoker, answering false without
 * running it when the lookup fails.
 */
#include "bridge/Communicator.h"

#include "engine/jni/JniHelper.h"
#include "engine/jni/JniLocalRef.h"

bool Communicator::callAndroidStaticFunc(const char* methodName, const char* signature,
                                         const std::function<void(eng::JniMethodInfo&)>& invoker,
                                         const std::string& classPath) {
    eng::JniMethodInfo info;
    if (!eng::JniHelper::getStaticMethodInfo(info, classPath.c_str(), methodName, signature)) {
        return false;
    }
    // Declared before the invoker runs, so info.classID stays valid throughout it.
    eng::JniLocalRef<jclass> classRef(info.env, info.classID);
    invoker(info);
    return true;
}
