/*
 * Opens a progress file on a connection of its own, so a test can look past the store's code at
 * what the file holds. Statements go in through one call, and rows come back as text through
 * another. The whole-store snapshot is built on those text rows, with IDs and numbers parsed back
 * to int.
 */
#pragma once
// RawDatabase: a progress file read and changed with raw SQL, beside the
// store, to compare whole stores (snapshot) and to damage them on purpose.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "progress/SqliteHandle.h"

// Every row of the three tables, read with raw SQL, to compare whole stores.
struct StoreSnapshot {
    // Keyed by ID, so of two rows with one ID only the last read stays; swords is a list and keeps
    // duplicates.
    std::map<int, std::pair<std::string, int>> data;
    std::vector<std::pair<int, int>> swords;
    std::map<int, std::pair<std::string, int>> jewels;
    bool operator==(const StoreSnapshot&) const = default;
};

class RawDatabase {
public:
    explicit RawDatabase(const std::string& path) {
        sqlite3* raw = nullptr;
        // SQLite normally hands back a handle even when opening fails, and it too needs closing,
        // so db_ takes it either way.
        sqlite3_open(path.c_str(), &raw);
        db_.reset(raw);
    }

    void exec(const std::string& sql) {
        char* message = nullptr;
        int rc = sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message);
        // A failed ASSERT leaves only this function; the calling test runs on.
        ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
    }
    std::vector<std::vector<std::string>> rows(const std::string& sql) {
        std::vector<std::vector<std::string>> result;
        sqlite3_stmt* raw = nullptr;
        // EXPECT, because ASSERT cannot be used in a function that returns a value; a failed
        // prepare leaves a null statement and gives no rows.
        EXPECT_EQ(sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr), SQLITE_OK) << sql;
        const SqliteStatement statement(raw);
        while (statement && sqlite3_step(statement.get()) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
                const unsigned char* text = sqlite3_column_text(statement.get(), i);
                // SQL NULL comes as a null pointer, which std::string must not be given, so it
                // reads as an empty string.
                row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
            result.push_back(row);
        }
        return result;
    }
    StoreSnapshot snapshot() {
        StoreSnapshot s;
        for (auto& r : rows("select ID, NAME, DATA from CVSAFDFE order by ID")) {
            s.data[std::stoi(r[0])] = {r[1], std::stoi(r[2])};
        }
        for (auto& r : rows("select ID, DATA from CVVDVDVD")) {
            s.swords.emplace_back(std::stoi(r[0]), std::stoi(r[1]));
        }
        for (auto& r : rows("select ID, NAME, DATA from CVRJTH order by ID")) {
            s.jewels[std::stoi(r[0])] = {r[1], std::stoi(r[2])};
        }
        return s;
    }

private:
    SqliteConnection db_;
};
