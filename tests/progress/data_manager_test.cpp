// The game data store against a real SQLite file in a fresh temporary
// directory per test: first and later starts, the file format other builds
// share, the all-or-nothing purchases and box openings, and the open failure.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "progress/DataManager.h"
#include "progress/SqliteHandle.h"
#include "progress/StoreJournal.h"
#include "tests/progress/raw_database.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test runs the store on a SQLite file in a temporary directory of its own and compares what
// the store reports with what the file really holds. The second view comes from a raw connection
// that bypasses the store: it reads whole snapshots, edits rows, plants triggers and takes locks.
// A typical test starts a store, writes values that differ from the initial ones, disturbs the
// file or a write, and then compares snapshots from before and after. Cases that differ only in
// the damage or in the write that fails come from tables of named entries. Tests that must end the
// process run their last step in a child process.
class DataManagerTest : public ::testing::Test {
protected:
    std::string directory() const { return temp_.path(); }
    std::string databaseFile() const { return temp_.file("GameData.sqlite"); }
    // Constructing a store and starting it are two steps, and initManager() is the one that makes
    // tables and first rows. Since the store is returned by value, each call is one more start on
    // the same file, which is how the tests play a restart.
    DataManager startedStore() {
        DataManager store(directory());
        store.initManager();
        return store;
    }
    // The raw connection is a temporary that is gone when the function returns, so a snapshot
    // reads the file itself and leaves no connection of its own behind to disturb the next store
    // call.
    StoreSnapshot snapshot() { return RawDatabase(databaseFile()).snapshot(); }
    // The damaged files set aside beside the store.
    std::vector<std::string> keptCopies() const {
        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(directory())) {
            const std::string name = entry.path().filename().string();
            // A copy's own log, kept with it, is no copy of its own.
            const bool sideFile =
                name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            // rfind() with position 0 can match only at the start, so this is a prefix test.
            // GameData.sqlite.damaged-X counts as a copy, GameData.sqlite.damaged-X-wal does not,
            // and neither does the live GameData.sqlite.
            if (name.rfind("GameData.sqlite.damaged-", 0) == 0 && !sideFile) {
                kept.push_back(entry.path());
            }
        }
        return kept;
    }

    // googletest builds a new fixture object for each test, so no test sees another's file. The
    // stores and raw connections are locals of the test bodies and are therefore destroyed before
    // the directory is.
    testsupport::TempDir temp_;
};

// The order carries meaning: the key of row ID n stands at index n - 1, so TWERDFWER at index 3 is
// row 4. Tests turn IDs into keys this way, both to check a new file and to write one by hand.
const std::vector<std::string> kRowKeys = {
    "CODFSDFE",     "CVDGHETERWe", "SDFCVEFSDFSD", "TWERDFWER", "VSDFVSDF",
    "ERERWEER",     "SDFEWF",      "DFSDFDF",      "DSFSVD",    "CVDSVFB",
    "CVSDFSDFDVDF", "CVCVCVCVC",   "CVCBFNDFGFNF", "QWEWSDW",   "CFEER"};

TEST_F(DataManagerTest, FirstStartCreatesTheFifteenRowsSwordZeroAndEmptyJewels) {
    ::testing::internal::CaptureStdout();
    DataManager store = startedStore();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, HasSubstr("Opened database successfully\n"));
    EXPECT_THAT(out, HasSubstr("sql successfully\n"));

    const StoreSnapshot s = snapshot();
    ASSERT_EQ(s.data.size(), 15u);
    for (int id = 1; id <= 15; ++id) {
        EXPECT_EQ(s.data.at(id).first, kRowKeys[id - 1]) << "row " << id;
        EXPECT_EQ(DataManager::getDataTableId(kRowKeys[id - 1]), id);
    }
    // Initial values of rows 4 to 15, so the index is id - 4. The ones at indices 2, 3 and 7
    // belong to rows 6, 7 and 11. Rows 1 to 3 are checked separately below, because they hold the
    // coin count and its check words.
    const std::vector<int> expected = {0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0};
    for (int id = 4; id <= 15; ++id) {
        EXPECT_EQ(store.selectDataTable(kRowKeys[id - 1]), expected[id - 4]) << kRowKeys[id - 1];
    }
    EXPECT_EQ(store.selectDataTable("CODFSDFE"), 0);
    EXPECT_TRUE(store.isCoinValue()) << "the first rows must hold the check words of a zero count";
    EXPECT_THAT(store.selectSwordTable(), ElementsAre(0));
    const std::vector<std::string> jewelNames = {"SDFADFCV", "DSFSERDF", "ASDWQES", "CVERHJYJ",
                                                 "UIYUJHG",  "BNMGHFGH", "HGHHGH"};
    for (int kind = 1; kind <= 7; ++kind) {
        EXPECT_EQ(store.selectJewelTable(kind), 0);
        EXPECT_EQ(s.jewels.at(kind).first, jewelNames[kind - 1]);
    }
}

