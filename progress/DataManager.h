#pragma once
// DataManager: the store of the player's progress. Every value (upgrade,
// skill and item levels, keys and boxes, best distance, selected sword,
// owned swords and the seven jewel counts) lives in the SQLite file
// "GameData.sqlite" in the writable directory, in three tables whose names,
// column texts and row IDs are a file format shared with other builds.
//
// The game director creates the one DataManager and keeps it for the life
// of the process. Nothing is cached: each operation opens the file, runs its
// statements and closes it before returning, so a write is on disk when the
// call returns and every read sees all earlier writes, and no connection
// outlives a call (a file set aside at a start, or replaced by an import,
// is never written through an old one). The only state kept in memory is
// the coin count and its two check words. A commit goes to the file's log
// beside it (StoreJournal), which is part of the file until it is folded in.
//
// Purchases and treasure-box openings change several values at once; they
// run as one transaction (storePurchase, openBoxForSword, openBoxForJewels)
// so they happen whole or not at all.
//
// setiCloudData() and getiCloudData() are statics with no room for the store:
// they ask StoreHost for the one the game runs on.

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/BaseManager.h"
#include "progress/SqliteHandle.h"

class DataManager : public BaseManager {
public:
    static constexpr const char* kFileName = "GameData.sqlite";
    static constexpr const char* kDataTable = "CVSAFDFE";
    static constexpr const char* kSwordTable = "CVVDVDVD";
    static constexpr const char* kJewelTable = "CVRJTH";
    static constexpr int kJewelKinds = 7;

    // The data table's row keys (its NAME column), rows 1 to 15 in order;
    // callers name every stored value by one of these.
    static constexpr const char* kCoinKey = "CODFSDFE";
    static constexpr const char* kCoinCheckFirstKey = "CVDGHETERWe";
    static constexpr const char* kCoinCheckSecondKey = "SDFCVEFSDFSD";
    static constexpr const char* kBestDistanceKey = "TWERDFWER";
    static constexpr const char* kSelectedSwordKey = "VSDFVSDF";
    static constexpr const char* kDamageLevelKey = "ERERWEER";
    static constexpr const char* kArmorLevelKey = "SDFEWF";
    static constexpr const char* kStraightLevelKey = "DFSDFDF";
    static constexpr const char* kShieldLevelKey = "DSFSVD";
    static constexpr const char* kSmashLevelKey = "CVDSVFB";
    static constexpr const char* kGainHpLevelKey = "CVSDFSDFDVDF";
    static constexpr const char* kWindLevelKey = "CVCVCVCVC";
    static constexpr const char* kCarriageLevelKey = "CVCBFNDFGFNF";
    static constexpr const char* kBoxesKey = "QWEWSDW";
    static constexpr const char* kKeysKey = "CFEER";

    // The file lives in the engine's writable directory.
    DataManager();
    // The file lives in `directory`, which ends in '/'.
    explicit DataManager(std::string directory);

    // --- lifecycle ------------------------------------------------------------
    // Sets aside a progress file that cannot be read, makes the three tables
    // and their missing first rows, checks that a change can still be saved
    // (see takeStartNotice), then loads the coin. When nothing can be written
    // the message is printed and the process ends with a failure status.
    bool initManager() override;
    void endManager() override;  // writes the coin back

    // What the player should be told about the store's start, once: that the
    // saved progress could not be read, that changes cannot be saved, or "".
    std::string takeStartNotice();
    static constexpr const char* kUnreadableProgressNotice =
        "Saved progress could not be read:\na new game was started";
    static constexpr const char* kDiskFullNotice = "Progress cannot be saved:\nthe disk is full";
    static constexpr const char* kUnsavedProgressNotice = "Progress cannot be saved";

