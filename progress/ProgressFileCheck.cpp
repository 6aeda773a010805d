#include "progress/ProgressFileCheck.h"

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "progress/DataManager.h"
#include "progress/SqliteHandle.h"

namespace {

// Each table of the store with the columns it reads back.
struct TableColumns {
    const char* table;
    const char* columns;
    // A statement that prepares only when the columns are there.
    std::string probe() const { return std::string("select ") + columns + " from " + table; }
};
constexpr TableColumns kTables[] = {
    {DataManager::kDataTable, "ID, NAME, DATA"},
    {DataManager::kSwordTable, "ID, DATA"},
    {DataManager::kJewelTable, "ID, NAME, DATA"},
};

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

bool tableExists(sqlite3* db, const char* table) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, "select 1 from sqlite_master where type = 'table' and name = ?", -1,
                       &raw, nullptr);
    SqliteStatement statement(raw);
    if (!statement) return false;
    sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_STATIC);
    return sqlite3_step(statement.get()) == SQLITE_ROW;
}

// A table that is missing is made at start; one that is there must have
// the columns the store reads.
ProgressFileVerdict checkTables(sqlite3* db) {
    for (const TableColumns& t : kTables) {
        if (!tableExists(db, t.table)) continue;
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v2(db, t.probe().c_str(), -1, &raw, nullptr);
        SqliteStatement statement(raw);
        if (code != SQLITE_OK) {
            return verdict(ProgressFileVerdict::Kind::Unusable,
                           std::string("table ") + t.table + ": " + sqlite3_errmsg(db));
        }
    }
    return {};
}

}  // namespace

ProgressFileVerdict ProgressFileCheck::check(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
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
    const int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteConnection db(raw);
    if (code != SQLITE_OK) return failure(db.get(), code);
    // SQLite falls back to reading a file the system will not let it write.
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        return verdict(ProgressFileVerdict::Kind::Unwritable, "it is read-only");
    }
    sqlite3_busy_timeout(db.get(), kSqliteBusyTimeoutMs);
    ProgressFileVerdict result = quickCheck(db.get());
    if (result.kind != ProgressFileVerdict::Kind::Usable) return result;
    return checkTables(db.get());
}
