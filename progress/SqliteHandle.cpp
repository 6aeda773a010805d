/*
 * Forwards each deleter call to SQLite's matching release function, ignoring the result code.
 */
#include "progress/SqliteHandle.h"

void SqliteConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqliteStatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}
