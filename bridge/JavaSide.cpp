/*
 * Holds the process's one JavaSide and routes the typed calls to it: get() fills an empty slot
 * through choose(), then valueOr() narrows the optional variant answer to the wanted type.
 */
#include "bridge/JavaSide.h"

#include "bridge/desktop/DesktopJavaSide.h"
#ifdef CRYPTAL_HAS_JNI
#include "bridge/JniJavaSide.h"
#include "engine/jni/JniHelper.h"
#endif

namespace {

std::unique_ptr<JavaSide>& currentSide() {
    static std::unique_ptr<JavaSide> side;
    return side;
}

// An answer of another type also gives the fallback: callInt with fallback -1 returns -1, not 1,
// when the method answered true.
template <typename T>
T valueOr(const std::optional<JavaValue>& value, T fallback) {
    if (value && std::holds_alternative<T>(*value)) {
        return std::get<T>(*value);
    }
    return fallback;
}

}  // namespace

void JavaSide::choose() {
    if (currentSide()) {
        return;
    }
#ifdef CRYPTAL_HAS_JNI
    // The VM must be set before the first call; otherwise the desktop side is chosen and the check
    // above keeps it.
    if (eng::JniHelper::getJavaVM() != nullptr) {
        currentSide() = std::make_unique<JniJavaSide>();
        return;
    }
#endif
    currentSide() = std::make_unique<DesktopJavaSide>();
}

JavaSide& JavaSide::get() {
    choose();
    return *currentSide();
}

// After the swap, side holds the previous one, null if none was chosen yet. Installing null
// empties the slot, so the next get() chooses afresh.
std::unique_ptr<JavaSide> JavaSide::install(std::unique_ptr<JavaSide> side) {
    std::swap(currentSide(), side);
    return side;
}

void JavaSide::callVoid(const std::string& classPath, const char* methodName, const char* signature,
                        const std::vector<JavaArg>& args) {
    get().callStatic(classPath, methodName, signature, args);
}

bool JavaSide::callBool(const std::string& classPath, const char* methodName, const char* signature,
                        bool fallback) {
    return valueOr(get().callStatic(classPath, methodName, signature, {}), fallback);
}

int JavaSide::callInt(const std::string& classPath, const char* methodName, const char* signature,
                      const std::vector<JavaArg>& args, int fallback) {
    return valueOr(get().callStatic(classPath, methodName, signature, args), fallback);
}

std::string JavaSide::callString(const std::string& classPath, const char* methodName,
                                 const char* signature, const std::string& fallback) {
    return valueOr(get().callStatic(classPath, methodName, signature, {}), fallback);
}
