/*
 * Static calls into one Java class, with a fallback value wherever a result is returned, and a
 * lookup in the consent list.
 */
#include "userprivacy/UPDeviceCommunicator.h"

#include <algorithm>

#include "bridge/JavaSide.h"

std::string UPDeviceCommunicator::getCountry() {
    return JavaSide::callString(kClassPath, "getCountryCode", "()Ljava/lang/String;", "");
}

bool UPDeviceCommunicator::isCountry(const std::string& code) {
    // This compares characters, not pointers; an empty code matches no entry.
    return std::find(kConsentCountries.begin(), kConsentCountries.end(), code) !=
           kConsentCountries.end();
}

bool UPDeviceCommunicator::isADID() {
    return JavaSide::callBool(kClassPath, "isAdid", "()Z", false);
}

void UPDeviceCommunicator::getADID() {
    JavaSide::callVoid(kClassPath, "getAdid", "()V");
}

void UPDeviceCommunicator::openSettingView() {
    JavaSide::callVoid(kClassPath, "openSettingView", "()V");
}