// Every call opens the file and closes it before it returns: none leaves a
// connection behind, so nothing holds a file that is later set aside or
// replaced.
TEST_F(DataManagerTest, EveryCallOpensTheFileAndLeavesItClosed) {
    DataManager store = startedStore();
    // Asks the kernel instead of the store: on Linux each entry of /proc/self/fd is a link from an
    // open descriptor to its target, so a connection left open shows up here even if the store no
    // longer knows about it.
    const auto openOnTheFile = [this] {
        int open = 0;
        for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code ec;
            const auto target = std::filesystem::read_symlink(fd.path(), ec);
            // Links can name pipes or sockets, or vanish while they are listed, so errors go into
            // ec instead of being thrown. The name is compared first, and equivalent() then makes
            // sure it is this test's file and not one of the same name elsewhere.
            if (!ec && target.filename() == DataManager::kFileName &&
                std::filesystem::equivalent(target, databaseFile(), ec)) {
                ++open;
            }
        }
        return open;
    };
    ::testing::internal::CaptureStdout();
    store.updateJewelTable(2, 5);
    const int jewels = store.selectJewelTable(2);
    const bool owned = store.insertSwordTable(3);
    const std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(jewels, 5);
    EXPECT_TRUE(owned);
    size_t opens = 0;
    // Each opening prints the message once, so counting the message counts openings: one for the
    // write, one for the read and two for the sword make 4. The search resumes at at + 1,
    // otherwise it would find the same message forever.
    for (size_t at = out.find("Opened database successfully\n"); at != std::string::npos;
         at = out.find("Opened database successfully\n", at + 1)) {
        ++opens;
    }
    EXPECT_EQ(opens, 4u) << "a write, a read, and the sword's check and insert";
    EXPECT_EQ(openOnTheFile(), 0) << "no connection outlives its call";
}

// What a screen reads at once comes from one opening, each value as the
// single reads give it: 0 for a missing row or an unknown key.
TEST_F(DataManagerTest, ValuesReadAtOnceComeFromOneOpening) {
    DataManager store = startedStore();
    // Kind k holds k * 11, so a value read from the wrong row would give itself away. Kind 4 would
    // be 44, but its row is deleted below and its place in the result must read 0 without shifting
    // the kinds after it.
    for (int kind = 1; kind <= 7; ++kind) store.updateJewelTable(kind, kind * 11);
    store.updateDataTable(DataManager::kArmorLevelKey, 12);
    RawDatabase(databaseFile()).exec("delete from CVRJTH where ID = 4;");
    ::testing::internal::CaptureStdout();
    const std::array<int, 7> counts = store.selectJewelCounts();
    // The unknown key stands between two known ones and still takes a place in the result: three
    // keys asked for give three values, 12, 0 and 0.
    const std::vector<int> values = store.selectDataTables(
        {DataManager::kArmorLevelKey, "not a key", DataManager::kWindLevelKey});
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(counts, ElementsAre(11, 22, 33, 0, 55, 66, 77));
    EXPECT_THAT(values, ElementsAre(12, 0, 0));
    // The whole output is compared, not searched, so this proves exactly one opening for each of
    // the two calls and nothing else printed.
    EXPECT_EQ(out, "Opened database successfully\nOpened database successfully\n");
}

TEST_F(DataManagerTest, LaterStartKeepsEveryValueQuietly) {
    DataManager first = startedStore();
    first.updateDataTable("SDFEWF", 12);
    first.updateJewelTable(3, 40);
    first.insertSwordTable(7);
    // Taken after the writes, so the second start is measured against played values. A start that
    // put the initial rows back would turn the 12 into 1 and the 40 into 0.
    const StoreSnapshot before = snapshot();

    ::testing::internal::CaptureStderr();
    DataManager second = startedStore();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(second.selectDataTable("SDFEWF"), 12);
    EXPECT_EQ(err, "") << "rows that are already there are not an error";
}

