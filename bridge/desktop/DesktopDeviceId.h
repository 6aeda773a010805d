#pragma once
// DesktopDeviceId: the per-install device identifier of a desktop without
// a phone's: a random UUID (version 4 text form) made on first use and kept
// in the writable directory, so it stays the same from start to start.

#include <cstddef>
#include <string>

class DesktopDeviceId {
public:
    static constexpr const char* kFileName = "device_id.txt";
    static constexpr size_t kMostBytes = 4096;  // a longer file is not read

    // The stored identifier; a new one is made and stored when there is none
    // or the file does not hold a UUID (that file kept beside, dated).
    static std::string get();
    static bool isUuid(const std::string& text);
    static std::string makeRandomUuid();
};
