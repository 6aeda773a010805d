/*
 * Reads the identifier from its file and accepts it only if it has the form of a UUID. Otherwise a
 * new random one is made, written to the same file and returned.
 */
#include "bridge/desktop/DesktopDeviceId.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "engine/platform/FileUtils.h"

std::string DesktopDeviceId::get() {
    auto* files = eng::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kFileName;
    std::string stored = files->getStringFromFile(path);
    // The whole text must match, so even a trailing newline makes the stored identifier count as
    // invalid and be replaced.
    if (isUuid(stored)) {
        return stored;
    }
    stored = makeRandomUuid();
    files->writeStringToFile(stored, path);
    return stored;
}

bool DesktopDeviceId::isUuid(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // Dashes at these positions split the text into groups of 8, 4, 4, 4 and 12. Hex digits of
        // either case pass, and the version digit is not checked.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // std::isxdigit is undefined for negative values, which a plain char may hold.
        const auto c = static_cast<unsigned char>(text[i]);
        if (dash ? c != '-' : !std::isxdigit(c)) {
            return false;
        }
    }
    return true;
}

std::string DesktopDeviceId::makeRandomUuid() {
    std::random_device source;
    // The distribution is not defined for character types, so an int is drawn and then narrowed.
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes) {
        b = static_cast<unsigned char>(byte(source));
    }
    // Only the top bits are fixed and the rest stay random: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in byte 8.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 dashes and the terminator.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}
