/*
 * Turns each static Java call into one line of text on a list shared with the test, then answers
 * it by method name alone, so methods of the same name in two Java classes share one answer and
 * look alike in the list.
 */
#include "tests/support/bridge/RecordingJavaSide.h"

#include <utility>
#include <variant>

namespace testsupport {

RecordingJavaSide::RecordingJavaSide(Calls calls, JavaValue answer, Answers answers)
    : calls_(std::move(calls)), answer_(std::move(answer)), answers_(std::move(answers)) {}

std::optional<JavaValue> RecordingJavaSide::callStatic(const std::string& /*classPath*/,
                                                       const char* methodName,
                                                       const char* /*signature*/,
                                                       const std::vector<JavaArg>& args) {
    calls_->push_back(describe(methodName, args));
    const auto own = answers_.find(methodName);
    // An entry with an empty value still wins over the common answer, since only its presence is
    // tested.
    return own != answers_.end() ? own->second : answer_;
}

std::string RecordingJavaSide::describe(const char* methodName, const std::vector<JavaArg>& args) {
    std::string call = std::string(methodName) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0) call += ",";
        if (const int* number = std::get_if<int>(&args[i])) {
            call += std::to_string(*number);
        } else {
            call += std::get<std::string>(args[i]);
        }
    }
    return call + ")";
}

}  // namespace testsupport
