#pragma once
// DesktopDevice: what the desktop's stand-in of the phone reports about the
// device itself: its country and whether it allows interest-based
// advertising. The program sets both at start (--country, --ad-tracking);
// without a country it reports the locale's, and advertising is opted out
// until the player switches it on in the stand-in's advertising settings.
// Lives for the process; main thread only.

#include <string>

class DesktopDevice {
public:
    // Two capital letters, or empty when neither the start nor the locale names one.
    static std::string countryCode();
    // Empty restores the locale's country.
    static void setCountryCode(const std::string& code);

    static bool isAdTrackingAllowed();
    static void setAdTrackingAllowed(bool allowed);
};
