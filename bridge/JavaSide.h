#pragma once
// JavaSide: whoever answers the game's calls of static Java methods.
//
// On the phone (and in the bridge tests) that is the application's Java
// layer reached over JNI (JniJavaSide); on a desktop without Java it is a
// desktop implementation of the same methods (DesktopJavaSide), so every
// bridge works the same way in both. The side is chosen once, at start:
// JNI when the engine was given a JavaVM, the desktop otherwise. The chosen
// side lives until the process ends.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One argument of a call: a Java int ("I") or a Java string
// ("Ljava/lang/String;"), in signature order.
using JavaArg = std::variant<int, std::string>;
// What a method answered: nothing ("V"), a boolean ("Z"), an int ("I") or text.
using JavaValue = std::variant<std::monostate, bool, int, std::string>;

class JavaSide {
public:
    virtual ~JavaSide() = default;

    // Calls a static method; nullopt when its class or method is missing,
    // in which case nothing happened.
    virtual std::optional<JavaValue> callStatic(const std::string& classPath,
                                                const char* methodName, const char* signature,
                                                const std::vector<JavaArg>& args) = 0;

    // The side in use; chooses it on the first call.
    static JavaSide& get();
    // Makes the start-up choice now (later calls keep it).
    static void choose();
    // Puts another side in place (tests, embedders) and returns the old one.
    static std::unique_ptr<JavaSide> install(std::unique_ptr<JavaSide> side);

    // Typed calls: a missing method yields the fallback.
    static void callVoid(const std::string& classPath, const char* methodName,
                         const char* signature, const std::vector<JavaArg>& args = {});
    static bool callBool(const std::string& classPath, const char* methodName,
                         const char* signature, bool fallback);
    static int callInt(const std::string& classPath, const char* methodName, const char* signature,
                       const std::vector<JavaArg>& args, int fallback);
    static std::string callString(const std::string& classPath, const char* methodName,
                                  const char* signature, const std::string& fallback);
};
