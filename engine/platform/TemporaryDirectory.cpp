/*
 * Creates the directory with mkdtemp; after any failure path_ stays empty and the destructor
 * removes nothing.
 */
#include "engine/platform/TemporaryDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace eng {

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return;
    const std::string pattern = (base / (prefix + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable, zero-terminated buffer.
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr) path_ = std::string(name.data()) + "/";
}

TemporaryDirectory::~TemporaryDirectory() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code overload reports failures without throwing from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace eng
