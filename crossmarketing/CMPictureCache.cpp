/*
 * Maps a picture address to one file in the cache folder and reads, writes or deletes that file.
 * read(), store() and forget() each derive the name afresh through fileNameFor(), so they agree
 * without any shared state. An address without a segment yields an empty name, which means no
 * bytes, a false result or no action respectively. Neither read() nor store() checks the content;
 * that is left to decode().
 */
#include "crossmarketing/CMPictureCache.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

namespace {

// Plain ranges instead of std::isalnum, so the locale has no say and bytes above 127 are refused.
bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Trailing slashes are skipped first: "a/pic.png//" gives "pic.png", while "//" or an empty
// address gives nothing.
std::string lastSegment(const std::string& address) {
    const size_t end = address.find_last_not_of('/');
    if (end == std::string::npos) return {};
    const size_t slash = address.rfind('/', end);
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    return address.substr(begin, end + 1 - begin);
}

// 64-bit FNV-1a: the same text gives the same name on every device.
uint64_t hashOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // Without the unsigned cast, a byte above 127 would sign-extend where char is signed and
        // change the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// ".png" of "pic.png?v=2": 1 to 5 letters or digits after the last dot of
// the segment's path part; empty when there is none.
std::string extensionOf(const std::string& segment) {
    // The query goes first, so a dot in "pic?v=1.2" is not taken for an extension.
    const std::string path = segment.substr(0, segment.find_first_of("?#"));
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos) return {};
    const std::string extension = path.substr(dot + 1);
    if (extension.empty() || extension.size() > 5 ||
        !std::all_of(extension.begin(), extension.end(), isAsciiAlnum)) {
        return {};
    }
    return "." + extension;
}

}  // namespace

bool CMPictureCache::isPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMaxPlainNameLength || !isAsciiAlnum(name.front())) {
        return false;
    }
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return isAsciiAlnum(c) || c == '.' || c == '-' || c == '_'; });
}

std::string CMPictureCache::fileNameFor(const std::string& address) {
    const std::string segment = lastSegment(address);
    if (segment.empty()) return {};
    if (isPlainName(segment)) return segment;
    // Sixteen hex digits, zero-padded, and the terminating NUL.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hashOf(address)));
    return "_" + std::string(hex) + extensionOf(segment);
}

std::string CMPictureCache::folder() {
    return eng::FileUtils::getInstance()->getWritablePath() + kFolder;
}

std::vector<char> CMPictureCache::read(const std::string& address) {
    const std::string name = fileNameFor(address);
    if (name.empty()) return {};
    const std::string path = folder() + name;
    auto* files = eng::FileUtils::getInstance();
    if (!files->isFileExist(path)) return {};
    const std::vector<uint8_t> data = files->getDataFromFile(path);
    return std::vector<char>(data.begin(), data.end());
}

void CMPictureCache::forget(const std::string& address) {
    const std::string name = fileNameFor(address);
    if (!name.empty()) eng::FileUtils::getInstance()->removeFile(folder() + name);
}

bool CMPictureCache::decode(const std::vector<char>& bytes, eng::Image* image) {
    return image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                    kMaxPictureSide);
}

bool CMPictureCache::store(const std::string& address, const std::vector<char>& bytes) {
    const std::string name = fileNameFor(address);
    if (name.empty()) return false;
    auto* files = eng::FileUtils::getInstance();
    if (!files->isDirectoryExist(folder()) && !files->createDirectory(folder())) return false;
    // Written whole or not at all, since read() would return a half-written file as the picture.
    return files->writeBytesAtomically(bytes.data(), bytes.size(), folder() + name);
}
