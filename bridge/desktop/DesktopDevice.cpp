/*
 * Holds the country and the advertising choice in one static record, in memory only, so neither
 * outlasts the process.
 */
#include "bridge/desktop/DesktopDevice.h"

#include "bridge/desktop/DesktopLocale.h"

namespace {

struct DeviceState {
    std::string country;
    bool adTracking = false;
};

DeviceState& state() {
    static DeviceState device;
    return device;
}

}  // namespace

std::string DesktopDevice::countryCode() {
    // The locale is asked at each call while no country is set.
    return state().country.empty() ? DesktopLocale::countryCode() : state().country;
}

void DesktopDevice::setCountryCode(const std::string& code) {
    state().country = code;
}

bool DesktopDevice::isAdTrackingAllowed() {
    return state().adTracking;
}

void DesktopDevice::setAdTrackingAllowed(bool allowed) {
    state().adTracking = allowed;
}
