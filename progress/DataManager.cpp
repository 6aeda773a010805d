#include "progress/DataManager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <utility>

#include "core/StoreHost.h"
#include "engine/platform/FileUtils.h"
#include "progress/CloudCommunicator.h"
#include "progress/ProgressFileCheck.h"
#include "progress/StoreJournal.h"
#include "progress/StoreSchema.h"

namespace {

// The coin's two check words. Any form works as long as both change with
// the count; unsigned arithmetic keeps them defined for every count.
constexpr int32_t coinWordFirst(int32_t coin) {
    return static_cast<int32_t>(static_cast<uint32_t>(coin) ^ 0x5A3C96E1u);
}
constexpr int32_t coinWordSecond(int32_t coin) {
    return static_cast<int32_t>(static_cast<uint32_t>(coin) * 2654435761u + 0x1B873593u);
}

struct NamedRow {
    int id;
    const char* name;
    int initial;
};

// The data table's rows: IDs, keys and first-start values are part of the file format.
constexpr std::array<NamedRow, 15> kDataRows{{
    {1, DataManager::kCoinKey, 0},
    {2, DataManager::kCoinCheckFirstKey, coinWordFirst(0)},
    {3, DataManager::kCoinCheckSecondKey, coinWordSecond(0)},
    {4, DataManager::kBestDistanceKey, 0},
    {5, DataManager::kSelectedSwordKey, 0},
    {6, DataManager::kDamageLevelKey, 1},
    {7, DataManager::kArmorLevelKey, 1},
    {8, DataManager::kStraightLevelKey, 0},
    {9, DataManager::kShieldLevelKey, 0},
    {10, DataManager::kSmashLevelKey, 0},
    {11, DataManager::kGainHpLevelKey, 1},
    {12, DataManager::kWindLevelKey, 0},
    {13, DataManager::kCarriageLevelKey, 0},
    {14, DataManager::kBoxesKey, 0},
    {15, DataManager::kKeysKey, 0},
}};

constexpr std::array<NamedRow, 7> kJewelRows{{
    {1, "SDFADFCV", 0},
    {2, "DSFSERDF", 0},
    {3, "ASDWQES", 0},
    {4, "CVERHJYJ", 0},
    {5, "UIYUJHG", 0},
    {6, "BNMGHFGH", 0},
    {7, "HGHHGH", 0},
}};

// Rows 6 to 15, in the order the cloud mirror writes and reads them.
constexpr std::array<const char*, 10> kCloudRowKeys{
    DataManager::kDamageLevelKey, DataManager::kArmorLevelKey,    DataManager::kStraightLevelKey,
    DataManager::kShieldLevelKey, DataManager::kSmashLevelKey,    DataManager::kGainHpLevelKey,
    DataManager::kWindLevelKey,   DataManager::kCarriageLevelKey, DataManager::kBoxesKey,
    DataManager::kKeysKey};
constexpr int kMirroredSwordFirst = 1;
constexpr int kMirroredSwordLast = 27;
constexpr int kUltimateSword = 28;

// Statements with bound values, on the store's fixed table names.
const std::string kSelectData =
    std::string("select DATA from ") + DataManager::kDataTable + " where ID = ?";
const std::string kUpdateData =
    std::string("update ") + DataManager::kDataTable + " set DATA = ? where ID=?;";
const std::string kSelectJewel =
    std::string("select DATA from ") + DataManager::kJewelTable + " where ID = ?";
const std::string kUpdateJewel =
    std::string("update ") + DataManager::kJewelTable + " set DATA = ? where ID=?;";
const std::string kSelectSwords = std::string("select ID, DATA from ") + DataManager::kSwordTable;
const std::string kInsertSword =
    std::string("INSERT INTO ") + DataManager::kSwordTable + " (ID,DATA) VALUES ( ?,? ); ";

std::string createText(const char* table, const char* columns) {
    return std::string("create table IF NOT EXISTS ") + table + columns;
}

// The first-start rows of a named table, as one text: a row already there
// is left as it is, a missing one gets its initial value.
template <std::size_t N>
std::string insertBatch(const char* table, const std::array<NamedRow, N>& rows) {
    std::string sql;
    for (const NamedRow& row : rows) {
        sql += std::string("INSERT OR IGNORE INTO ") + table + " (ID,NAME,DATA) VALUES (" +
               std::to_string(row.id) + ", '" + row.name + "', " + std::to_string(row.initial) +
               " ); ";
    }
    return sql;
}

void reportSuccess() {
    std::fputs("sql successfully\n", stdout);
}

void reportError(const char* message) {
    std::fprintf(stderr, "SQL error: %s\n", message);
}

// Reads column `column` of every row of a statement with one bound ID.
std::vector<int> readColumn(sqlite3* db, const std::string& sql, std::initializer_list<int> binds,
                            int column) {
    std::vector<int> values;
    SqliteStatement statement = prepareStatement(db, sql);
    if (!statement) return values;
    int index = 1;
    for (int value : binds) sqlite3_bind_int(statement.get(), index++, value);
    while (sqlite3_step(statement.get()) == SQLITE_ROW) {
        values.push_back(sqlite3_column_int(statement.get(), column));
    }
    return values;
}

// The last value the statement yields, or 0 when it yields none.
int readInt(sqlite3* db, const std::string& sql, int id) {
    std::vector<int> values = readColumn(db, sql, {id}, 0);
    return values.empty() ? 0 : values.back();
}

// Runs one write with bound values and prints its outcome.
bool writeBound(sqlite3* db, const std::string& sql, std::initializer_list<int> binds) {
    SqliteStatement statement = prepareStatement(db, sql);
    bool done = false;
    if (statement) {
        int index = 1;
        for (int value : binds) sqlite3_bind_int(statement.get(), index++, value);
        done = sqlite3_step(statement.get()) == SQLITE_DONE;
    }
    if (done) {
        reportSuccess();
    } else {
        reportError(sqlite3_errmsg(db));
    }
    return done;
}

bool contains(const std::vector<int>& list, int number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

}  // namespace

// --- construction and lifecycle ---------------------------------------------------------

DataManager::DataManager() : DataManager(eng::FileUtils::getInstance()->getWritablePath()) {}

DataManager::DataManager(std::string directory) : path_(std::move(directory) + kFileName) {}

bool DataManager::initManager() {
    setAsideUnusableFile();
    std::error_code ec;
    const bool firstStart = !std::filesystem::exists(std::filesystem::symlink_status(path_, ec));
    if (!createDataTable() || !createSwordTable() || !createJewelTable()) {
        // A first start that cannot write its tables (a full disk) leaves no empty file behind.
        if (firstStart) {
            std::remove(path_.c_str());
            StoreJournal::removeSideFiles(path_);
        }
        stopWithoutStore("its tables cannot be written");
    }
    warnWhenUnsaved();
    initCoin();
    return true;
}

std::string DataManager::takeStartNotice() {
    return std::exchange(startNotice_, std::string());
}

// A file that is not a progress file any more (garbage, cut short, damaged
// pages, a foreign database) is never written into: it is kept beside, under
// a dated name, and the game starts afresh. When it cannot be moved there is
// no way to start without overwriting it, so the game stops; so it does when
// the file cannot be written at all.
void DataManager::setAsideUnusableFile() {
    setAsideStrayLog();
    const ProgressFileVerdict verdict = ProgressFileCheck::check(path_);
    if (verdict.kind == ProgressFileVerdict::Kind::Unwritable) stopWithoutStore(verdict.reason);
    if (verdict.kind != ProgressFileVerdict::Kind::Unusable) return;
    auto* files = eng::FileUtils::getInstance();
    const std::string kept = files->setAside(path_);
    if (kept.empty()) {
        stopWithoutStore("it cannot be read (" + verdict.reason + ") and cannot be moved aside");
    }
    // Its journal and log belong to it: left here, they would be read into
    // the new file. One that cannot go with it goes.
    for (const char* suffix : StoreJournal::kSideSuffixes) {
        const std::string side = path_ + suffix;
        if (!files->isFileExist(side)) continue;
        if (std::rename(side.c_str(), (kept + suffix).c_str()) != 0) std::remove(side.c_str());
    }
    std::fprintf(stderr,
                 "The progress file %s could not be read (%s): it was kept as %s and a new "
                 "game was started.\n",
                 path_.c_str(), verdict.reason.c_str(), kept.c_str());
    startNotice_ = kUnreadableProgressNotice;
}

// A log beside a file that was never in the log's mode (one copied back by
// hand over the store, say) holds pages of another file: read into this
// one, it would mix the two. It is kept aside, under a dated name, unread.
void DataManager::setAsideStrayLog() {
    if (!StoreJournal::hasStrayLog(path_)) return;
    const std::string log = path_ + StoreJournal::kLogSuffix;
    const std::string kept = eng::FileUtils::getInstance()->setAside(log);
    if (kept.empty()) std::remove(log.c_str());
    std::remove((path_ + StoreJournal::kLogIndexSuffix).c_str());
    std::fprintf(stderr,
                 "The log %s does not belong to the progress file beside it: it was %s, and "
                 "the progress file is used as it is.\n",
                 log.c_str(), kept.empty() ? "removed" : ("kept as " + kept).c_str());
}

// A stored progress on a full disk still reads, so the game plays on with
// it; but no change reaches the file, and the player is told so once. Every
// scene's start checks again, so a disk that fills up during play is told
// at the next title.
void DataManager::warnWhenUnsaved() {
    if (toldUnsaved_) return;
    const int refusal = writeRefusal();
    if (refusal == SQLITE_OK) return;
    toldUnsaved_ = true;
    std::fprintf(stderr,
                 "The progress file %s takes no changes (%s): the game plays on, but nothing "
                 "is saved.\n",
                 path_.c_str(), sqlite3_errstr(refusal));
    startNotice_ = refusal == SQLITE_FULL ? kDiskFullNotice : kUnsavedProgressNotice;
}

// SQLITE_OK when the file takes a change, otherwise the error that refused
// it. The change is rolled back at once: it only has to reach the journal or
// the log (flushed there uncommitted, with no sync), which needs room on
// the disk. (A value written as itself would not do: SQLite leaves a page
// whose bytes stay the same untouched.)
int DataManager::writeRefusal() const {
    SqliteConnection connection = sqlistOpen();
    sqlite3* db = connection.get();
    if (!sqlistDataExec(db, "BEGIN IMMEDIATE;", nullptr, nullptr)) return sqlite3_errcode(db);
    int refusal = SQLITE_OK;
    const std::string touch =
        std::string("update ") + kDataTable + " set DATA = DATA + 1 where ID = 1;";
    if (!sqlistDataExec(db, touch.c_str(), nullptr, nullptr)) {
        refusal = sqlite3_errcode(db);
    } else if (StoreJournal::usesLog(db)) {
        // A change waits in memory until its commit; flushing puts it in the log.
        refusal = sqlite3_db_cacheflush(db);
    }
    // A full disk may have ended the transaction already; one still open
    // after the rollback ends with the connection.
    if (!sqlite3_get_autocommit(db)) sqlistDataExec(db, "ROLLBACK;", nullptr, nullptr);
    return refusal;
}

void DataManager::stopWithoutStore(const std::string& why) const {
    std::fprintf(stderr, "Cannot use the progress file %s: %s. The game cannot run without it.\n",
                 path_.c_str(), why.c_str());
    std::exit(EXIT_FAILURE);
}

void DataManager::endManager() {
    endCoin();
}

// --- low level ---------------------------------------------------------------------------

SqliteConnection DataManager::sqlistOpen() const {
    sqlite3* raw = nullptr;
    // A link in the file's place is not followed: the progress stays in the data folder.
    // The connection lives within one call on one thread: it takes no locks of its own.
    int result = sqlite3_open_v2(
        path_.c_str(), &raw,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX,
        StoreJournal::fileSystemName());
    SqliteConnection db(raw);
    if (result != SQLITE_OK) {
        std::fprintf(stderr, "Can't open database: %s (%s)\n",
                     raw ? sqlite3_errmsg(raw) : sqlite3_errstr(result), path_.c_str());
        db.reset();
        std::exit(EXIT_FAILURE);
    }
    // Another connection's write (a second tool on the file) is waited for
    // instead of failing this call at once.
    sqlite3_busy_timeout(db.get(), kSqliteBusyTimeoutMs);
    StoreJournal::useLog(db.get());
    std::fputs("Opened database successfully\n", stdout);
    return db;
}

bool DataManager::sqlistDataExec(sqlite3* db, const char* sql,
                                 int (*callback)(void*, int, char**, char**),
                                 void* argument) const {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, callback, argument, &message) != SQLITE_OK) {
        reportError(message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        return false;
    }
    reportSuccess();
    return true;
}

