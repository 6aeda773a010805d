#include "tests/support/TestData.h"

#include <cstdlib>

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

std::string testFontPath() {
    return environment("CRYPTAL_TEST_FONT");
}

}  // namespace testsupport
