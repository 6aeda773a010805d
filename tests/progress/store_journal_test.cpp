// The store's log ("GameData.sqlite-wal") and the files beside a progress
// file: a log is only ever read into the file it was written for; copies,
// backups and exports are one file each; a clean exit leaves the file alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "progress/DataManager.h"
#include "progress/ProgressArchive.h"
#include "progress/ProgressBackup.h"
#include "progress/StoreJournal.h"
#include "tests/progress/raw_database.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Bytes 18 and 19 of a database's header: 1 in the rollback journal's mode, 2 in the log's.
int headerMode(const std::string& file) {
    const std::string bytes = testsupport::readBytes(file);
    return bytes.size() >= 20 && bytes[18] == bytes[19] ? bytes[18] : 0;
}

uintmax_t sizeOf(const std::string& file) {
    std::error_code missing;
    const uintmax_t size = fs::file_size(file, missing);
    return missing ? 0 : size;
}

// The side files that lie beside `file`.
std::vector<std::string> sideFilesOf(const std::string& file) {
    std::vector<std::string> found;
    for (const char* suffix : StoreJournal::kSideSuffixes) {
        if (fs::exists(file + suffix)) found.push_back(file + suffix);
    }
    return found;
}

// The jewels of kind 1 in `file` read alone: copied first under a name with
// nothing beside it.
int jewelsReadAlone(const std::string& file, const std::string& scratch) {
    fs::copy_file(file, scratch, fs::copy_options::overwrite_existing);
    const auto rows = RawDatabase(scratch).rows("select DATA from CVRJTH where ID = 1");
    fs::remove(scratch);
    return rows.empty() ? -1 : std::stoi(rows[0][0]);
}

class StoreJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(here());
        fs::create_directories(there());
    }
    void TearDown() override { eng::Settings::getInstance()->reset(); }

    std::string here() const { return dir_.file("here") + "/"; }
    std::string there() const { return dir_.file("there") + "/"; }
    std::string store(const std::string& dataDir) const { return dataDir + DataManager::kFileName; }
    std::string scratch() const { return dir_.file("alone.sqlite"); }
    std::string archive() const { return dir_.file("progress.save"); }

    // A store whose last change (jewels of kind 1) is in its log only, as a
    // kill during play leaves it.
    void storeWithChangeInLog(const std::string& dataDir, int jewels) {
        DataManager data(dataDir);
        data.initManager();
        StoreJournal::foldLogIntoFile(store(dataDir));
        data.updateJewelTable(1, jewels);
        ASSERT_GT(sizeOf(store(dataDir) + "-wal"), 0u) << "the change waits in the log";
        ASSERT_NE(jewelsReadAlone(store(dataDir), scratch()), jewels)
            << "and the file alone does not hold it";
    }

    testsupport::TempDir dir_;
};

TEST_F(StoreJournalTest, ACleanExitLeavesTheWholeProgressInTheFileAlone) {
    storeWithChangeInLog(here(), 61);
    ASSERT_TRUE(StoreJournal::foldLogIntoFile(store(here())));
    EXPECT_TRUE(sideFilesOf(store(here())).empty());
    EXPECT_EQ(jewelsReadAlone(store(here()), scratch()), 61);
}

// Backups, staged imports and exports: a copy a player may move anywhere.
TEST_F(StoreJournalTest, CopiesAndExportsOfAStoreWithItsLogAreWholeSingleFiles) {
    storeWithChangeInLog(here(), 62);
    const std::string copy = dir_.file("copy.sqlite");
    std::string error;
    ASSERT_TRUE(ProgressBackup::copyDatabase(store(here()), copy, &error)) << error;
    const ProgressArchive::Result exported = ProgressArchive::exportTo(here(), archive());
    ASSERT_TRUE(exported.ok) << exported.message;

    for (const std::string& file : {copy, archive()}) {
        EXPECT_EQ(headerMode(file), 1) << file << ": in the rollback journal's mode";
        EXPECT_TRUE(sideFilesOf(file).empty()) << file;
        EXPECT_EQ(jewelsReadAlone(file, scratch()), 62) << file << " holds the change in the log";
    }
}

// A file copied back by hand over the store (an old backup, say), with the
// log of the store it replaced still beside it.
TEST_F(StoreJournalTest, ALogBesideAFileItWasNotWrittenForIsSetAsideUnread) {
    {
        DataManager first(here());
        first.initManager();
        first.updateJewelTable(1, 10);
    }
    const std::string backup = dir_.file("backup.sqlite");
    std::string error;
    ASSERT_TRUE(ProgressBackup::copyDatabase(store(here()), backup, &error)) << error;
    storeWithChangeInLog(here(), 99);
    fs::copy_file(backup, store(here()), fs::copy_options::overwrite_existing);

    ::testing::internal::CaptureStderr();
    DataManager restarted(here());
    restarted.initManager();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(restarted.selectJewelTable(1), 10) << "the file copied back, as it is";
    EXPECT_THAT(err, HasSubstr("does not belong to the progress file"));
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(here())) {
        kept |= entry.path().filename().string().rfind("GameData.sqlite-wal.damaged-", 0) == 0;
    }
    EXPECT_TRUE(kept) << "the log is kept aside, not thrown away";
    EXPECT_EQ(restarted.takeStartNotice(), "") << "the progress itself was sound";
}

TEST_F(StoreJournalTest, AnImportKeepsTheLogsChangeInTheBackupAndNeverInTheNewProgress) {
    {
        DataManager mine(here());
        mine.initManager();
        mine.updateJewelTable(1, 7);
    }
    const ProgressArchive::Result exported = ProgressArchive::exportTo(here(), archive());
    ASSERT_TRUE(exported.ok) << exported.message;
    storeWithChangeInLog(there(), 333);

    const ProgressArchive::Result imported = ProgressArchive::importFrom(archive(), there());
    ASSERT_TRUE(imported.ok) << imported.message;

    EXPECT_EQ(jewelsReadAlone(store(there()) + ProgressArchive::kBackupSuffix, scratch()), 333)
        << "the backup holds the change that was in the log";
    DataManager after(there());
    after.initManager();
    EXPECT_EQ(after.selectJewelTable(1), 7) << "the imported progress, with no old page in it";
    EXPECT_EQ(RawDatabase(store(there())).rows("PRAGMA integrity_check")[0][0], "ok");
}

TEST_F(StoreJournalTest, AnArchiveIsReadAloneOrNotAtAll) {
    storeWithChangeInLog(there(), 5);
    // A stale log at the archive's place goes when the archive is written.
    fs::copy_file(store(there()) + "-wal", archive() + "-wal");
    {
        DataManager mine(here());
        mine.initManager();
    }
    const ProgressArchive::Result exported = ProgressArchive::exportTo(here(), archive());
    ASSERT_TRUE(exported.ok) << exported.message;
    EXPECT_TRUE(sideFilesOf(archive()).empty());

    // One put beside it afterwards would be read into it: the import refuses.
    fs::copy_file(store(there()) + "-wal", archive() + "-wal");
    const StoreSnapshot before = RawDatabase(store(there())).snapshot();
    const ProgressArchive::Result imported = ProgressArchive::importFrom(archive(), there());
    EXPECT_FALSE(imported.ok);
    EXPECT_THAT(imported.message, HasSubstr("has a log beside it"));
    EXPECT_THAT(imported.message, HasSubstr("Nothing was changed"));
    EXPECT_EQ(RawDatabase(store(there())).snapshot(), before);
}

}  // namespace