int DataManager::getDataTableId(const std::string& name) {
    for (const NamedRow& row : kDataRows) {
        if (name == row.name) return row.id;
    }
    return 0;
}

// Each table with its first-start rows in one transaction: a start killed
// half-way leaves all of them or none, and a later start adds back exactly
// the rows that are missing, leaving every stored value as it is.
bool DataManager::createTable(const std::string& create, const std::string& rows) const {
    return transaction([&](sqlite3* db) {
        return sqlistDataExec(db, create.c_str(), nullptr, nullptr) &&
               sqlistDataExec(db, rows.c_str(), nullptr, nullptr);
    });
}

bool DataManager::createDataTable() const {
    return createTable(createText(kDataTable, StoreSchema::kNamedColumns),
                       insertBatch(kDataTable, kDataRows));
}

bool DataManager::createSwordTable() const {
    return createTable(
        createText(kSwordTable, StoreSchema::kSwordColumns),
        std::string("INSERT OR IGNORE INTO ") + kSwordTable + " (ID,DATA) VALUES ( 0, 0 ); ");
}

bool DataManager::createJewelTable() const {
    return createTable(createText(kJewelTable, StoreSchema::kNamedColumns),
                       insertBatch(kJewelTable, kJewelRows));
}

// --- named values and jewels ----------------------------------------------------------------

