// The picture cache's file names for any address: empty, a plain name, or
// "_" + sixteen hex digits + a short extension; never a path, never a name
// that leaves the cache folder, and the same address always gives the same.

#include <cctype>
#include <string>

#include "crossmarketing/CMPictureCache.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool isHashedName(const std::string& name) {
    if (name.size() < 17 || name[0] != '_') return false;
    for (size_t i = 1; i < 17; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    const std::string extension = name.substr(17);
    if (extension.empty()) return true;
    if (extension[0] != '.' || extension.size() < 2 || extension.size() > 6) return false;
    for (size_t i = 1; i < extension.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(extension[i]))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string address(fuzz::text(data, size));
    const std::string name = CMPictureCache::fileNameFor(address);
    fuzz::require(name == CMPictureCache::fileNameFor(address), "the name is stable");
    if (name.empty()) return 0;
    fuzz::require(CMPictureCache::isPlainName(name) || isHashedName(name),
                  "a plain name or a hashed one");
    fuzz::require(name.find('/') == std::string::npos, "no folder in the name");
    fuzz::require(name != "." && name != "..", "not a name of the folder itself");
    fuzz::require(name.size() <= CMPictureCache::kMaxPlainNameLength, "a name of bounded length");
    return 0;
}
