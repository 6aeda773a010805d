#pragma once
// CMAddress: the rules that keep text from outside from changing what a
// cross-promotion address says. The service's uuid goes into every address
// after the install, so only plain ones are used; every other piece of text
// (the device's country and identifier, the referrer, a campaign's type) is
// percent-encoded, so it can neither add nor break a path segment or a
// query part (a query value goes through ServiceAddress::queryValue). No
// state; static operations only.

#include <cstddef>
#include <string>

class CMAddress {
public:
    static constexpr size_t kMaxUuidLength = 64;

    // 1 to 64 letters, digits, '-' and '_' (a UUID's text is 36 of them).
    static bool isUsableUuid(const std::string& uuid);

    // The text as one path segment: every byte other than a letter, a digit
    // or one of "-._~" becomes %XX, and a segment of dots only ("." or "..")
    // has its dots encoded too, so it never names a parent folder.
    static std::string segment(const std::string& text);
};
