#pragma once
// ServiceAddress: where the maker's two web services are. Each service has
// a live and a development base address (settings of the build; see
// ServiceAddresses.cmake); a client appends its own paths ("/v3/l/...",
// "/v3/privacyPolicy/"). One override, set at start-up (the desktop's
// --services URL), replaces the base of both services in both states, so
// tests and testers can point the whole game at a local server. Text put
// into a query goes through queryValue.
//
// Bases never end in '/'. Main thread only.

#include <string>

enum class WebService { CrossMarketing, Privacy };

class ServiceAddress {
public:
    // The base the service's requests go to now.
    static std::string getBase(WebService service, bool development);
    // The build's base, whatever the override.
    static std::string getBuiltInBase(WebService service, bool development);

    // Replaces every base with `base` (a final '/' is dropped); empty
    // restores the build's bases. False, changing nothing, when `base` is
    // not a plain http or https address (see isUsableBase).
    static bool setOverride(const std::string& base);
    static const std::string& getOverride();

    // An http:// or https:// address with a host, made only of printable
    // ASCII without spaces, and without a query ('?') or fragment ('#'), so
    // that the paths and queries the clients append mean what they say.
    static bool isUsableBase(const std::string& base);

    // Text from outside (a country code, an identifier) as one query value:
    // every byte but a letter, a digit or one of "-._~" becomes %XX, so it
    // can neither end its part nor add another.
    static std::string queryValue(const std::string& text);
};
