#pragma once
// ProgressArchive: the player's progress as one file to keep or to carry to
// another computer (the desktop's --export-progress and --import-progress).
// The file is an SQLite database: a copy of the store's "GameData.sqlite"
// (made with ProgressBackup) with the settings text in one more table,
// "cryptal_settings", and the game's mark in its application id.
//
// An import changes nothing until the file has passed every check: at most
// 64 MB (a larger file is not read), an SQLite database with the game's
// mark, whole (SQLite's integrity check), holding the game's own tables and
// nothing else (no trigger, view or index of its own), its three store
// tables hold the rows they must (the 15 named values and the 7 jewel kinds
// by their row IDs, one to 28 swords of known numbers, a selected sword that
// is owned), every value a whole number within what the game reaches or
// holds (StoreSchema), and its settings text reads. Then the current
// progress is kept beside the new one ("GameData.sqlite.bak",
// "settings.txt.bak") and the archive's takes its place, store and settings
// all or nothing (ProgressStaging: staged, committed by a mark, switched; a
// start finishes or undoes a switch a kill interrupted).
//
// Run while the game is closed: a running game would go on writing the
// progress it has open.

#include <cstdint>
#include <string>

class ProgressArchive {
public:
    static constexpr int32_t kApplicationId = 0x43525954;  // "CRYT"
    static constexpr const char* kSettingsTable = "cryptal_settings";
    static constexpr const char* kBackupSuffix = ".bak";
    static constexpr int kDataRows = 15;    // the named values, IDs 1 to 15
    static constexpr int kMostSwords = 28;  // numbers 0 to 28, 15 unused
    static constexpr int kUnusedSword = 15;
    // The largest file an import reads; a save holds a few kilobytes.
    static constexpr unsigned long long kMostArchiveBytes = 64ull << 20;

    struct Result {
        bool ok = false;
        std::string message;  // for the player: what was done, or why nothing was
    };

    // `dataDir` is the writable directory (ending in '/').
    static Result exportTo(const std::string& dataDir, const std::string& file);
    static Result importFrom(const std::string& file, const std::string& dataDir);
    // Empty when `file` is a sound archive of this game; otherwise why not.
    // The one check of a save from outside: the import runs it, and so may
    // any other reader of a save.
    static std::string check(const std::string& file);
};
