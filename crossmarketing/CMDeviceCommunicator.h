#pragma once
// CMDeviceCommunicator: what the cross-promotion client asks of the device,
// through the Java class "com/brovik/crossmarketing/CrossMarketing": the
// country, the device's identifier, the install referrer, and opening a
// promoted game's store address. A missing method gives the default noted
// below. No state; static operations only.

#include <string>

class CMDeviceCommunicator {
public:
    static constexpr const char* kClassPath = "com/brovik/crossmarketing/CrossMarketing";
    static constexpr const char* kUnknownCountry = "ZZ";
    static constexpr const char* kUnknownDevice = "00000000-0000-0000-0000-000000000000";

    // Two letters; "ZZ" when the method is missing or answers nothing.
    static std::string getCountryCode();
    // UUID text; all zeros when the method is missing.
    static std::string getDeviceUniqueID();
    // The install referrer; empty when the method is missing.
    static std::string getAndroidReferrer();
    static void callUrl(const std::string& url);
};
