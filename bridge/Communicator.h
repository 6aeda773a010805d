#pragma once
// Communicator: the one call convention between the game core and the
// application's Java layer. A bridge names a static Java method by class
// path, method name and type signature; the method is looked up through the
// engine's JNI helper and, when it exists, handed to an invoker that makes
// the Java arguments, calls it with the matching call kind, reads the
// result and releases what it made. A missing class or method skips the
// call silently. No state; static operations only.

#include <functional>
#include <string>

namespace eng {
struct JniMethodInfo;  // engine/jni/JniHelper.h, where the build has a JDK
}

class Communicator {
public:
    // The package of the game's Java classes; a bridge appends "/" + its class.
    static constexpr const char* kPackageRoot = "com/brovik/cryptal";

    static std::string classPathOf(const char* className) {
        return std::string(kPackageRoot) + "/" + className;
    }

    // Looks the method up and runs the invoker with it. The class reference
    // in the resolved method belongs to this call and is released when the
    // invoker returns; the invoker releases the references it makes itself.
    // Answers whether the method was found (and the invoker ran).
    static bool callAndroidStaticFunc(const char* methodName, const char* signature,
                                      const std::function<void(eng::JniMethodInfo&)>& invoker,
                                      const std::string& classPath);
};