int DataManager::selectDataTable(const std::string& name) const {
    SqliteConnection db = sqlistOpen();
    return readInt(db.get(), kSelectData, getDataTableId(name));
}

std::vector<int> DataManager::selectDataTables(const std::vector<const char*>& names) const {
    SqliteConnection db = sqlistOpen();
    std::vector<int> values;
    values.reserve(names.size());
    for (const char* name : names) {
        values.push_back(readInt(db.get(), kSelectData, getDataTableId(name)));
    }
    return values;
}

void DataManager::updateDataTable(const std::string& name, int value) const {
    SqliteConnection db = sqlistOpen();
    writeBound(db.get(), kUpdateData, {value, getDataTableId(name)});
}

int DataManager::selectJewelTable(int kind) const {
    SqliteConnection db = sqlistOpen();
    return readInt(db.get(), kSelectJewel, kind);
}

DataManager::JewelCounts DataManager::selectJewelCounts() const {
    SqliteConnection db = sqlistOpen();
    JewelCounts counts{};
    for (int kind = 1; kind <= kJewelKinds; ++kind) {
        counts[kind - 1] = readInt(db.get(), kSelectJewel, kind);
    }
    return counts;
}

void DataManager::updateJewelTable(int kind, int value) const {
    SqliteConnection db = sqlistOpen();
    writeBound(db.get(), kUpdateJewel, {value, kind});
}

