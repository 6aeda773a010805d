#include "progress/StoreJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "progress/SqliteHandle.h"

namespace StoreJournal {

namespace {

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The text of the first column of the first row of `sql`, "" when none.
std::string firstText(sqlite3* db, const char* sql) {
    SqliteStatement statement = prepareStatement(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return {};
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// --- the store's file system ---------------------------------------------------------
//
// SQLite syncs the folder of a log at the first sync of every connection
// that opened it allowed to create it, which is every connection: with one
// connection per operation, two syncs a commit instead of one. The folder
// needs one sync after the log's name appears in it; so a log that exists
// is opened without the right to create it once this process has synced
// its folder. Everything else is the system's own file system.

sqlite3_vfs* g_system = nullptr;
sqlite3_vfs g_store{};
std::mutex g_syncedMutex;
// The logs whose folder this process synced, each with the file it was then
// (a log removed and made again is a new name in the folder).
std::map<std::string, ino_t> g_syncedLogs;

bool syncFolderOf(const std::string& file) {
    std::string folder = std::filesystem::path(file).parent_path().string();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// True when `log` exists and its name in its folder is on disk.
bool logNameIsOnDisk(const std::string& log) {
    struct stat file {};
    if (::stat(log.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
    const std::lock_guard<std::mutex> lock(g_syncedMutex);
    const auto synced = g_syncedLogs.find(log);
    if (synced != g_syncedLogs.end() && synced->second == file.st_ino) return true;
    if (!syncFolderOf(log)) return false;
    g_syncedLogs[log] = file.st_ino;
    return true;
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    if ((flags & SQLITE_OPEN_WAL) != 0 && name != nullptr && logNameIsOnDisk(name)) {
        const int opened =
            g_system->xOpen(g_system, name, file, flags & ~SQLITE_OPEN_CREATE, outFlags);
        if (opened == SQLITE_OK) return opened;  // else it was removed meanwhile
    }
    return g_system->xOpen(g_system, name, file, flags, outFlags);
}

// After a commit: a log of kCheckpointPages pages or more is copied into the
// file and emptied. Emptied, not only copied (SQLite's own checkpoint):
// what was copied is known only to the connection that copied it, and the
// next one, rebuilding the index from the log, would copy it all again.
// Only copied when the file is shared: the index file, which another
// connection keeps, remembers it; and emptying would wait for its readers.
int checkpointWhenLong(void* alone, sqlite3* db, const char* name, int pages) {
    if (pages >= kCheckpointPages) {
        const int mode = alone ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
        sqlite3_wal_checkpoint_v2(db, name, mode, nullptr, nullptr);
    }
    return SQLITE_OK;
}

// Bytes 18 and 19 of a database's header: 1 for the rollback journal, 2 for
// the log (SQLite writes 2 before the first page of a log); 0 when the file
// has no header.
int headerMode(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    if (in.gcount() != std::streamsize(sizeof header) || header[18] != header[19]) return 0;
    return header[18];
}

}  // namespace

bool takeFileAlone(sqlite3* db) {
    sqlite3_busy_timeout(db, 0);
    const bool alone =
        run(db, "PRAGMA locking_mode=EXCLUSIVE; SELECT count(*) FROM sqlite_schema;");
    if (!alone) run(db, "PRAGMA locking_mode=NORMAL;");
    sqlite3_busy_timeout(db, kSqliteBusyTimeoutMs);
    return alone;
}

const char* fileSystemName() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        // SQLite counts every allocation under a global mutex unless told not
        // to, before its first use; nothing here reads those counts. (When
        // SQLite is in use already the call is refused and changes nothing.)
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        g_system = sqlite3_vfs_find(nullptr);
        g_store = *g_system;  // the same methods and data, one changed
        g_store.zName = "cryptal-store";
        g_store.pNext = nullptr;
        g_store.xOpen = openFile;
        sqlite3_vfs_register(&g_store, 0);
    });
    return g_store.zName;
}

void useLog(sqlite3* db) {
    keepLogOnClose(db);
    static int aloneMark = 0;
    void* alone = takeFileAlone(db) ? &aloneMark : nullptr;
    // The mode is a no-op on a file in it already: only the first connection changes it.
    run(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;");
    sqlite3_wal_hook(db, checkpointWhenLong, alone);
}

bool usesLog(sqlite3* db) {
    return firstText(db, "PRAGMA journal_mode") == "wal";
}

void keepLogOnClose(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

bool useRollbackJournal(sqlite3* db) {
    // The mode is read with the schema: a copy whose first page came from a
    // file in the log's mode is seen in that mode here, and leaves it.
    return firstText(db, "PRAGMA journal_mode=DELETE") == "delete";
}

bool foldLogIntoFile(const std::string& path) {
    std::error_code ignored;
    const auto status = std::filesystem::symlink_status(path, ignored);
    // A file in the rollback journal's mode (or none) has no log to fold.
    if (!std::filesystem::is_regular_file(status) || headerMode(path) != 2) return true;
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(
        path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, fileSystemName());
    SqliteConnection db(raw);
    if (opened != SQLITE_OK) return false;
    takeFileAlone(db.get());
    // The last connection to close then removes the emptied log.
    return run(db.get(), "PRAGMA wal_checkpoint(TRUNCATE);");
}

void removeSideFiles(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : kSideSuffixes) std::filesystem::remove(path + suffix, ignored);
}

bool hasStrayLog(const std::string& path) {
    std::error_code ignored;
    const uintmax_t log = std::filesystem::file_size(path + kLogSuffix, ignored);
    return !ignored && log > 0 && headerMode(path) == 1;
}

}  // namespace StoreJournal
