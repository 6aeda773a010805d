/*
 * Answers static Java calls from a device state shared with the test, so a field changed between
 * calls shows in the next answer. Each call is logged there before it is answered, and the log can
 * then be counted by method name.
 */
#include "tests/userprivacy/consent_device_side.h"

#include <algorithm>
#include <string_view>

#include "tests/support/bridge/RecordingJavaSide.h"

namespace testsupport {

size_t ConsentDevice::count(const std::string& method) const {
    // The parenthesis ends the name, so counting "isAdid" would not match a call such as
    // "isAdidReady()".
    const std::string prefix = method + "(";
    return static_cast<size_t>(std::count_if(
        calls.begin(), calls.end(), [&](const auto& call) { return call.rfind(prefix, 0) == 0; }));
}

ConsentDeviceSide::ConsentDeviceSide(std::shared_ptr<ConsentDevice> device)
    : device_(std::move(device)) {}

std::optional<JavaValue> ConsentDeviceSide::callStatic(const std::string& /*classPath*/,
                                                       const char* methodName,
                                                       const char* /*signature*/,
                                                       const std::vector<JavaArg>& args) {
    device_->calls.push_back(RecordingJavaSide::describe(methodName, args));
    const std::string_view method = methodName;
    if (method == "getCountryCode") return JavaValue(device_->country);
    if (method == "isAdid") return JavaValue(device_->adTracking);
    return JavaValue{};
}

}  // namespace testsupport
