/*
 * Decides whether an open progress file has the expected tables and believable contents, handing
 * back the first objection as text or "" when there is none. strayObject compares each entry of
 * SQLite's own object list with create texts built from the column strings here. badValue then
 * reads the rows: the named values and jewels against maps of row ID to range, the swords by rules
 * of their own, and last the selected sword against the swords found. Run strayObject first,
 * because badValue selects by table name alone and would read a view of that name just as well.
 */
#include "progress/StoreSchema.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "progress/DataManager.h"
#include "progress/ProgressArchive.h"
#include "progress/SqliteHandle.h"
#include "progress/UpgradeRules.h"

namespace StoreSchema {

// Compared character for character with the text SQLite stored, so even a changed space makes
// strayObject refuse files created with the old text.
const char* const kNamedColumns =
    "(ID INT PRIMARY KEY     NOT NULL,NAME           TEXT    NOT NULL,DATA            INT     "
    "NOT NULL );";
const char* const kSwordColumns =
    "(ID INT PRIMARY KEY     NOT NULL,DATA          INT     NOT NULL );";
// Starts with a space because storedText joins it directly to the table name.
const char* const kSettingsColumns = " (TEXT TEXT NOT NULL)";

}  // namespace StoreSchema

namespace {

constexpr int64_t kMostCount = std::numeric_limits<int32_t>::max();

// SQLite keeps a create text without its closing semicolon.
std::string storedText(const std::string& table, std::string columns) {
    // Removes at most one semicolon; the settings columns have none and pass through unchanged.
    if (!columns.empty() && columns.back() == ';') columns.pop_back();
    return "CREATE TABLE " + table + columns;
}

// The tables a file may hold, by name, with their create texts.
std::map<std::string, std::string> allowedTables(bool archive) {
    std::map<std::string, std::string> tables{
        {DataManager::kDataTable, storedText(DataManager::kDataTable, StoreSchema::kNamedColumns)},
        {DataManager::kSwordTable,
         storedText(DataManager::kSwordTable, StoreSchema::kSwordColumns)},
        {DataManager::kJewelTable,
         storedText(DataManager::kJewelTable, StoreSchema::kNamedColumns)},
    };
    // Besides permitting the settings table, this raises the number of tables strayObject requires
    // of an archive from three to four.
    if (archive) {
        tables[ProgressArchive::kSettingsTable] =
            storedText(ProgressArchive::kSettingsTable, StoreSchema::kSettingsColumns);
    }
    return tables;
}

// A NULL reads as "". Ask for a column's type before calling this on it, since SQLite leaves the
// type undefined after a conversion.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The whole number in `column`, or nullopt for text, a fraction, a blob or NULL.
std::optional<int64_t> wholeNumber(sqlite3_stmt* statement, int column) {
    // A column declared INT does not guarantee integers: SQLite turns the text '12' into 12 on
    // storing, but keeps 'abc' or 2.5 as they are. So the type is checked value by value.
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) return std::nullopt;
    return sqlite3_column_int64(statement, column);
}

// Both ends are allowed values.
struct Range {
    int64_t least;
    int64_t most;
};

// What each row of the data table may hold, by row ID; the selected sword
// (row 5) is checked against the sword table instead.
std::map<int64_t, Range> namedValueRanges() {
    constexpr int64_t kLeastWord = std::numeric_limits<int32_t>::min();
    std::map<int64_t, Range> ranges;
    // The coin and its two check words: any 32-bit value (an edited coin resets itself).
    for (const char* key : {DataManager::kCoinKey, DataManager::kCoinCheckFirstKey,
                            DataManager::kCoinCheckSecondKey}) {
        ranges[DataManager::getDataTableId(key)] = {kLeastWord, kMostCount};
    }
    for (const char* key :
         {DataManager::kBestDistanceKey, DataManager::kBoxesKey, DataManager::kKeysKey}) {
        ranges[DataManager::getDataTableId(key)] = {0, kMostCount};
    }
    ranges[DataManager::getDataTableId(DataManager::kSelectedSwordKey)] = {0, kMostCount};
    for (Upgrade upgrade :
         {Upgrade::Armor, Upgrade::Damage, Upgrade::Straight, Upgrade::Shield, Upgrade::Smash,
          Upgrade::GainHp, Upgrade::HorseCarriage, Upgrade::Wind}) {
        // Upgrades with a maximum end there, such as 20 for GainHp and 30 for Wind; the others end
        // at UpgradeRules::kMostLevel.
        ranges[DataManager::getDataTableId(UpgradeRules::levelKey(upgrade))] = {
            0, UpgradeRules::highestLevel(upgrade)};
    }
    // The keys matter as much as the ranges: checkNamedTable requires a row for every key, so
    // adding one here makes files without that row fail.
    return ranges;
}

