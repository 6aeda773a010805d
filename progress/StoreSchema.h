#pragma once
// StoreSchema: the store's three tables as the file format fixes them, and
// the checks a progress file from outside passes before the game trusts it.
//
// A file holds only the game's own objects: the three tables with their
// exact create texts (and the index SQLite keeps for each primary key);
// an archive also holds its settings table. Anything else (a trigger, a
// view, an index, another table) could run or stand in for the game's
// statements later, so a file that holds one is never used. The values are
// whole numbers within what the game reaches or holds: counts 0 to 2^31-1,
// levels within their range, the row IDs exactly the format's, and a
// selected sword that exists and is owned.
//
// Both checks read through an open connection and return "" when the file
// passes, otherwise why not, in words for the player.

#include <sqlite3.h>

#include <string>

namespace StoreSchema {

// The columns after the table name, as the store creates them.
extern const char* const kNamedColumns;  // data and jewel tables: ID, NAME, DATA
extern const char* const kSwordColumns;  // sword table: ID, DATA
// The archive's settings table after its name, as an export creates it.
extern const char* const kSettingsColumns;

// `archive`: the settings table of an export is allowed too (and then the
// three tables must all be there). Otherwise any of the three may be missing
// (a first start that was cut short).
std::string strayObject(sqlite3* db, bool archive);

// The rows and values of the three tables (each must be there).
std::string badValue(sqlite3* db);

}  // namespace StoreSchema
