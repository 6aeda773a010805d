/*
 * Passes each request to one Java class by method name and JNI signature, with a fallback text for
 * those that return one.
 */
#include "crossmarketing/CMDeviceCommunicator.h"

#include "bridge/JavaSide.h"

namespace {

constexpr const char* kTextResult = "()Ljava/lang/String;";

}  // namespace

std::string CMDeviceCommunicator::getCountryCode() {
    std::string country =
        JavaSide::callString(kClassPath, "getCountryCode", kTextResult, kUnknownCountry);
    // The fallback above does not cover an empty answer, so that is turned into "ZZ" here.
    return country.empty() ? kUnknownCountry : country;
}

std::string CMDeviceCommunicator::getDeviceUniqueID() {
    return JavaSide::callString(kClassPath, "getDeviceUniqueID", kTextResult, kUnknownDevice);
}

std::string CMDeviceCommunicator::getAndroidReferrer() {
    return JavaSide::callString(kClassPath, "getReferrerData", kTextResult, "");
}

void CMDeviceCommunicator::callUrl(const std::string& url) {
    JavaSide::callVoid(kClassPath, "callUrl", "(Ljava/lang/String;)V", {url});
}
