/*
 * Carries out one static Java call over JNI. The class path is first mapped through the renames,
 * then Communicator resolves the method and hands it to invoke(), which converts the arguments,
 * calls by return type and wraps the answer. An unresolved method, a string that could not be made
 * and a Java exception all end as nullopt.
 */
#include "bridge/JniJavaSide.h"

#include <cassert>
#include <cstring>

#include "bridge/Communicator.h"
#include "engine/jni/JniLocalRef.h"

namespace {

using StringRefs = std::vector<eng::JniLocalRef<jstring>>;

// Builds the Java arguments; the strings made stay alive in strings.
bool makeArguments(JNIEnv* env, const std::vector<JavaArg>& args, std::vector<jvalue>& values,
                   StringRefs& strings) {
    // One jvalue per argument, in the same order. The types come from the variants, not from the
    // signature, so the caller must keep the two in agreement.
    values.resize(args.size());
    strings.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        if (const int* number = std::get_if<int>(&args[i])) {
            values[i].i = static_cast<jint>(*number);
            continue;
        }
        // The reference in strings owns the Java string and the jvalue only borrows its handle, so
        // strings must outlive the call.
        strings.emplace_back(env,
                             eng::JniHelper::newJavaString(env, std::get<std::string>(args[i])));
        if (!strings.back()) {
            return false;
        }
        values[i].l = strings.back().get();
    }
    return true;
}

// Takes the first character after the parameter list: "(Ljava/lang/String;I)V" gives 'V' and
// "()Ljava/lang/String;" gives 'L'. With asserts compiled out, a signature without ')' counts as
// void.
char returnKind(const char* signature) {
    const char* close = std::strchr(signature, ')');
    assert(close != nullptr && close[1] != '\0' && "malformed JNI signature");
    return close == nullptr ? 'V' : close[1];
}

std::optional<JavaValue> callByKind(JNIEnv* env, jclass cls, jmethodID method, char kind,
                                    const jvalue* values) {
    switch (kind) {
        case 'Z': {
            const bool answer = env->CallStaticBooleanMethodA(cls, method, values) == JNI_TRUE;
            // After a Java exception the returned value means nothing, so the exception is checked
            // before the answer is used.
            return eng::JniHelper::clearException(env) ? std::nullopt
                                                       : std::optional<JavaValue>(answer);
        }
        case 'I': {
            const int answer = env->CallStaticIntMethodA(cls, method, values);
            return eng::JniHelper::clearException(env) ? std::nullopt
                                                       : std::optional<JavaValue>(answer);
        }
        case 'L': {
            eng::JniLocalRef<jstring> text(
                env, static_cast<jstring>(env->CallStaticObjectMethodA(cls, method, values)));
            // The exception has to be cleared before toUtf8, because most JNI functions must not
            // be called while one is pending.
            if (eng::JniHelper::clearException(env)) {
                return std::nullopt;
            }
            return JavaValue(eng::JniHelper::toUtf8(env, text.get()));
        }
        default:
            env->CallStaticVoidMethodA(cls, method, values);
            // A finished void call yields an engaged optional holding monostate, which keeps it
            // distinct from the nullopt of a call that failed.
            return eng::JniHelper::clearException(env) ? std::nullopt
                                                       : std::optional<JavaValue>(JavaValue{});
    }
}

}  // namespace

JniJavaSide::JniJavaSide(std::map<std::string, std::string> renamedClasses)
    : renamedClasses_(std::move(renamedClasses)) {}

std::optional<JavaValue> JniJavaSide::callStatic(const std::string& classPath,
                                                 const char* methodName, const char* signature,
                                                 const std::vector<JavaArg>& args) {
    const auto renamed = renamedClasses_.find(classPath);
    // The reference binds to the caller's path or to the map's entry, and both outlive the call.
    const std::string& lookedUp = renamed == renamedClasses_.end() ? classPath : renamed->second;
    std::optional<JavaValue> result;
    // The callback fills result in, so it stays nullopt if the method is not resolved and the
    // callback never runs.
    Communicator::callAndroidStaticFunc(
        methodName, signature,
        [&](eng::JniMethodInfo& method) { result = invoke(method, signature, args); }, lookedUp);
    return result;
}

std::optional<JavaValue> JniJavaSide::invoke(eng::JniMethodInfo& method, const char* signature,
                                             const std::vector<JavaArg>& args) {
    std::vector<jvalue> values;
    StringRefs strings;
    // The string references live in this function's scope, so they are released only after
    // callByKind has returned.
    if (!makeArguments(method.env, args, values, strings)) {
        return std::nullopt;
    }
    return callByKind(method.env, method.classID, method.methodID, returnKind(signature),
                      values.data());
}
