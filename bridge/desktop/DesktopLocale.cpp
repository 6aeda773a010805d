/*
 * Takes the first of three environment variables that is set and not empty and cuts a two-letter
 * country out of it; when that value names no country the answer is empty, and the next variable
 * is not tried.
 */
#include "bridge/desktop/DesktopLocale.h"

#include <cctype>
#include <cstdlib>

std::string DesktopLocale::countryCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') {
            return countryOf(value);
        }
    }
    return {};
}

std::string DesktopLocale::countryOf(const std::string& locale) {
    const size_t underscore = locale.find('_');
    if (underscore == std::string::npos || underscore + 3 > locale.size()) {
        return {};
    }
    std::string country = locale.substr(underscore + 1, 2);
    const size_t after = underscore + 3;
    // A letter right after the two means a longer word: "en_USA" gives an empty result,
    // "de_DE.UTF-8" gives "DE".
    if (after < locale.size() && std::isalpha(static_cast<unsigned char>(locale[after]))) {
        return {};
    }
    for (char& c : country) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return {};
        }
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return country;
}