// A first start killed after some of its rows: the rows that made it keep
// their values (here changed by play since), the missing ones come back with
// their initial values, and the sword table that was never made is made.
TEST_F(DataManagerTest, StartAddsBackExactlyTheMissingFirstRows) {
    {
        RawDatabase raw(databaseFile());
        raw.exec(
            "create table CVSAFDFE(ID INT PRIMARY KEY     NOT NULL,NAME           TEXT    NOT "
            "NULL,DATA            INT     NOT NULL );");
        // 321 here and 9 in the jewel table differ from the initial zeros, so a start that rewrote
        // existing rows would be noticed. Row 1 is present with a count of 0 while rows 2 and 3
        // are absent, so the check words added for a zero count agree with it.
        raw.exec("insert into CVSAFDFE values (1, 'CODFSDFE', 0), (4, 'TWERDFWER', 321);");
        raw.exec(
            "create table CVRJTH(ID INT PRIMARY KEY     NOT NULL,NAME           TEXT    NOT "
            "NULL,DATA            INT     NOT NULL );");
        raw.exec("insert into CVRJTH values (2, 'DSFSERDF', 9);");
    }
    DataManager store = startedStore();
    const StoreSnapshot s = snapshot();
    ASSERT_EQ(s.data.size(), 15u);
    EXPECT_EQ(s.data.at(4).second, 321) << "a stored best distance must survive the repair";
    EXPECT_EQ(s.data.at(7), std::make_pair(std::string("SDFEWF"), 1)) << "armor starts at 1";
    EXPECT_TRUE(store.isCoinValue()) << "the check words come back with a zero count";
    ASSERT_EQ(s.jewels.size(), 7u);
    EXPECT_EQ(s.jewels.at(2).second, 9);
    EXPECT_EQ(s.jewels.at(5), std::make_pair(std::string("UIYUJHG"), 0));
    EXPECT_THAT(store.selectSwordTable(), ElementsAre(0));
}

// How a progress file can be unusable, made from a good file with values in it.
struct DamageCase {
    // Used as the last part of the test's name, so it must be unique in the table and made only of
    // letters, digits and underscores, as googletest requires.
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture anything. It is called
    // with the path of a good file whose log has already been copied into it.
    void (*damage)(const std::string& file);
};