// --- swords ------------------------------------------------------------------------------------

std::vector<int> DataManager::selectSwordTable() const {
    SqliteConnection db = sqlistOpen();
    return readColumn(db.get(), kSelectSwords, {}, 1);
}

bool DataManager::isHaveSword(int number) const {
    return contains(selectSwordTable(), number);
}

bool DataManager::insertSwordTable(int number) const {
    if (isHaveSword(number)) return false;
    SqliteConnection db = sqlistOpen();
    writeBound(db.get(), kInsertSword, {number, number});
    return true;
}

std::vector<int> DataManager::getSwordNormalIndex() {
    return {0, 10, 11, 13, 14, 12, 6, 3, 8, 20, 9, 5};
}

std::vector<int> DataManager::getSwordUniqueIndex() {
    return {1, 2, 7, 4, 16, 21, 17, 18, 19};
}

std::vector<int> DataManager::getSwordLegendaryIndex() {
    return {22, 23, 24};
}

std::vector<int> DataManager::getSwordSuperLegendaryIndex() {
    return {25, 26, 27};
}

float DataManager::getSwordDamageBonus(int number) {
    const std::pair<std::vector<int>, float> ranks[] = {
        {getSwordNormalIndex(), 5.0f},
        {getSwordUniqueIndex(), 10.0f},
        {getSwordLegendaryIndex(), 15.0f},
        {getSwordSuperLegendaryIndex(), 20.0f},
    };
    for (const auto& [list, bonus] : ranks) {
        if (contains(list, number)) return bonus;
    }
    return number == kUltimateSword ? 25.0f : 5.0f;
}

