#include "crossmarketing/CMAddress.h"

#include <algorithm>

namespace {

bool isAsciiAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isUnreserved(unsigned char c) {
    return isAsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

void appendEncoded(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += '%';
    out += kHex[c >> 4];
    out += kHex[c & 0x0F];
}

}  // namespace

bool CMAddress::isUsableUuid(const std::string& uuid) {
    if (uuid.empty() || uuid.size() > kMaxUuidLength) return false;
    return std::all_of(uuid.begin(), uuid.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return isAsciiAlnum(byte) || byte == '-' || byte == '_';
    });
}

std::string CMAddress::queryValue(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            out += c;
        } else {
            appendEncoded(out, byte);
        }
    }
    return out;
}

std::string CMAddress::segment(const std::string& text) {
    const bool onlyDots =
        !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '.'; });
    if (!onlyDots) return queryValue(text);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) appendEncoded(out, '.');
    return out;
}
