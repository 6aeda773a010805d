#pragma once
// JniJavaSide: the Java side reached over JNI, through the convention of
// Communicator. Arguments are made from the signature's parameter list
// (int or string), the call kind from its return type (V, Z, I or a
// string), and every local reference a call makes is released before it
// returns. A Java exception thrown by the method is cleared and the call
// counts as skipped.

#include <map>
#include <string>

#include "bridge/JavaSide.h"
#include "engine/jni/JniHelper.h"

class JniJavaSide : public JavaSide {
public:
    // renamedClasses maps a class path to the one actually looked up (tests
    // point a bridge at a class that does not exist); empty in the game.
    explicit JniJavaSide(std::map<std::string, std::string> renamedClasses = {});

    std::optional<JavaValue> callStatic(const std::string& classPath, const char* methodName,
                                        const char* signature,
                                        const std::vector<JavaArg>& args) override;

    // Runs one resolved method with the arguments; nullopt when it threw.
    static std::optional<JavaValue> invoke(eng::JniMethodInfo& method, const char* signature,
                                           const std::vector<JavaArg>& args);

private:
    std::map<std::string, std::string> renamedClasses_;
};
