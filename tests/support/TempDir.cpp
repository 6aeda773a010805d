/*
 * Creates a uniquely named directory through mkdtemp(), which fills in the X's of a writable
 * buffer, and deletes the whole tree on destruction. If creation fails, path_ stays empty and the
 * destructor removes nothing.
 */
#include "tests/support/TempDir.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace testsupport {

TempDir::TempDir() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "cryptal-test-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) path_ = std::string(buffer.data()) + "/";
}

TempDir::~TempDir() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace testsupport
