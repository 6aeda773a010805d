/*
 * Finds the files that tests read and loads them without throwing for a missing one. Locations
 * come from environment variables, and a failed lookup or read shows as an empty result or a zero
 * size, which the caller has to check.
 */
#include "tests/support/TestData.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // Building a std::string from a null pointer is undefined, so an unset variable becomes an
    // empty string.
    return value != nullptr ? value : "";
}

}  // namespace

std::filesystem::path testDataDir() {
    return environment("CRYPTAL_TEST_DATA");
}

std::vector<std::filesystem::path> jsonSuiteFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(testDataDir() / "json", error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps runs alike.
    std::sort(files.begin(), files.end());
    return files;
}

// Copied through the stream buffer in blocks: a character at a time, the
// sanitizer build took seconds over the 100 MB file of a bad-file test.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) bytes << in.rdbuf();
    return std::move(bytes).str();
}

std::pair<int, int> pngSize(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || !std::equal(kSignature, kSignature + 8, header)) return {0, 0};
    // PNG stores numbers with the high byte first: 0, 0, 1, 64 is 320. Width and height follow the
    // signature and the first chunk's length and type, at 16 and 20.
    const auto word = [&](int at) {
        return int(uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 |
                   uint32_t(header[at + 2]) << 8 | uint32_t(header[at + 3]));
    };
    return {word(16), word(20)};
}

std::string testFontPath() {
    return environment("CRYPTAL_TEST_FONT");
}

}  // namespace testsupport