// Changes bytes in place: the mode "r+b" keeps the length and all other content, where "wb" would
// empty the file first. A failed ASSERT here returns from this function only; the test that called
// it goes on, although it is marked as failed.
void overwrite(const std::string& file, long offset, const std::string& bytes) {
    std::FILE* f = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, offset, SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The first entries break the file itself. Garbage replaces all content, because an ofstream
// truncates by default. CutShort leaves 4096 + 100 = 4196 bytes, which is the first page and a
// stump of the second.
const DamageCase kDamageCases[] = {
    {"Garbage", [](const std::string& f) { std::ofstream(f) << "not a database at all\n"; }},
    {"CutShort", [](const std::string& f) { std::filesystem::resize_file(f, 4096 + 100); }},
    {"DamagedPage",
     [](const std::string& f) {
         // Page 2 (the data table's b-tree) becomes noise.
         overwrite(f, 4096, std::string(4096, '\x5a'));
     }},
    {"ForeignTable",
     [](const std::string& f) {
         // The file remains a sound SQLite database here and the table keeps its name; only its
         // columns differ. A check that the file can be read is therefore not enough to catch this
         // case, the start has to look at the table definitions as well.
         RawDatabase raw(f);
         raw.exec("drop table CVSAFDFE; create table CVSAFDFE(KEY TEXT, VALUE TEXT);");
     }},
    // Objects of its own would run inside the game's statements.
    {"ATrigger",
     [](const std::string& f) {
         // With this trigger in place, a single jewel write would set every DATA value in CVSAFDFE
         // to 0, the coin count and all levels included.
         RawDatabase(f).exec(
             "create trigger t after update on CVRJTH begin update CVSAFDFE set DATA = 0; end;");
     }},
    // Another program's database: never extended with the game's tables.
    {"AnotherProgramsDatabase",
     [](const std::string& f) {
         // The game's file goes first, so that the raw connection creates a new database which
         // holds the foreign table and nothing of the game's.
         std::filesystem::remove(f);
         RawDatabase(f).exec("create table photos(name text);");
     }},
};

// Adds GetParam() to the common fixture, so each TEST_P of this class runs once for every entry of
// kDamageCases, each time in a new directory.
class UnusableProgressTest : public DataManagerTest,
                             public ::testing::WithParamInterface<DamageCase> {};

TEST_P(UnusableProgressTest, IsKeptBesideAndAFreshProgressStarts) {
    {
        DataManager store = startedStore();
        // 555 and 40 differ from the initial zeros. Without them, a later reading of 0 could not
        // tell a fresh progress from the old one carried over.
        store.updateDataTable("TWERDFWER", 555);
        store.updateJewelTable(1, 40);
    }
    StoreJournal::foldLogIntoFile(databaseFile());  // the game's clean exit
    GetParam().damage(databaseFile());
    // Read after the damage and before the store sees the file: the copy kept beside must equal
    // these bytes, not those of the good file.
    const std::string damaged = testsupport::readBytes(databaseFile());

    ::testing::internal::CaptureStderr();
    DataManager store(directory());
    store.initManager();
    const std::string err = ::testing::internal::GetCapturedStderr();

    const std::vector<std::string> kept = keptCopies();
    ASSERT_EQ(kept.size(), 1u) << "one dated copy beside the new file";
    EXPECT_EQ(testsupport::readBytes(kept[0]), damaged)
        << "the copy holds the file as it was found";
    // The message ends in a newline, so counting newlines counts lines. There must be exactly one,
    // and it has to name both the progress file and the copy.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_THAT(err, HasSubstr(databaseFile()));
    EXPECT_THAT(err, HasSubstr(kept[0]));
    EXPECT_EQ(store.selectDataTable("SDFEWF"), 1) << "a fresh progress";
    EXPECT_EQ(store.selectDataTable("TWERDFWER"), 0);
    EXPECT_EQ(store.takeStartNotice(), DataManager::kUnreadableProgressNotice);
    EXPECT_EQ(store.takeStartNotice(), "") << "the player is told once";

    // A new store object on the file the last one made. An empty notice here shows that the fresh
    // file passes the same checks that turned the damaged one away.
    DataManager again(directory());
    again.initManager();
    EXPECT_EQ(again.takeStartNotice(), "") << "the fresh file is sound at the next start";
}

// The file goes bad under a store that is open (another program wrote over
// it): the next start of a scene sets it aside like a start of the game, and
// the store's writes go to the fresh file, never into the one kept beside.
TEST_P(UnusableProgressTest, FoundAtASceneStartOfAnOpenStoreIsKeptBesideUntouched) {
    DataManager store = startedStore();
    store.updateDataTable("TWERDFWER", 555);
    // Pages in the log are read from it, over the file's: the damage is done
    // to the file as it is once the log is copied into it.
    StoreJournal::foldLogIntoFile(databaseFile());
    GetParam().damage(databaseFile());
    const std::string damaged = testsupport::readBytes(databaseFile());

    ::testing::internal::CaptureStderr();
    // The second initManager() on the same object, which was built while the file was still good.
    // It has to examine the file again and may not rely on what the first start found.
    store.initManager();
    ::testing::internal::GetCapturedStderr();
    store.updateDataTable("TWERDFWER", 77);
    store.updateJewelTable(2, 9);

    const std::vector<std::string> kept = keptCopies();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(testsupport::readBytes(kept[0]), damaged)
        << "nothing may be written into the file kept beside";
    const StoreSnapshot fresh = snapshot();
    EXPECT_EQ(fresh.data.at(4).second, 77) << "the write went to the file in its place";
    EXPECT_EQ(fresh.jewels.at(2).second, 9);
    EXPECT_EQ(store.takeStartNotice(), DataManager::kUnreadableProgressNotice);
}

// The last argument builds the end of each test's name from the entry, for example
// Table/UnusableProgressTest.IsKeptBesideAndAFreshProgressStarts/CutShort, so a failure names its
// damage instead of a number.
INSTANTIATE_TEST_SUITE_P(Table, UnusableProgressTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, AnEmptyFileIsAFirstStartNotDamage) {
    // Opening and closing the stream leaves a file of zero bytes. SQLite takes such a file for a
    // new database without tables, so the start has to fill it and not set it aside.
    std::ofstream(databaseFile()).close();
    DataManager store = startedStore();
    EXPECT_EQ(store.takeStartNotice(), "");
    EXPECT_EQ(store.selectDataTable("SDFEWF"), 1);
}

// A full disk on the very first start: no table can be made, so the game
// stops with a message naming the file instead of playing on with zeros.
TEST_F(DataManagerTest, NothingWritableEndsTheProcessWithAFailureStatus) {
    // Must run only in the child process that EXPECT_EXIT starts: the signal setting and the file
    // size limit hold for a whole process, and an unprivileged process cannot raise its hard limit
    // again. The tests that follow would otherwise inherit both.
    const auto startOnAFullDisk = [this] {
        // A write beyond the limit raises SIGXFSZ, whose default action kills the process. With
        // the signal ignored, the write fails with an error instead, which the store can report
        // before it exits by itself.
        std::signal(SIGXFSZ, SIG_IGN);
        // Room for the messages the test reads (captured in a file), not for a page.
        const rlimit noRoom{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &noRoom);
        DataManager store(directory());
        store.initManager();
    };
    EXPECT_EXIT(startOnAFullDisk(), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Cannot use the progress file .*GameData.sqlite: its tables cannot be written");
}

// Another connection's write lock that ends soon is waited for.
TEST_F(DataManagerTest, APurchaseWaitsForAShortLockOfAnotherConnection) {
    DataManager store = startedStore();
    store.updateJewelTable(1, 50);
    RawDatabase other(databaseFile());
    // The exclusive lock is taken at once and not at the first write, so it is surely held before
    // the thread starts and before the purchase begins.
    other.exec("begin exclusive;");
    // The thread lets the lock go after about 100 ms while the purchase waits on the main thread.
    // It uses the connection by reference, so join() has to come before that connection goes out
    // of scope, and nothing else may use it until then.
    std::thread release([&other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.exec("rollback;");
    });
    const bool bought = store.storePurchase(1, 30, 2, 0, "ERERWEER", 2);
    release.join();
    EXPECT_TRUE(bought);
    EXPECT_EQ(store.selectDataTable("ERERWEER"), 2);
}

TEST_F(DataManagerTest, UnknownKeysReadZeroAndWriteNothing) {
    DataManager store = startedStore();
    const StoreSnapshot before = snapshot();
    // Keys match exactly: the lower-case form and the one with a trailing blank are as unknown as
    // NOPE. Their ID is 0, which can stand for no row because the IDs begin at 1.
    for (const char* key : {"", "sdfewf", "SDFEWF ", "NOPE"}) {
        EXPECT_EQ(DataManager::getDataTableId(key), 0) << '"' << key << '"';
        EXPECT_EQ(store.selectDataTable(key), 0);
        store.updateDataTable(key, 99);
    }
    // 0 and 8 are the neighbours of the valid kinds 1 to 7 on both sides.
    EXPECT_EQ(store.selectJewelTable(0), 0);
    EXPECT_EQ(store.selectJewelTable(8), 0);
    store.updateJewelTable(8, 99);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DataManagerTest, WritesAreInTheFileBeforeTheCallReturns) {
    DataManager writer = startedStore();
    // This store is never started. Reading needs only the tables, which the writer's start has
    // already made in the same file.
    DataManager reader(directory());
    writer.updateDataTable("TWERDFWER", 321);
    writer.updateJewelTable(7, 15);
    EXPECT_EQ(reader.selectDataTable("TWERDFWER"), 321);
    EXPECT_EQ(reader.selectJewelTable(7), 15);
    RawDatabase(databaseFile()).exec("update CVSAFDFE set DATA = 5 where ID = 15");
    EXPECT_EQ(writer.selectDataTable("CFEER"), 5) << "a read must not come from a cache";
}

TEST_F(DataManagerTest, InsertingAnOwnedSwordChangesNothing) {
    DataManager store = startedStore();
    // The result tells whether a row was added, so a sword already owned gives false. That holds
    // for sword 0 as well, which the first start put there.
    EXPECT_TRUE(store.insertSwordTable(21));
    EXPECT_FALSE(store.insertSwordTable(21));
    EXPECT_FALSE(store.insertSwordTable(0));
    EXPECT_THAT(store.selectSwordTable(), ElementsAre(0, 21));
    EXPECT_TRUE(store.isHaveSword(21));
    EXPECT_FALSE(store.isHaveSword(22));
}

struct BonusCase {
    const char* name;
    int sword;
    float bonus;
};

class SwordBonusTest : public ::testing::TestWithParam<BonusCase> {};

TEST_P(SwordBonusTest, BonusFollowsTheRank) {
    EXPECT_FLOAT_EQ(DataManager::getSwordDamageBonus(GetParam().sword), GetParam().bonus);
}

// The numbers sit where the bonus changes: 21 gives 10 and 22 gives 15, 27 gives 20 and 28 gives
// 25. Sword 15, which is in none of the lists, and the numbers -1 and 29 outside the catalogue
// fall back to the lowest bonus, 5.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, SwordBonusTest,
    ::testing::Values(BonusCase{"StartingSword", 0, 5}, BonusCase{"NormalFive", 5, 5},
                      BonusCase{"UnrankedFifteen", 15, 5}, BonusCase{"Unique", 21, 10},
                      BonusCase{"Legendary", 22, 15}, BonusCase{"SuperLegendary", 27, 20},
                      BonusCase{"Ultimate", 28, 25}, BonusCase{"BeyondTheCatalogue", 29, 5},
                      BonusCase{"Negative", -1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The four lists are joined and sorted, then compared with 0 to 27 without 15, which is 27
// numbers. A sword left out, listed twice or put into two lists makes the comparison fail. The
// order inside the first two lists is checked separately, since sorting hides it.
TEST(SwordCatalogueTest, ListsHoldEverySwordOneToTwentySevenButFifteenOnce) {
    std::vector<int> all;
    for (const auto& list :
         {DataManager::getSwordNormalIndex(), DataManager::getSwordUniqueIndex(),
          DataManager::getSwordLegendaryIndex(), DataManager::getSwordSuperLegendaryIndex()}) {
        all.insert(all.end(), list.begin(), list.end());
    }
    EXPECT_THAT(DataManager::getSwordNormalIndex(),
                ElementsAre(0, 10, 11, 13, 14, 12, 6, 3, 8, 20, 9, 5));
    EXPECT_THAT(DataManager::getSwordUniqueIndex(), ElementsAre(1, 2, 7, 4, 16, 21, 17, 18, 19));
    std::sort(all.begin(), all.end());
    std::vector<int> expected;
    for (int n = 0; n <= 27; ++n) {
        if (n != 15) expected.push_back(n);
    }
    EXPECT_EQ(all, expected);
}

TEST_F(DataManagerTest, CloudRestoreAgainstTheEmptyStoreChangesNothing) {
    DataManager store = startedStore();
    store.updateDataTable("ERERWEER", 9);
    store.updateDataTable("CFEER", 2);
    store.updateJewelTable(4, 31);
    store.insertSwordTable(26);
    // By now all three tables hold something other than their initial rows, so a restore that
    // wrote zeros or first values over them would change the snapshot.
    const StoreSnapshot before = snapshot();
    store.mirrorToCloud();
    store.restoreFromCloud();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DataManagerTest, SchemaTextIsTheSharedFileFormat) {
    // The returned store is dropped at once; the tables it made stay in the file, and the file is
    // all this test looks at.
    startedStore();
    auto rows = RawDatabase(databaseFile())
                    .rows("select name, sql from sqlite_master where type = 'table' order by name");
    ASSERT_EQ(rows.size(), 3u);
    // SQLite keeps the text of a CREATE TABLE statement nearly as it was written, blanks included.
    // The uneven spacing is therefore part of the expected text, and tidying the store's SQL would
    // fail this test.
    const std::string named =
        "(ID INT PRIMARY KEY     NOT NULL,NAME           TEXT    NOT NULL,DATA            INT     "
        "NOT NULL )";
    EXPECT_EQ(rows[0][0], "CVRJTH");
    EXPECT_EQ(rows[0][1], "CREATE TABLE CVRJTH" + named);
    EXPECT_EQ(rows[1][0], "CVSAFDFE");
    EXPECT_EQ(rows[1][1], "CREATE TABLE CVSAFDFE" + named);
    EXPECT_EQ(rows[2][0], "CVVDVDVD");
    EXPECT_EQ(rows[2][1],
              "CREATE TABLE CVVDVDVD(ID INT PRIMARY KEY     NOT NULL,DATA          INT     NOT "
              "NULL )");
}

TEST_F(DataManagerTest, SaveFileWrittenByAnotherBuildLoadsUnchanged) {
    {
        RawDatabase raw(databaseFile());
        raw.exec(
            "create table CVSAFDFE(ID INT PRIMARY KEY     NOT NULL,NAME           TEXT    NOT "
            "NULL,DATA            INT     NOT NULL );"
            "create table CVVDVDVD(ID INT PRIMARY KEY     NOT NULL,DATA          INT     NOT NULL "
            ");"
            "create table CVRJTH(ID INT PRIMARY KEY     NOT NULL,NAME           TEXT    NOT "
            "NULL,DATA            INT     NOT NULL );");
        std::string rows;
        // Row n holds 100 + n and jewel kind k holds 10 * k, so each value names its row: row 4
        // must read 104, row 15 must read 115 and kind 6 must read 60.
        for (int id = 1; id <= 15; ++id) {
            rows += "insert into CVSAFDFE values (" + std::to_string(id) + ", '" +
                    kRowKeys[id - 1] + "', " + std::to_string(100 + id) + ");";
        }
        // Every jewel row is named 'J' instead of its usual name. The equal snapshots below show
        // that a start neither rejects nor corrects such names.
        for (int kind = 1; kind <= 7; ++kind) {
            rows += "insert into CVRJTH values (" + std::to_string(kind) + ", 'J', " +
                    std::to_string(10 * kind) + ");";
        }
        // Inserted as 0, 25, 3 on purpose. In SQLite an INT PRIMARY KEY, unlike INTEGER PRIMARY
        // KEY, is not the rowid, so a plain read returns the rows as they were inserted; sorting
        // by ID would give 0, 3, 25.
        rows +=
            "insert into CVVDVDVD values (0, 0); insert into CVVDVDVD values (25, 25);"
            "insert into CVVDVDVD values (3, 3);";
        raw.exec(rows);
    }
    const StoreSnapshot before = snapshot();
    DataManager store = startedStore();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(store.selectDataTable("TWERDFWER"), 104);
    EXPECT_EQ(store.selectDataTable("CFEER"), 115);
    EXPECT_EQ(store.selectJewelTable(6), 60);
    EXPECT_THAT(store.selectSwordTable(), ElementsAre(0, 25, 3)) << "storage order is kept";
}

TEST_F(DataManagerTest, PurchaseStoresBothCountsAndTheLevel) {
    DataManager store = startedStore();
    store.updateJewelTable(1, 50);
    store.updateJewelTable(2, 20);
    // The numbers are the counts to be stored, not prices: kind 1 goes from 50 to 30 and kind 2
    // from 20 to 5. The same holds for the level, which becomes 2.
    EXPECT_TRUE(store.storePurchase(1, 30, 2, 5, "ERERWEER", 2));
    EXPECT_EQ(store.selectJewelTable(1), 30);
    EXPECT_EQ(store.selectJewelTable(2), 5);
    EXPECT_EQ(store.selectDataTable("ERERWEER"), 2);
}

// A purchase is three writes (jewel kind 1, jewel kind 2, the level in row
// 6); each in turn fails on a trigger, after the ones before it ran.
struct InterruptedWrite {
    const char* name;
    const char* trigger;
};

// The condition on NEW.ID lets the writes before the chosen one succeed. In SQLite raise(abort)
// undoes only the statement that fired the trigger and leaves the transaction open, so the earlier
// jewel writes disappear only if the store itself rolls back.
const InterruptedWrite kInterruptedWrites[] = {
    {"FirstJewel",
     "create trigger fail_write before update on CVRJTH when NEW.ID = 1 "
     "begin select raise(abort, 'disk full'); end;"},
    {"SecondJewel",
     "create trigger fail_write before update on CVRJTH when NEW.ID = 2 "
     "begin select raise(abort, 'disk full'); end;"},
    {"Level",
     "create trigger fail_write before update on CVSAFDFE when NEW.ID = 6 "
     "begin select raise(abort, 'disk full'); end;"},
};

class InterruptedPurchaseTest : public DataManagerTest,
                                public ::testing::WithParamInterface<InterruptedWrite> {};

TEST_P(InterruptedPurchaseTest, LeavesTheStoreAsBefore) {
    DataManager store = startedStore();
    store.updateJewelTable(1, 50);
    store.updateJewelTable(2, 20);
    // The trigger is planted after the counts are set up, because it would also stop
    // updateJewelTable(). The snapshot comes after it, so it shows the store right before the
    // purchase.
    RawDatabase(databaseFile()).exec(GetParam().trigger);
    const StoreSnapshot before = snapshot();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.storePurchase(1, 30, 2, 5, "ERERWEER", 2));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("SQL error: disk full"));
    EXPECT_EQ(snapshot(), before) << "a purchase must not be half written";
}

INSTANTIATE_TEST_SUITE_P(Table, InterruptedPurchaseTest, ::testing::ValuesIn(kInterruptedWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataManagerTest, PurchaseWhileTheFileIsLockedFailsWhole) {
    DataManager store = startedStore();
    store.updateJewelTable(1, 50);
    const StoreSnapshot before = snapshot();
    RawDatabase other(databaseFile());
    // Nothing releases this lock while the purchase runs, unlike in the test with the short lock,
    // so the store has to stop waiting by itself and report failure.
    other.exec("begin exclusive;");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.storePurchase(1, 30, 2, 5, "ERERWEER", 2));
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("SQL error: database is locked"));
    // Ends the lock before the file is read again, so the snapshot does not depend on reading
    // beside another connection's exclusive transaction.
    other.exec("rollback;");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DataManagerTest, BoxOpeningTakesOneKeyAndOneBoxAndGivesThePrize) {
    DataManager store = startedStore();
    // Two openings follow, so the keys go from 3 to 1 and the boxes from 2 to 0. The jewel amount
    // is added to what is there, 4 + 9 = 13, whereas storePurchase() takes the final count.
    store.updateDataTable("CFEER", 3);
    store.updateDataTable("QWEWSDW", 2);
    store.updateJewelTable(5, 4);

    EXPECT_TRUE(store.openBoxForSword(17));
    EXPECT_TRUE(store.openBoxForJewels(5, 9));
    EXPECT_EQ(store.selectDataTable("CFEER"), 1);
    EXPECT_EQ(store.selectDataTable("QWEWSDW"), 0);
    EXPECT_THAT(store.selectSwordTable(), ElementsAre(0, 17));
    EXPECT_EQ(store.selectJewelTable(5), 13);

    store.updateDataTable("QWEWSDW", 1);
    EXPECT_TRUE(store.openBoxForSword(17)) << "a sword already owned still uses the key";
    EXPECT_THAT(store.selectSwordTable(), ElementsAre(0, 17));
    EXPECT_EQ(store.selectDataTable("CFEER"), 0);
}

TEST_F(DataManagerTest, NoBoxOpensWithoutAKeyAndABox) {
    DataManager store = startedStore();
    // One pair lacks the key, one lacks the box, and the last starts below zero. That one would
    // pass a test for "not zero", so the counts have to be compared as greater than zero.
    for (auto [keys, boxes] : {std::pair{0, 2}, std::pair{2, 0}, std::pair{-1, -1}}) {
        store.updateDataTable("CFEER", keys);
        store.updateDataTable("QWEWSDW", boxes);
        const StoreSnapshot before = snapshot();
        EXPECT_FALSE(store.openBoxForSword(9)) << keys << " keys, " << boxes << " boxes";
        EXPECT_FALSE(store.openBoxForJewels(2, 7)) << keys << " keys, " << boxes << " boxes";
        EXPECT_EQ(snapshot(), before) << "no count goes below zero and no prize comes";
    }
}

TEST_F(DataManagerTest, BoxOpeningInterruptedAtThePrizeKeepsTheKeyAndTheBox) {
    DataManager store = startedStore();
    store.updateDataTable("CFEER", 1);
    store.updateDataTable("QWEWSDW", 1);
    RawDatabase raw(databaseFile());
    // Only the tables that receive prizes are blocked. Taking the key and the box changes
    // CVSAFDFE, which has no trigger, so those writes can succeed and must be undone together with
    // the failed prize.
    raw.exec(
        "create trigger fail_sword before insert on CVVDVDVD "
        "begin select raise(abort, 'no room'); end;"
        "create trigger fail_jewel before update on CVRJTH "
        "begin select raise(abort, 'no room'); end;");
    const StoreSnapshot before = snapshot();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.openBoxForSword(9));
    EXPECT_FALSE(store.openBoxForJewels(2, 7));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DataManagerTest, DeleteDatasEmptiesTheTablesAndTheNextStartRefillsThem) {
    DataManager store = startedStore();
    store.updateDataTable("SDFEWF", 40);
    store.insertSwordTable(3);
    store.deleteDatas();
    // The snapshot still finds all three tables: deleting removes the rows and leaves the tables,
    // which the next start fills as if it were the first.
    const StoreSnapshot empty = snapshot();
    EXPECT_TRUE(empty.data.empty() && empty.swords.empty() && empty.jewels.empty());
    store.initManager();
    EXPECT_EQ(store.selectDataTable("SDFEWF"), 1);
    EXPECT_THAT(store.selectSwordTable(), ElementsAre(0));
}

