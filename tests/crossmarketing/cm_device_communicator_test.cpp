// What the cross-promotion client asks of the device: the Java methods it
// calls, and the defaults when they are missing or answer nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/JavaSide.h"
#include "crossmarketing/CMDeviceCommunicator.h"
#include "tests/support/bridge/RecordingJavaSide.h"

namespace {

using testsupport::RecordingJavaSide;

class DeviceData : public testing::Test {
protected:
    // May be called several times in a test. Once previous_ holds a side, later calls drop the
    // recording side they replace, so TearDown puts back the one from before the test.
    void use(RecordingJavaSide::Answers answers) {
        auto side = JavaSide::install(
            std::make_unique<RecordingJavaSide>(calls, JavaValue{}, std::move(answers)));
        if (!previous_) previous_ = std::move(side);  // the side before the test
    }
    void TearDown() override { JavaSide::install(std::move(previous_)); }

    // Shared with each recording side, so a test can still read the list after the side has been
    // moved into JavaSide. A second use() goes on adding to the same list.
    RecordingJavaSide::Calls calls = std::make_shared<std::vector<std::string>>();

private:
    std::unique_ptr<JavaSide> previous_;
};

TEST_F(DeviceData, AnswersComeFromTheJavaMethods) {
    use({{"getCountryCode", std::string("FR")},
         {"getDeviceUniqueID", std::string("9f0b2c1e-0000-4000-8000-000000000001")},
         {"getReferrerData", std::string("utm_source=x")}});
    EXPECT_EQ(CMDeviceCommunicator::getCountryCode(), "FR");
    EXPECT_EQ(CMDeviceCommunicator::getDeviceUniqueID(), "9f0b2c1e-0000-4000-8000-000000000001");
    EXPECT_EQ(CMDeviceCommunicator::getAndroidReferrer(), "utm_source=x");
    CMDeviceCommunicator::callUrl("market://details?id=g");
    // Checks order as well as content: each getter makes exactly one Java call, and callUrl passes
    // its address through unchanged.
    EXPECT_THAT(*calls,
                testing::ElementsAre("getCountryCode()", "getDeviceUniqueID()", "getReferrerData()",
                                     "callUrl(market://details?id=g)"));
}

TEST_F(DeviceData, MissingMethodsGiveTheDefaultsAndAnEmptyCountryIsZZ) {
    use({});
    EXPECT_EQ(CMDeviceCommunicator::getCountryCode(), "ZZ");
    EXPECT_EQ(CMDeviceCommunicator::getDeviceUniqueID(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(CMDeviceCommunicator::getAndroidReferrer(), "");
    // A method that answers with empty text is a different case from a method with no answer, yet
    // both must end in "ZZ".
    use({{"getCountryCode", std::string()}});
    EXPECT_EQ(CMDeviceCommunicator::getCountryCode(), "ZZ");
}

}  // namespace
