#pragma once
// ConsentDeviceSide: the phone's Java side as the consent flow and the
// loading scene see it, for their tests. The device's country and its
// advertising setting are plain fields the test sets (and may change at
// any moment, as a player in the device settings would); "isAdid",
// "getCountryCode", "getAdid" and "openSettingView" answer from them, and
// every other method answers nothing, as a Java method with no result. Each
// call is recorded as "method(arg,arg)" (RecordingJavaSide::describe).
//
//   auto device = std::make_shared<testsupport::ConsentDevice>();
//   device->country = "FR";
//   JavaSide::install(std::make_unique<testsupport::ConsentDeviceSide>(device));

#include <memory>
#include <string>
#include <vector>

#include "bridge/JavaSide.h"

namespace testsupport {

struct ConsentDevice {
    std::string country;
    bool adTracking = false;         // interest-based advertising allowed
    std::vector<std::string> calls;  // in order

    size_t count(const std::string& method) const;
};

class ConsentDeviceSide : public JavaSide {
public:
    explicit ConsentDeviceSide(std::shared_ptr<ConsentDevice> device);

    std::optional<JavaValue> callStatic(const std::string& classPath, const char* methodName,
                                        const char* signature,
                                        const std::vector<JavaArg>& args) override;

private:
    std::shared_ptr<ConsentDevice> device_;
};

}  // namespace testsupport
