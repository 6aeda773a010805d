#pragma once
// CMPictureCache: the promotion pictures kept on disk, so a picture is
// downloaded once per installation. Files live in their own folder of the
// writable directory and never expire.
//
// A picture's file is named after the last non-empty "/" segment of its
// address, so the same file name is one picture even from another address.
// Only plain names are used as they are (letters, digits, '.', '-' and '_',
// starting with a letter or digit, at most 100 bytes); any other name (a
// query string, a percent sign, "..", a NUL byte, a very long name) becomes
// "_" + a hash of the whole address + its extension, a stable name that
// cannot leave the folder and that no plain name can equal. No state;
// static operations only.
//
// A picture whose header announces a side longer than kMaxPictureSide is no
// picture here, downloaded or cached: it is refused before it is decoded.

#include <cstddef>
#include <string>
#include <vector>

namespace eng {
class Image;
}  // namespace eng

class CMPictureCache {
public:
    static constexpr const char* kFolder = "crossmarketing_cache/";
    static constexpr size_t kMaxPlainNameLength = 100;
    // Well above the largest promotion picture (1000 x 1500); 4096 x 4096
    // decodes to 64 MB.
    static constexpr int kMaxPictureSide = 4096;

    // The file name for a picture address; empty when it has no segment.
    static std::string fileNameFor(const std::string& address);
    static bool isPlainName(const std::string& name);
    // The cache folder (in the writable directory, ending in '/').
    static std::string folder();

    // The cached bytes of the address's picture; empty when there are none.
    static std::vector<char> read(const std::string& address);
    // Removes the address's cached file (one that is no picture), so the
    // picture is downloaded again.
    static void forget(const std::string& address);
    // Decodes a picture's bytes, refusing one larger than kMaxPictureSide.
    static bool decode(const std::vector<char>& bytes, eng::Image* image);
    // Keeps the bytes (a picture the caller has decoded) for the address.
    static bool store(const std::string& address, const std::vector<char>& bytes);
};