    // --- low level ------------------------------------------------------------
    // Opens the file. When it cannot be opened the message is printed and the
    // process ends with a failure status: there is no game without its store.
    // The connection holds the file alone while it is open (StoreJournal):
    // no other operation of the store may run until it is closed.
    SqliteConnection sqlistOpen() const;
    // Runs fixed SQL text (one or more statements); prints the outcome.
    bool sqlistDataExec(sqlite3* db, const char* sql, int (*callback)(void*, int, char**, char**),
                        void* argument) const;
    // 1 to 15 for the keys of the data table, 0 for any other text.
    static int getDataTableId(const std::string& name);

    // False when the table or its rows could not be written.
    bool createDataTable() const;
    bool createSwordTable() const;
    bool createJewelTable() const;

    // --- named values and jewels ------------------------------------------------
    int selectDataTable(const std::string& name) const;
    void updateDataTable(const std::string& name, int value) const;
    // The values under `names`, in their order, each read as selectDataTable
    // reads it, on one connection: what one screen reads at once.
    std::vector<int> selectDataTables(const std::vector<const char*>& names) const;
    int selectJewelTable(int kind) const;
    void updateJewelTable(int kind, int value) const;
    // The seven counts, kind 1 first, each read as selectJewelTable reads
    // it, on one connection: what a screen showing them all reads at once.
    using JewelCounts = std::array<int, kJewelKinds>;
    JewelCounts selectJewelCounts() const;

    // --- swords -------------------------------------------------------------------
    std::vector<int> selectSwordTable() const;  // owned numbers, in storage order
    bool isHaveSword(int number) const;
    bool insertSwordTable(int number) const;  // false when already owned
    static std::vector<int> getSwordNormalIndex();
    static std::vector<int> getSwordUniqueIndex();
    static std::vector<int> getSwordLegendaryIndex();
    static std::vector<int> getSwordSuperLegendaryIndex();
    static float getSwordDamageBonus(int number);

    // count + amount, held at the largest 32-bit count instead of wrapping:
    // a count edited to its maximum stays there when more is earned.
    static int addCapped(int count, int amount);

    // --- all-or-nothing operations -------------------------------------------------
    // A purchase: stores the two jewel counts after payment and the new level
    // under levelKey in one transaction. False (and nothing changed) on failure.
    bool storePurchase(int kindA, int countA, int kindB, int countB, const std::string& levelKey,
                       int level) const;
    // A treasure-box opening: one key and one box leave the store and the
    // prize enters it in one transaction. A sword already owned adds nothing.
    // False (and nothing changed) without a key or without a box.
    bool openBoxForSword(int number) const;
    bool openBoxForJewels(int kind, int amount) const;

    // --- coin -------------------------------------------------------------------------
    bool isCoinValue() const;
    void addCoinOne();
    void addCoin(int amount);
    void minusCoin(int amount);
    void setCoin(int value);
    int getCoin() const { return coin_; }
    void initCoin();  // rows 1 to 3, read on one connection
    void endCoin();

    // --- maintenance ------------------------------------------------------------------
    void deleteDatas() const;  // empties the three tables

    // --- cloud mirror -----------------------------------------------------------------
    // Class-level forms used by the screens: they act on the game director's store.
    static void setiCloudData();
    static void getiCloudData();
    void mirrorToCloud() const;     // every mirrored key to the cloud store
    void restoreFromCloud() const;  // cloud values back into the file

    const std::string& getDatabasePath() const { return path_; }

private:
    // Runs body between BEGIN IMMEDIATE and COMMIT on one connection; rolls
    // back and returns false when body or the commit fails.
    bool transaction(const std::function<bool(sqlite3*)>& body) const;
    bool createTable(const std::string& create, const std::string& rows) const;
    void setAsideUnusableFile();
    void setAsideStrayLog();
    void warnWhenUnsaved();
    int writeRefusal() const;
    [[noreturn]] void stopWithoutStore(const std::string& why) const;
    void resetCoinWhenTampered();
    void storeCoinWords();

    std::string path_;
    std::string startNotice_;
    bool toldUnsaved_ = false;
    int32_t coin_ = 0;
    int32_t coinCheckFirst_ = 0;
    int32_t coinCheckSecond_ = 0;
};
