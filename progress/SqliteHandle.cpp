/*
 * Releases SQLite connections and statements for their owning handles, and compiles SQL text into
 * an owned statement.
 */
#include "progress/SqliteHandle.h"

void SqliteConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqliteStatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement prepareStatement(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        // Null after a failed prepare, which finalize accepts.
        sqlite3_finalize(raw);
        return nullptr;
    }
    return SqliteStatement(raw);
}
