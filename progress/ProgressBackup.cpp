#include "progress/ProgressBackup.h"

#include <sqlite3.h>

#include <filesystem>

#include "progress/SqliteHandle.h"

namespace {

SqliteConnection open(const std::string& path, int flags, std::string* error) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    SqliteConnection db(raw);
    if (result != SQLITE_OK) {
        if (error) *error = path + ": " + (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result));
        return nullptr;
    }
    return db;
}

}  // namespace

bool ProgressBackup::copyDatabase(const std::string& from, const std::string& to,
                                  std::string* error) {
    SqliteConnection source = open(from, SQLITE_OPEN_READONLY, error);
    if (!source) return false;
    // A link planted at the destination is not followed.
    SqliteConnection destination =
        open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, error);
    if (!destination) return false;
    sqlite3_backup* backup = sqlite3_backup_init(destination.get(), "main", source.get(), "main");
    if (backup == nullptr) {
        if (error) *error = to + ": " + sqlite3_errmsg(destination.get());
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

std::string ProgressBackup::layoutCopyPath(const std::string& databasePath, int oldLayout) {
    return databasePath + ".layout" + std::to_string(oldLayout) + ".bak";
}

bool ProgressBackup::keepBeforeLayoutChange(const std::string& databasePath, int oldLayout,
                                            std::string* error) {
    const std::string copy = layoutCopyPath(databasePath, oldLayout);
    std::error_code ignored;
    if (std::filesystem::exists(copy, ignored)) return true;
    if (copyDatabase(databasePath, copy, error)) return true;
    std::filesystem::remove(copy, ignored);  // no half copy stays behind
    return false;
}