TEST_F(DataManagerTest, CoinSurvivesARestartAndResetsWhenEdited) {
    {
        DataManager store = startedStore();
        // 40 + 1 - 11 = 30. The store ends with endManager() and goes out of scope, so the 30 read
        // below can only have come from the file.
        store.addCoin(40);
        store.addCoinOne();
        store.minusCoin(11);
        EXPECT_EQ(store.getCoin(), 30);
        store.endManager();
    }
    DataManager store = startedStore();
    EXPECT_EQ(store.getCoin(), 30);
    EXPECT_TRUE(store.isCoinValue());

    // Changes the count in row 1 and leaves the check words in rows 2 and 3 as they were for 30,
    // so they no longer agree. initCoin() then makes the running store take up the edited row.
    RawDatabase(databaseFile()).exec("update CVSAFDFE set DATA = 9999 where ID = 1");
    store.initCoin();
    EXPECT_FALSE(store.isCoinValue());
    store.addCoin(2);
    EXPECT_EQ(store.getCoin(), 0) << "a change of an edited count resets it to zero instead";
    EXPECT_TRUE(store.isCoinValue());
    store.addCoin(2);
    EXPECT_EQ(store.getCoin(), 2) << "and the next change counts from there";

    RawDatabase(databaseFile()).exec("update CVSAFDFE set DATA = 77 where ID = 1");
    store.initCoin();
    // Neither 77 - 7 = 70 nor a negative number may result: taking coins away from an edited count
    // resets it to 0 just as adding does.
    store.minusCoin(7);
    EXPECT_EQ(store.getCoin(), 0);

    RawDatabase(databaseFile()).exec("update CVSAFDFE set DATA = 500 where ID = 1");
    store.initCoin();
    // No coin is added or taken this time. Ending the coin count is enough to replace the edited
    // 500 in the file with 0.
    store.endCoin();
    EXPECT_EQ(store.selectDataTable("CODFSDFE"), 0);
}

TEST_F(DataManagerTest, OpenFailureEndsTheProcessWithAFailureStatus) {
    // Built outside EXPECT_EXIT on purpose: the constructor must not open the file, or it would
    // end the test process itself. The failure belongs to the first read, which runs in the child
    // process.
    DataManager store(directory() + "missing/folder/");
    EXPECT_EXIT(store.selectDataTable("SDFEWF"), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Can't open database: unable to open database file \\(.*missing/folder/"
                "GameData.sqlite\\)\n");
}

}  // namespace
