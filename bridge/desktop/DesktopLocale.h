#pragma once
// DesktopLocale: the country of the desktop's locale, from the locale
// environment (LC_ALL, then LC_MESSAGES, then LANG; "de_DE.UTF-8" is "DE").

#include <string>

class DesktopLocale {
public:
    // Two capital letters, or empty when the locale names no country.
    static std::string countryCode();
    static std::string countryOf(const std::string& locale);
};