int DataManager::addCapped(int count, int amount) {
    const int64_t sum = int64_t(count) + int64_t(amount);
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

// --- all-or-nothing operations ----------------------------------------------------------------

bool DataManager::transaction(const std::function<bool(sqlite3*)>& body) const {
    SqliteConnection db = sqlistOpen();
    if (!sqlistDataExec(db.get(), "BEGIN IMMEDIATE;", nullptr, nullptr)) return false;
    if (body(db.get()) && sqlistDataExec(db.get(), "COMMIT;", nullptr, nullptr)) return true;
    sqlistDataExec(db.get(), "ROLLBACK;", nullptr, nullptr);
    return false;
}

bool DataManager::storePurchase(int kindA, int countA, int kindB, int countB,
                                const std::string& levelKey, int level) const {
    const int levelId = getDataTableId(levelKey);
    return transaction([&](sqlite3* db) {
        return writeBound(db, kUpdateJewel, {countA, kindA}) &&
               writeBound(db, kUpdateJewel, {countB, kindB}) &&
               writeBound(db, kUpdateData, {level, levelId});
    });
}

namespace {

bool takeKeyAndBox(sqlite3* db) {
    const int keysId = DataManager::getDataTableId(DataManager::kKeysKey);
    const int boxesId = DataManager::getDataTableId(DataManager::kBoxesKey);
    const int keys = readInt(db, kSelectData, keysId);
    const int boxes = readInt(db, kSelectData, boxesId);
    // No box opens without a key, and no count goes below zero.
    if (keys < 1 || boxes < 1) return false;
    return writeBound(db, kUpdateData, {DataManager::addCapped(keys, -1), keysId}) &&
           writeBound(db, kUpdateData, {DataManager::addCapped(boxes, -1), boxesId});
}

}  // namespace

bool DataManager::openBoxForSword(int number) const {
    return transaction([number](sqlite3* db) {
        if (!takeKeyAndBox(db)) return false;
        if (contains(readColumn(db, kSelectSwords, {}, 1), number)) return true;
        return writeBound(db, kInsertSword, {number, number});
    });
}

bool DataManager::openBoxForJewels(int kind, int amount) const {
    return transaction([kind, amount](sqlite3* db) {
        const int count = readInt(db, kSelectJewel, kind);
        return takeKeyAndBox(db) && writeBound(db, kUpdateJewel, {addCapped(count, amount), kind});
    });
}

// --- coin ----------------------------------------------------------------------------------------

bool DataManager::isCoinValue() const {
    return coinCheckFirst_ == coinWordFirst(coin_) && coinCheckSecond_ == coinWordSecond(coin_);
}

void DataManager::addCoinOne() {
    addCoin(1);
}

// Each change of the count becomes a reset to zero when the count was edited.
void DataManager::addCoin(int amount) {
    setCoin(static_cast<int32_t>(static_cast<uint32_t>(coin_) + static_cast<uint32_t>(amount)));
}

void DataManager::minusCoin(int amount) {
    setCoin(static_cast<int32_t>(static_cast<uint32_t>(coin_) - static_cast<uint32_t>(amount)));
}

void DataManager::setCoin(int value) {
    coin_ = isCoinValue() ? value : 0;
    storeCoinWords();
}

void DataManager::initCoin() {
    const std::vector<int> rows =
        selectDataTables({kCoinKey, kCoinCheckFirstKey, kCoinCheckSecondKey});
    coin_ = rows[0];
    coinCheckFirst_ = rows[1];
    coinCheckSecond_ = rows[2];
}

void DataManager::endCoin() {
    resetCoinWhenTampered();
    storeCoinWords();
    updateDataTable(kCoinKey, coin_);
    updateDataTable(kCoinCheckFirstKey, coinCheckFirst_);
    updateDataTable(kCoinCheckSecondKey, coinCheckSecond_);
}

void DataManager::resetCoinWhenTampered() {
    if (!isCoinValue()) coin_ = 0;
}

void DataManager::storeCoinWords() {
    coinCheckFirst_ = coinWordFirst(coin_);
    coinCheckSecond_ = coinWordSecond(coin_);
}

// --- maintenance -------------------------------------------------------------------------------

void DataManager::deleteDatas() const {
    SqliteConnection db = sqlistOpen();
    for (const char* table : {kDataTable, kSwordTable, kJewelTable}) {
        sqlistDataExec(db.get(), (std::string("delete from ") + table).c_str(), nullptr, nullptr);
    }
}

// --- cloud mirror --------------------------------------------------------------------------------

void DataManager::setiCloudData() {
    if (DataManager* store = StoreHost::getInstance()->getDataManager()) store->mirrorToCloud();
}

void DataManager::getiCloudData() {
    if (DataManager* store = StoreHost::getInstance()->getDataManager()) {
        store->restoreFromCloud();
    }
}

void DataManager::mirrorToCloud() const {
    for (const char* key : kCloudRowKeys) {
        CloudCommunicator::setCloudIntData(selectDataTable(key), key);
    }
    for (int kind = 1; kind <= kJewelKinds; ++kind) {
        CloudCommunicator::setCloudIntData(selectJewelTable(kind), "jewel" + std::to_string(kind));
    }
    const std::vector<int> owned = selectSwordTable();
    for (int number = kMirroredSwordFirst; number <= kMirroredSwordLast; ++number) {
        CloudCommunicator::setCloudIntData(contains(owned, number) ? 1 : 0,
                                           "sword_" + std::to_string(number));
    }
}

void DataManager::restoreFromCloud() const {
    if (CloudCommunicator::getCloudIntData(kDamageLevelKey, selectDataTable(kDamageLevelKey)) <= 0)
        return;
    for (const char* key : kCloudRowKeys) {
        updateDataTable(key, CloudCommunicator::getCloudIntData(key, selectDataTable(key)));
    }
    for (int kind = 1; kind <= kJewelKinds; ++kind) {
        const std::string key = "jewel" + std::to_string(kind);
        updateJewelTable(kind, CloudCommunicator::getCloudIntData(key, selectJewelTable(kind)));
    }
    for (int number = kMirroredSwordFirst; number <= kMirroredSwordLast; ++number) {
        if (CloudCommunicator::getCloudIntData("sword_" + std::to_string(number), 0) == 1) {
            insertSwordTable(number);
        }
    }
}
