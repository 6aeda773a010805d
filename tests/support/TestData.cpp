#include "tests/support/TestData.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::filesystem::path testDataDir() {
    return environment("CRYPTAL_TEST_DATA");
}

std::vector<std::filesystem::path> jsonSuiteFiles() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(testDataDir() / "json", error)) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string testFontPath() {
    return environment("CRYPTAL_TEST_FONT");
}

}  // namespace testsupport
