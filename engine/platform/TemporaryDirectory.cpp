/*
 * Makes a uniquely named folder with mkdtemp() and deletes it on destruction; when no folder can
 * be made, path_ stays empty.
 */
#include "engine/platform/TemporaryDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace eng {

namespace {

std::filesystem::path systemTemporaryFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path() : base;
}

}  // namespace

TemporaryDirectory::TemporaryDirectory(const std::string& prefix)
    : TemporaryDirectory(prefix, systemTemporaryFolder().string()) {}

TemporaryDirectory::TemporaryDirectory(const std::string& prefix, const std::string& parent) {
    if (parent.empty()) return;
    const std::string pattern = (std::filesystem::path(parent) / (prefix + "XXXXXX")).string();
    // mkdtemp() writes the chosen name over the six X's, so it needs a writable, null-terminated
    // copy of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) != nullptr) path_ = std::string(name.data()) + "/";
}

TemporaryDirectory::~TemporaryDirectory() {
    // No folder was made, so there is nothing to remove.
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace eng
