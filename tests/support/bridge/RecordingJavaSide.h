#pragma once
// RecordingJavaSide: a Java side that stands in for the phone in game tests.
// It records every static Java call as "method(arg,arg)" in a list the test
// keeps (shared, so the list outlives the side once it is installed) and
// answers each call with the same value, or with its method's own answer
// where one is given.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/JavaSide.h"

namespace testsupport {

class RecordingJavaSide : public JavaSide {
public:
    using Calls = std::shared_ptr<std::vector<std::string>>;

    // By method name ("getCountryCode"): what that method returns.
    using Answers = std::map<std::string, JavaValue>;

    // `answer` is what every call returns (empty: the caller's fallback),
    // unless `answers` names the method.
    explicit RecordingJavaSide(Calls calls, JavaValue answer = {}, Answers answers = {});

    std::optional<JavaValue> callStatic(const std::string& classPath, const char* methodName,
                                        const char* signature,
                                        const std::vector<JavaArg>& args) override;

    // "method(1,text)" for a call of `method` with the arguments 1 and "text".
    static std::string describe(const char* methodName, const std::vector<JavaArg>& args);

private:
    Calls calls_;
    JavaValue answer_;
    Answers answers_;
};

}  // namespace testsupport
