#include "progress/ProgressArchive.h"

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "progress/DataManager.h"
#include "progress/ProgressBackup.h"
#include "progress/ProgressStaging.h"
#include "progress/SqliteHandle.h"
#include "progress/StoreJournal.h"
#include "progress/StoreSchema.h"

namespace {

namespace fs = std::filesystem;

// SQLite usually hands back a handle even when opening fails, and that handle must be closed too,
// so it is wrapped before the result is looked at.
SqliteConnection openDatabase(const std::string& path, int flags) {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    SqliteConnection db(raw);
    return result == SQLITE_OK ? std::move(db) : nullptr;
}

// The first column of the first row of `sql` as text; nullopt when the
// statement fails (a missing table, a file that is no database).
std::optional<std::string> firstText(sqlite3* db, const std::string& sql) {
    SqliteStatement statement = prepareStatement(db, sql);
    if (!statement) return std::nullopt;
    const int step = sqlite3_step(statement.get());
    if (step == SQLITE_DONE) return std::string();
    if (step != SQLITE_ROW) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The first column of the first row of `sql` when it is a whole number.
std::optional<long long> firstNumber(sqlite3* db, const std::string& sql) {
    SqliteStatement statement = prepareStatement(db, sql);
    if (!statement) return std::nullopt;
    if (sqlite3_step(statement.get()) != SQLITE_ROW ||
        sqlite3_column_type(statement.get(), 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement.get(), 0);
}

// sqlite3_exec stops at the first failing statement, and its message is dropped: callers learn
// only that the step failed.
bool run(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Plain joining, so dataDir must bring its own '/': "save" would give "saveGameData.sqlite" in the
// path function below.
std::string settingsPath(const std::string& dataDir) {
    return dataDir + eng::Settings::kFileName;
}

std::string databasePath(const std::string& dataDir) {
    return dataDir + DataManager::kFileName;
}

// The settings as a complete settings text (an empty one when there is no
// file); nullopt, with why in `error`, when a file is there but cannot be
// read (a folder, a device, no access).
std::optional<std::string> currentSettingsText(const std::string& dataDir, std::string* error) {
    const eng::FileUtils::FileRead read =
        eng::FileUtils::getInstance()->readRegularFile(settingsPath(dataDir));
    if (!read.ok() && read.status != eng::FileUtils::FileRead::Status::Missing) {
        *error = settingsPath(dataDir) + " cannot be read (" + read.reason + ")";
        return std::nullopt;
    }
    auto values = eng::Settings::parse(read.text);
    return eng::Settings::serialize(values ? *values : std::map<std::string, std::string>());
}

// Adds the settings and the game's mark to a fresh copy of the store.
bool markAsArchive(const std::string& copy, const std::string& settingsText) {
    SqliteConnection db = openDatabase(copy, SQLITE_OPEN_READWRITE);
    if (!db) return false;
    if (!run(db.get(), "BEGIN IMMEDIATE") ||
        !run(db.get(), std::string("CREATE TABLE ") + ProgressArchive::kSettingsTable +
                           StoreSchema::kSettingsColumns)) {
        return false;
    }
    SqliteStatement statement =
        prepareStatement(db.get(), std::string("INSERT INTO ") + ProgressArchive::kSettingsTable +
                                       " (TEXT) VALUES (?)");
    if (!statement) return false;
    sqlite3_bind_text(statement.get(), 1, settingsText.data(), int(settingsText.size()),
                      SQLITE_TRANSIENT);
    return sqlite3_step(statement.get()) == SQLITE_DONE &&
           run(db.get(),
               "PRAGMA application_id = " + std::to_string(ProgressArchive::kApplicationId)) &&
           run(db.get(), "COMMIT");
}

// Takes the settings and the mark out of a copy of an archive again, so it
// is a store like any other.
bool unmarkArchive(const std::string& copy) {
    // VACUUM cannot run inside a transaction, so these steps commit one by one. A failure midway
    // leaves a half-changed copy, which the import deletes. VACUUM comes last, to rebuild the file
    // without the pages the dropped table used.
    SqliteConnection db = openDatabase(copy, SQLITE_OPEN_READWRITE);
    return db && run(db.get(), std::string("DROP TABLE ") + ProgressArchive::kSettingsTable) &&
           run(db.get(), "PRAGMA application_id = 0") && run(db.get(), "VACUUM");
}

// Every SQLite database file begins with these 16 bytes: only they are read.
bool startsLikeADatabase(const std::string& path) {
    static const std::string kMagic("SQLite format 3", 16);
    std::string head(kMagic.size(), '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), std::streamsize(head.size()));
    return in.gcount() == std::streamsize(head.size()) && head == kMagic;
}

void removeQuietly(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    StoreJournal::removeSideFiles(path);
}

// The closing sentence is a promise, so this is only for failures before the backups and the live
// files are touched.
ProgressArchive::Result refused(const std::string& file, const std::string& why) {
    return {false, "Not imported: " + file + " " + why + ". Nothing was changed."};
}

}  // namespace

std::string ProgressArchive::check(const std::string& file) {
    std::error_code ignored;
    if (!fs::is_regular_file(file, ignored)) return "cannot be read";
    // No save of this game comes near it; a larger file is not read at all.
    if (fs::file_size(file, ignored) > kMostArchiveBytes) {
        return "is larger than " + std::to_string(kMostArchiveBytes >> 20) +
               " MB, more than any saved progress of this game";
    }
    // SQLite would read a log beside the file into it: what was checked
    // would not be the file alone, and a saved progress is one file.
    const std::string log = file + StoreJournal::kLogSuffix;
    if (const uintmax_t bytes = fs::file_size(log, ignored); !ignored && bytes > 0) {
        return "has a log beside it (" + log + "), which is no part of a saved progress";
    }
    SqliteConnection db = openDatabase(file, SQLITE_OPEN_READONLY);
    if (!db) return "cannot be opened";
    const std::optional<long long> mark = firstNumber(db.get(), "PRAGMA application_id");
    if (!mark) {
        return startsLikeADatabase(file) ? "is damaged (it cannot be read)"
                                         : "is not a saved progress of this game (not a database)";
    }
    if (*mark != kApplicationId) return "is not a saved progress of this game";
    const std::optional<std::string> integrity = firstText(db.get(), "PRAGMA integrity_check");
    if (!integrity || *integrity != "ok") {
        return "is damaged (" + (integrity ? *integrity : std::string("unreadable")) + ")";
    }
    if (const std::string why = StoreSchema::strayObject(db.get(), true); !why.empty()) {
        return "is not a saved progress of this game (" + why + ")";
    }
    if (const std::string why = StoreSchema::badValue(db.get()); !why.empty()) {
        return "is damaged (" + why + ")";
    }
    const auto settingsRows =
        firstNumber(db.get(), std::string("SELECT COUNT(*) FROM ") + kSettingsTable);
    const auto settings = firstText(db.get(), std::string("SELECT TEXT FROM ") + kSettingsTable);
    if (!settingsRows || *settingsRows != 1 || !settings || !eng::Settings::parse(*settings)) {
        return "is damaged (its settings cannot be read)";
    }
    return {};
}

ProgressArchive::Result ProgressArchive::exportTo(const std::string& dataDir,
                                                  const std::string& file) {
    const std::string database = databasePath(dataDir);
    std::error_code ignored;
    if (!fs::is_regular_file(database, ignored)) {
        return {false, "Not exported: there is no progress in " + dataDir + " yet."};
    }
    std::string error;
    const std::optional<std::string> settingsText = currentSettingsText(dataDir, &error);
    if (!settingsText) return {false, "Not exported: " + error + "."};
    // Written beside its place and renamed into it whole; named in the
    // export mark meanwhile, so a start removes it after a kill.
    const std::string partial = fs::absolute(file, ignored).string() + ".partial";
    const std::string mark = ProgressStaging::exportMark(dataDir);
    removeQuietly(partial);
    auto* files = eng::FileUtils::getInstance();
    const auto fail = [&](const std::string& why) {
        removeQuietly(partial);
        files->removeFile(mark);
        return Result{false, "Not exported: " + why + "."};
    };
    if (!files->writeStringToFile(partial, mark)) return fail("cannot write " + mark);
    if (!ProgressBackup::copyDatabase(database, partial, &error) ||
        !markAsArchive(partial, *settingsText)) {
        return fail(error.empty() ? "cannot write " + partial : error);
    }
    if (const std::string why = check(partial); !why.empty()) {
        return fail("the progress in " + dataDir + " " + why);
    }
    // Whatever lay beside the file it replaces belongs to that file.
    StoreJournal::removeSideFiles(fs::absolute(file, ignored).string());
    fs::rename(partial, file, ignored);
    if (ignored) return fail("cannot write " + file + " (" + ignored.message() + ")");
    files->removeFile(mark);
    return {true, "Progress exported to " + file + "."};
}

ProgressArchive::Result ProgressArchive::importFrom(const std::string& file,
                                                    const std::string& dataDir) {
    if (const std::string why = check(file); !why.empty()) return refused(file, why);
    const std::string database = databasePath(dataDir);
    const std::string settings = settingsPath(dataDir);
    auto* files = eng::FileUtils::getInstance();

    // 1. The new progress, store and settings, complete beside the old one.
    ProgressStaging::discard(dataDir);
    const std::string staged = ProgressStaging::stagedStore(dataDir);
    std::string error;
    std::string settingsText;
    {
        SqliteConnection archive = openDatabase(file, SQLITE_OPEN_READONLY);
        settingsText = firstText(archive.get(), std::string("SELECT TEXT FROM ") + kSettingsTable)
                           .value_or(std::string());
    }
    if (!ProgressBackup::copyDatabase(file, staged, &error) || !unmarkArchive(staged) ||
        !files->writeStringToFile(settingsText, ProgressStaging::stagedSettings(dataDir))) {
        ProgressStaging::discard(dataDir);
        return refused(file, "could not be read whole (" + error + ")");
    }
    // 2. The old progress kept.
    std::error_code ignored;
    const bool hadDatabase = fs::is_regular_file(database, ignored);
    const bool hadSettings = fs::is_regular_file(settings, ignored);
    if ((hadDatabase &&
         !ProgressBackup::copyDatabase(database, database + kBackupSuffix, &error)) ||
        (hadSettings &&
         !files->writeStringToFile(files->getStringFromFile(settings), settings + kBackupSuffix))) {
        ProgressStaging::discard(dataDir);
        return {false, "Not imported: the current progress could not be kept as a backup (" +
                           error + "). Nothing was changed."};
    }
    // 3. The commit: from the mark on, a start finishes the switch.
    if (!files->writeStringToFile(file + "\n", ProgressStaging::commitMark(dataDir))) {
        ProgressStaging::discard(dataDir);
        return {false, "Not imported: " + ProgressStaging::commitMark(dataDir) +
                           " could not be written. Nothing was changed."};
    }
    // 4. The new progress in its place.
    if (!ProgressStaging::switchIn(dataDir, &error)) {
        if (hadDatabase) ProgressBackup::replaceStore(database + kBackupSuffix, database, nullptr);
        ProgressStaging::discard(dataDir);
        return {false, "Not imported: " + database + " could not be written (" + error +
                           "). The previous progress is in place."};
    }
    eng::Settings::getInstance()->reset();  // read the new file when next asked
    std::string message = "Progress imported from " + file + ".";
    if (hadDatabase || hadSettings) {
        message += " The previous progress is kept as " + database + kBackupSuffix +
                   (hadSettings ? " and " + settings + kBackupSuffix : std::string()) + ".";
    }
    return {true, message};
}
