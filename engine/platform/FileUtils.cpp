/*
 * Resolves names against a directory list and reads or writes whole files through direct system
 * calls. Reads by name are turned into a path first and then go through readRegularFile, while the
 * string and byte-vector writers both end in writeBytesAtomically, which builds a temporary file
 * beside the target and renames it into place. The shared instance holds just the writable
 * directory, the search paths and a counter raised when those paths change. Folder syncing is a
 * separate step, so a caller can put it off over several writes.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace eng {

namespace fs = std::filesystem;

namespace {

// An empty string comes back as "/", the root, so callers that may hold an empty directory test
// for that first.
std::string withTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// The per-user data directory used when the program sets none.
std::string defaultWritablePath() {
    // A variable that is set but empty counts as unset. With only HOME=/home/u the result is
    // "/home/u/.local/share/cryptal/".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return withTrailingSlash(xdg) + "cryptal/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return withTrailingSlash(home) + ".local/share/cryptal/";
    }
    return withTrailingSlash(fs::temp_directory_path().string()) + "cryptal/";
}

// write may take fewer bytes than offered: with 10 bytes and a return of 4, the pointer moves by 4
// and the loop offers the remaining 6.
bool writeAll(int fd, const void* bytes, size_t size) {
    const auto* p = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename is an entry in the folder, so it is the folder that needs the fsync. A bare name such
// as "a.txt" has no parent part and means the working directory. Failures are not reported.
void syncDirectoryOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Temporary files beside a target are named "TARGET.tmp.XXXXXX".
constexpr const char* kTemporaryInfix = ".tmp.";

// Creates a new temporary file beside the target, exclusively and without
// following a link planted at its name (mkostemp): no other file is ever
// opened through it. Its name goes to `name`; -1 on failure.
int createTemporaryFor(const std::string& path, std::string& name) {
    std::string pattern = path + kTemporaryInfix + "XXXXXX";
    // mkostemp fills in the X's inside the string itself and creates the file with mode 0600,
    // hence the fchmod after it.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    ::fchmod(fd, 0644);
    name = pattern;
    return fd;
}

// Local time to the second, so two calls within one second give the same stamp; setAside adds a
// number for that case.
std::string dateStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::getWritablePath() {
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        createDirectory(writablePath_);
    }
    return writablePath_;
}

// The path is stored even when the directory cannot be made; the return value tells. From
// "/games", "run1-data" becomes "/games/run1-data/".
bool FileUtils::setWritablePath(const std::string& dir) {
    if (dir.empty()) return false;
    std::string absolute = fs::absolute(fs::path(dir)).lexically_normal().string();
    writablePath_ = withTrailingSlash(absolute);
    return createDirectory(writablePath_);
}

// Search paths are kept absolute, so a name they resolve is a complete path:
// looking it up again (as the audio device does with what the sound manager
// found) gives the same file, not the search path in front of it a second time.
std::string FileUtils::absoluteSearchPath(const std::string& dir) {
    // An empty entry stays empty, which fullPathForFilename takes as the bare name, relative to
    // the working directory.
    if (dir.empty()) return dir;
    std::error_code ec;
    const fs::path absolute = fs::absolute(fs::path(dir), ec);
    return ec ? dir : absolute.lexically_normal().string();
}

void FileUtils::addSearchPath(const std::string& dir) {
    searchPaths_.push_back(absoluteSearchPath(dir));
    ++searchPathsGeneration_;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    searchPaths_.clear();
    for (const std::string& dir : dirs) searchPaths_.push_back(absoluteSearchPath(dir));
    ++searchPathsGeneration_;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    // Returned without a check that the file exists; only relative names are tested on disk.
    if (name.front() == '/') return name;
    if (searchPaths_.empty()) return isFileExist(name) ? name : "";
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir.empty() ? name : withTrailingSlash(dir) + name;
        if (isFileExist(candidate)) return candidate;
    }
    return "";
}

// A link to a regular file counts, since the status call follows links. The error_code form turns
// a failed lookup into false instead of an exception.
bool FileUtils::isFileExist(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

std::string FileUtils::resolveForReading(const std::string& name) const {
    if (!name.empty() && name.front() == '/') return name;
    return fullPathForFilename(name);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string text = getStringFromFile(name);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// An empty file and a failed read look the same here; readRegularFile tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string path = resolveForReading(name);
    if (path.empty()) return "";
    FileRead read = readRegularFile(path);
    // Without the move, the conditional expression would copy the whole text.
    return read.ok() ? std::move(read.text) : std::string();
}

// Plain system calls: a stream opened on a folder throws at its first read,
// and one opened on a FIFO waits in open for a writer.
FileUtils::FileRead FileUtils::readRegularFile(const std::string& path, size_t limit) const {
    using Status = FileRead::Status;
    FileRead read;
    // O_NONBLOCK lets the open of a FIFO return without a writer, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. The type is then checked on the descriptor, so the file
    // tested is the file read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        read.status = errno == ENOENT ? Status::Missing : Status::Failed;
        read.reason = std::strerror(errno);
        return read;
    }
    // Zeroed so that a failed fstat still leaves a defined mode for the reason below.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        read.status = Status::NotAFile;
        read.reason = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return read;
    }
    // Refuses a large file before any of it is read. The limit itself is allowed: with a limit of
    // 10, 10 bytes pass and 11 do not.
    if (static_cast<uint64_t>(info.st_size) > limit) {
        ::close(fd);
        read.status = Status::TooLarge;
        read.reason = "it is larger than " + std::to_string(limit) + " bytes";
        return read;
    }
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            read.status = Status::Failed;
            read.reason = std::strerror(errno);
            break;
        }
        if (n == 0) {
            read.status = Status::Read;
            break;
        }
        read.text.append(block, static_cast<size_t>(n));
        if (read.text.size() > limit) {  // it grew while it was read
            read.status = Status::TooLarge;
            read.reason = "it is larger than " + std::to_string(limit) + " bytes";
            break;
        }
    }
    ::close(fd);
    // A read that broke off leaves no partial text behind its failure status.
    if (!read.ok()) read.text.clear();
    return read;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path,
                                  FolderSync folder) const {
    return writeBytesAtomically(text.data(), text.size(), path, folder);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeBytesAtomically(data.data(), data.size(), path);
}

bool FileUtils::writeBytesAtomically(const void* bytes, size_t size, const std::string& path,
                                     FolderSync folder) const {
    if (path.empty()) return false;
    std::string tmp;
    const int fd = createTemporaryFor(path, tmp);
    if (fd < 0) return false;
    // The data must be on disk before the rename; otherwise a crash could leave the new name on
    // incomplete content.
    bool ok = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
    // close stands on the left so that it runs even after a failed write, and its own error also
    // counts.
    ok = (::close(fd) == 0) && ok;
    // Replaces the target in one step, which needs both names on the same file system; the
    // temporary lies in the target's folder for that. If the target is a link, the link itself is
    // replaced.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (folder == FolderSync::Now) syncDirectoryOf(path);
    return true;
}

void FileUtils::syncFolderOf(const std::string& path) const {
    syncDirectoryOf(path);
}

std::string FileUtils::setAside(const std::string& path) const {
    const std::string base = path + ".damaged-" + dateStamp();
    std::string target = base;
    std::error_code ec;
    // symlink_status makes a dangling link count as a taken name. With the base name and "-2"
    // taken, the file moves to "-3".
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (std::rename(path.c_str(), target.c_str()) != 0) return "";
    syncDirectoryOf(path);
    return target;
}

// For "/d/save.db" the prefix is "save.db.tmp.", so "save.db.tmp.a1B2c3" goes and "save.db2"
// stays. A write of the same path still in progress has a matching temporary too, so call this
// only when none is running.
int FileUtils::removeStaleTemporaries(const std::string& path) const {
    const fs::path target(path);
    const std::string prefix = target.filename().string() + kTemporaryInfix;
    std::error_code ec;
    fs::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec);
    int removed = 0;
    // An error, such as a missing folder, ends the loop, and the count so far is returned.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // symlink_status: a link is removed itself, never what it points to.
        if (name.rfind(prefix, 0) != 0 || fs::is_directory(it->symlink_status())) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

// False also when there was nothing to remove. An empty directory is removed as well.
bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    return fs::remove(path, ec);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a directory that already exists, so the outcome is
    // judged by looking at the path.
    return isDirectoryExist(path);
}

}  // namespace eng
