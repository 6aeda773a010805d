#include "progress/ProgressBackup.h"

#include <sqlite3.h>

#include <filesystem>

#include "progress/SqliteHandle.h"
#include "progress/StoreJournal.h"

namespace {

SqliteConnection open(const std::string& path, int flags, std::string* error) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    SqliteConnection db(raw);
    if (result != SQLITE_OK) {
        // Without a handle, as when memory runs out, only the result code can be put into words.
        if (error) *error = path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result));
        return nullptr;
    }
    return db;
}

// Every page of `source` over `destination`, in one transaction of the destination.
bool copyPages(sqlite3* source, const std::string& from, sqlite3* destination,
               const std::string& to, std::string* error) {
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (backup == nullptr) {
        if (error) *error = to + ": " + sqlite3_errmsg(destination);
        return false;
    }
    const int stepped = sqlite3_backup_step(backup, -1);  // every page at once
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        if (error) {
            *error = (stepped != SQLITE_DONE && stepped != SQLITE_OK ? from : to) + ": " +
                     sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished);
        }
        return false;
    }
    return true;
}

bool refuseRollbackMode(const std::string& to, std::string* error) {
    if (error) *error = to + ": cannot be put in the rollback journal's mode";
    return false;
}

}  // namespace

bool ProgressBackup::copyDatabase(const std::string& from, const std::string& to,
                                  std::string* error) {
    SqliteConnection source = open(from, SQLITE_OPEN_READONLY, error);
    if (!source) return false;
    // A log beside the destination belongs to what the copy replaces (its
    // own rollback journal, from a copy cut short, stays: it undoes that copy).
    std::error_code ignored;
    std::filesystem::remove(to + StoreJournal::kLogSuffix, ignored);
    std::filesystem::remove(to + StoreJournal::kLogIndexSuffix, ignored);
    // A link planted at the destination is not followed.
    SqliteConnection destination =
        open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, error);
    if (!destination || !copyPages(source.get(), from, destination.get(), to, error)) return false;
    // The first page came from the source, with its journal mode: a copy of
    // a store in the log's mode would want a log it does not have.
    if (!StoreJournal::useRollbackJournal(destination.get())) return refuseRollbackMode(to, error);
    return true;
}

bool ProgressBackup::replaceStore(const std::string& from, const std::string& store,
                                  std::string* error) {
    SqliteConnection source = open(from, SQLITE_OPEN_READONLY, error);
    if (!source) return false;
    SqliteConnection destination =
        open(store, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, error);
    if (!destination) return false;
    sqlite3_busy_timeout(destination.get(), kSqliteBusyTimeoutMs);
    // The log copied into the file first, and gone: the copy then replaces
    // the file whatever its page size, under the rollback journal, and the
    // store's next connection takes up the log again.
    if (!StoreJournal::useRollbackJournal(destination.get())) {
        return refuseRollbackMode(store, error);
    }
    return copyPages(source.get(), from, destination.get(), store, error);
}

// "GameData.sqlite" with layout 1 gives "GameData.sqlite.layout1.bak".
std::string ProgressBackup::layoutCopyPath(const std::string& databasePath, int oldLayout) {
    return databasePath + ".layout" + std::to_string(oldLayout) + ".bak";
}

bool ProgressBackup::keepBeforeLayoutChange(const std::string& databasePath, int oldLayout,
                                            std::string* error) {
    const std::string copy = layoutCopyPath(databasePath, oldLayout);
    std::error_code ignored;
    if (std::filesystem::exists(copy, ignored)) return true;
    if (copyDatabase(databasePath, copy, error)) return true;
    // A leftover would pass the exists test on the next call and count as the kept copy.
    std::filesystem::remove(copy, ignored);  // no half copy stays behind
    return false;
}
