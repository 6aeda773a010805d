/*
 * Tests bytes against fixed ASCII ranges, so the C locale has no say, and leaves percent-encoding
 * to ServiceAddress except for segments made only of dots.
 */
#include "crossmarketing/CMAddress.h"

#include <algorithm>

#include "services/ServiceAddress.h"

namespace {

bool isAsciiAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool CMAddress::isUsableUuid(const std::string& uuid) {
    if (uuid.empty() || uuid.size() > kMaxUuidLength) return false;
    return std::all_of(uuid.begin(), uuid.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return isAsciiAlnum(byte) || byte == '-' || byte == '_';
    });
}

std::string CMAddress::segment(const std::string& text) {
    // all_of is true for an empty text, so that case is excluded and goes to queryValue.
    const bool onlyDots =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '.'; });
    if (!onlyDots) return ServiceAddress::queryValue(text);
    std::string out;
    // ".." becomes "%2E%2E".
    for (size_t i = 0; i < text.size(); ++i) out += "%2E";
    return out;
}