// Every row of a named table: whole-number IDs, exactly the keys of
// `ranges`, each value whole and within its range. Fills `values`.
std::string checkNamedTable(sqlite3* db, const char* table, const std::string& what,
                            const std::map<int64_t, Range>& ranges,
                            std::map<int64_t, int64_t>* values) {
    SqliteStatement rows = prepareStatement(db, std::string("SELECT ID, DATA FROM ") + table);
    if (!rows) return "the " + what + " cannot be read";
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::optional<int64_t> id = wholeNumber(rows.get(), 0);
        // The order matters: the ID is known to be whole before it is looked up, and known to be
        // in `ranges` before at() below, which would throw otherwise. An ID seen before is refused
        // too.
        if (!id || ranges.count(*id) == 0 || values->count(*id) != 0) {
            return "the " + what + " holds a row " + columnText(rows.get(), 0) +
                   " that is not one of its own";
        }
        const std::optional<int64_t> value = wholeNumber(rows.get(), 1);
        const Range& range = ranges.at(*id);
        if (!value || *value < range.least || *value > range.most) {
            return "the " + what + " holds " + columnText(rows.get(), 1) + " in row " +
                   std::to_string(*id) + ", out of its range " + std::to_string(range.least) +
                   " to " + std::to_string(range.most);
        }
        (*values)[*id] = *value;
    }
    // The loop also ends on a read error, which must not pass for the end of the table.
    if (step != SQLITE_DONE) return "the " + what + " cannot be read";
    // The IDs gathered are distinct keys of `ranges`, so equal sizes mean that none is missing.
    // This needs `values` to be empty at the call.
    if (values->size() != ranges.size()) return "the " + what + " is incomplete";
    return {};
}

// One to 28 swords, each a known number stored as itself.
std::string checkSwords(sqlite3* db, std::set<int64_t>* owned) {
    SqliteStatement rows =
        prepareStatement(db, std::string("SELECT ID, DATA FROM ") + DataManager::kSwordTable);
    if (!rows) return "the sword table is not valid";
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::optional<int64_t> id = wholeNumber(rows.get(), 0);
        const std::optional<int64_t> data = wholeNumber(rows.get(), 1);
        // The insert comes last, so only a sword that passed the other tests enters `owned`, and a
        // repeated ID fails there. A row 3 holding 3 can pass; a row 3 holding 4 cannot.
        if (!id || !data || *id != *data || *id < 0 || *id > ProgressArchive::kMostSwords ||
            *id == ProgressArchive::kUnusedSword || !owned->insert(*id).second) {
            return "the sword table is not valid (a row " + columnText(rows.get(), 0) + ", " +
                   columnText(rows.get(), 1) + ")";
        }
    }
    if (step != SQLITE_DONE || owned->empty()) return "the sword table is not valid";
    return {};
}

}  // namespace

namespace StoreSchema {

std::string strayObject(sqlite3* db, bool archive) {
    const std::map<std::string, std::string> tables = allowedTables(archive);
    SqliteStatement objects =
        prepareStatement(db, "SELECT type, name, tbl_name, sql FROM sqlite_master");
    // SQLite first reads the file when it needs the schema, so a file that is no database can fail
    // here although it opened.
    if (!objects) return "its list of tables cannot be read";
    std::set<std::string> found;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string type = columnText(objects.get(), 0);
        const std::string name = columnText(objects.get(), 1);
        const std::string table = columnText(objects.get(), 2);
        const bool noText = sqlite3_column_type(objects.get(), 3) == SQLITE_NULL;
        const auto allowed = tables.find(table);
        // The match is exact, including case: a table whose text begins "create table" is refused,
        // though SQL sees no difference.
        if (type == "table" && allowed != tables.end() && name == table && !noText &&
            columnText(objects.get(), 3) == allowed->second) {
            found.insert(name);
            continue;
        }
        // The index SQLite makes itself for a primary key of a game table.
        if (type == "index" && allowed != tables.end() && noText &&
            name == "sqlite_autoindex_" + table + "_1") {
            // An index made with CREATE INDEX keeps its text, so a missing text together with this
            // name marks SQLite's own. It is not added to `found`, which counts tables only.
            continue;
        }
        return "it holds the " + type + " \"" + name + "\", which is not one of the game's";
    }
    if (step != SQLITE_DONE) return "its list of tables cannot be read";
    // Names in `found` are all keys of `tables`, so comparing sizes is enough. Outside an archive
    // a missing table passes here, but badValue fails when it cannot read it.
    if (archive && found.size() != tables.size()) return "a table of the game is missing";
    return {};
}

std::string badValue(sqlite3* db) {
    std::map<int64_t, int64_t> named;
    if (std::string why = checkNamedTable(db, DataManager::kDataTable, "table of named values",
                                          namedValueRanges(), &named);
        !why.empty()) {
        return why;
    }
    std::map<int64_t, Range> jewelRanges;
    // Jewel rows are numbered from 1, so a row 0 is refused as unknown.
    for (int kind = 1; kind <= DataManager::kJewelKinds; ++kind)
        jewelRanges[kind] = {0, kMostCount};
    std::map<int64_t, int64_t> jewels;
    if (std::string why =
            checkNamedTable(db, DataManager::kJewelTable, "jewel table", jewelRanges, &jewels);
        !why.empty()) {
        return why;
    }
    std::set<int64_t> owned;
    if (std::string why = checkSwords(db, &owned); !why.empty()) return why;
    // at() cannot throw: the first check passed, so each expected row, this one included, is in
    // `named`.
    const int64_t selected = named.at(DataManager::getDataTableId(DataManager::kSelectedSwordKey));
    // With swords 0 and 3 owned, a selected 2 is within its range yet refused here.
    if (owned.count(selected) == 0) {
        return "the selected sword " + std::to_string(selected) + " is not owned";
    }
    return {};
}

}  // namespace StoreSchema
