#pragma once
// FileUtils: the engine's file access, one process-wide instance.
//
// It knows two kinds of places: the writable directory (settings, the game
// database, caches; set by the program at start-up) and the asset search
// paths (read-only game files, looked up in order). Whole files are read and
// written at once; writes go to a temporary file that is synced and renamed
// over the target, so a crash leaves either the old or the new file, never a
// half-written one.
//
//   auto* fu = eng::FileUtils::getInstance();
//   fu->setWritablePath("run1-data");
//   fu->writeStringToFile("hello", fu->getWritablePath() + "greeting.txt");
//   std::string path = fu->fullPathForFilename("sound/pop.mp3");  // "" when absent

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils* getInstance();

    // The writable directory, always ending in '/'. Created when it is set
    // (or, for the default per-user directory, when first asked for).
    std::string getWritablePath();
    bool setWritablePath(const std::string& dir);

    // Asset lookup: an absolute name is returned as it is; otherwise the first
    // search path that holds the file wins; "" when none does. With no search
    // path set, names are looked up relative to the working directory. Search
    // paths are kept absolute (a relative one counts from the working directory).
    void addSearchPath(const std::string& dir);
    void setSearchPaths(const std::vector<std::string>& dirs);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // Changes whenever the search paths change, so callers that remember
    // resolved names know when to forget them.
    uint64_t getSearchPathsGeneration() const { return searchPathsGeneration_; }
    std::string fullPathForFilename(const std::string& name) const;

    bool isFileExist(const std::string& path) const;  // a regular file
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads; empty when the file is missing or unreadable, or is
    // not a regular file (a folder, a FIFO, a device). Names that are not
    // absolute go through fullPathForFilename.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // A read of the regular file at `path` that says what went wrong: a
    // folder or a device is never read, a FIFO never waited for, and a file
    // larger than `limit` bytes is not read whole.
    struct FileRead {
        enum class Status { Read, Missing, NotAFile, TooLarge, Failed };
        Status status = Status::Missing;
        std::string text;    // the content, when Read
        std::string reason;  // why not, in words, otherwise
        bool ok() const { return status == Status::Read; }
    };
    FileRead readRegularFile(const std::string& path, size_t limit = SIZE_MAX) const;

    // Whole-file writes (temporary file, fsync, rename, fsync of the folder).
    // Without the folder's sync the file on disk is still the old or the new
    // one, whole; the new one's name reaches the disk with the folder's next
    // sync (syncFolderOf) or the system's own writing back.
    enum class FolderSync { Now, Later };
    bool writeStringToFile(const std::string& text, const std::string& path,
                           FolderSync folder = FolderSync::Now) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    bool writeBytesAtomically(const void* bytes, size_t size, const std::string& path,
                              FolderSync folder = FolderSync::Now) const;
    // Syncs the folder that holds `path`: renames in it are on disk after.
    void syncFolderOf(const std::string& path) const;

    // Moves a damaged file out of the way, beside itself, as
    // "NAME.damaged-YYYYMMDD-HHMMSS" (local time; "-2", "-3" ... follow when
    // that name is taken). The new path, or "" when it could not be moved.
    std::string setAside(const std::string& path) const;
    // Removes the temporary files that a killed write of `path` left beside
    // it (never following a link); how many were removed.
    int removeStaleTemporaries(const std::string& path) const;

    bool removeFile(const std::string& path) const;
    bool createDirectory(const std::string& path) const;  // with missing parents

private:
    FileUtils() = default;
    std::string resolveForReading(const std::string& name) const;
    static std::string absoluteSearchPath(const std::string& dir);

    std::string writablePath_;
    std::vector<std::string> searchPaths_;
    uint64_t searchPathsGeneration_ = 0;
};

}  // namespace eng
