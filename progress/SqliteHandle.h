#pragma once
// Owning handles for the SQLite C objects the data store uses: a connection
// closes itself and a prepared statement finalizes itself when its handle
// goes out of scope, so no early return leaks either of them.

#include <sqlite3.h>

#include <memory>
#include <string>

// Defined in the store's library, so code that only holds a DataManager
// (the simulator, tools) does not link SQLite itself.
struct SqliteConnectionCloser {
    void operator()(sqlite3* db) const;
};

struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};

// How long a connection waits for another one's lock before it gives up.
constexpr int kSqliteBusyTimeoutMs = 1000;

using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

// `sql` prepared on `db`, or a null handle when SQLite refuses it.
SqliteStatement prepareStatement(sqlite3* db, const std::string& sql);
