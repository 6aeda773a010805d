#include "progress/ProgressFileCheck.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "progress/SqliteHandle.h"
#include "progress/StoreJournal.h"
#include "progress/StoreSchema.h"

namespace {

// SQLite's integrity answers come in several lines: one line for the message.
ProgressFileVerdict verdict(ProgressFileVerdict::Kind kind, std::string reason) {
    for (char& c : reason) {
        if (c == '\n') c = ' ';
    }
    return ProgressFileVerdict{kind, std::move(reason)};
}

// SQLite's answers that say the file itself is bad, not that it is busy.
bool isDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

ProgressFileVerdict failure(sqlite3* db, int code) {
    return verdict(
        isDamage(code) ? ProgressFileVerdict::Kind::Unusable : ProgressFileVerdict::Kind::Undecided,
        sqlite3_errmsg(db));
}

ProgressFileVerdict quickCheck(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (code != SQLITE_OK) return failure(db, code);
    code = sqlite3_step(statement.get());
    if (code != SQLITE_ROW) return failure(db, code);
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    const std::string answer = first ? first : "";
    if (answer != "ok") return verdict(ProgressFileVerdict::Kind::Unusable, answer);
    return {};
}

// A missing table is made at start; anything but the game's own tables
// (another table, one of the game's with other columns, a trigger, a view,
// an index) is not the game's file, and would change what its statements do.
ProgressFileVerdict checkObjects(sqlite3* db) {
    const std::string stray = StoreSchema::strayObject(db, false);
    if (stray.empty()) return {};
    return verdict(ProgressFileVerdict::Kind::Unusable, stray);
}

}  // namespace

ProgressFileVerdict ProgressFileCheck::check(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(path, ec);
    if (std::filesystem::is_symlink(status)) {
        return verdict(ProgressFileVerdict::Kind::Unwritable,
                       "it is a symbolic link, which the game does not follow");
    }
    if (!std::filesystem::exists(status)) return {};
    if (std::filesystem::is_directory(status)) {
        return verdict(ProgressFileVerdict::Kind::Unwritable, "it is a folder, not a file");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return verdict(ProgressFileVerdict::Kind::Unwritable, "it is not a regular file");
    }
    sqlite3* raw = nullptr;
    // Read-write, so that a journal left by a killed write is rolled back
    // before the file is judged.
    // One call on one thread: the connection takes no locks of its own.
    const int code = sqlite3_open_v2(
        path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
        StoreJournal::fileSystemName());
    SqliteConnection db(raw);
    if (code != SQLITE_OK) return failure(db.get(), code);
    // A file being judged is not written: its log stays as it is on close.
    StoreJournal::keepLogOnClose(db.get());
    StoreJournal::takeFileAlone(db.get());
    // SQLite falls back to reading a file the system will not let it write.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return verdict(ProgressFileVerdict::Kind::Unwritable, "it is read-only");
    }
    sqlite3_busy_timeout(db.get(), kSqliteBusyTimeoutMs);
    ProgressFileVerdict result = quickCheck(db.get());
    if (result.kind != ProgressFileVerdict::Kind::Usable) return result;
    return checkObjects(db.get());
}
