#pragma once
// UPDeviceCommunicator: what the consent flow asks of the device, through
// the Java class "com/brovik/userprivacy/UserPrivacy": its country, whether
// it allows interest-based advertising, and opening its advertising
// settings; and the list of countries where consent is required. A missing
// Java method gives an empty country and no advertising. No state.

#include <array>
#include <string>

class UPDeviceCommunicator {
public:
    static constexpr const char* kClassPath = "com/brovik/userprivacy/UserPrivacy";

    // ISO codes, compared exactly (case-sensitively) with the device's: the
    // countries of the European Union and the United Arab Emirates.
    static constexpr std::array<const char*, 28> kConsentCountries = {
        "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
        "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "AE"};

    // The device's two-letter country code; empty when the method is missing.
    static std::string getCountry();
    // True when consent is required in that country.
    static bool isCountry(const std::string& code);
    // True when the device allows interest-based advertising.
    static bool isADID();
    // Asks the Java side to refresh the state isADID reports.
    static void getADID();
    static void openSettingView();
};
