// Saves the player can keep: the progress exported to one file and imported
// again elsewhere, the previous progress kept beside it, damaged or foreign
// files refused with nothing changed, and the copy kept before a future
// change of the file layout.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "progress/DataManager.h"
#include "progress/ProgressArchive.h"
#include "progress/ProgressBackup.h"
#include "progress/ProgressStaging.h"
#include "tests/progress/raw_database.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Two installations, "here" and "there", each with a store and settings.
class ProgressArchiveTest : public ::testing::Test {
protected:
    // The two installations differ in everything the tests compare: 41 jewels of kind 3 and sword
    // 22 here, 7 jewels of kind 5 there, and a different settings key in each. A mix of old and
    // new progress therefore shows up as equal to neither. Both managers are locals, so no test
    // starts with one of them alive.
    void SetUp() override {
        for (const std::string& dir : {here(), there()}) fs::create_directories(dir);
        DataManager mine(here());
        mine.initManager();
        mine.updateJewelTable(3, 41);
        mine.updateDataTable("TWERDFWER", 512);  // the best distance
        mine.insertSwordTable(22);
        writeSettings(here(), "first start", "1");
        DataManager theirs(there());
        theirs.initManager();
        theirs.updateJewelTable(5, 7);
        writeSettings(there(), "rating pop", "1");
    }
    // Settings is one instance for the whole process, so it is reset to keep one test's values out
    // of the next.
    void TearDown() override { eng::Settings::getInstance()->reset(); }

    // The closing slash matters: store() and settings() append the file name by plain
    // concatenation.
    std::string here() const { return dir_.file("here") + "/"; }
    std::string there() const { return dir_.file("there") + "/"; }
    std::string archive() const { return dir_.file("progress.save"); }
    static std::string store(const std::string& dataDir) {
        return dataDir + DataManager::kFileName;
    }
    static std::string settings(const std::string& dataDir) {
        return dataDir + eng::Settings::kFileName;
    }
    // Writes the file directly, without touching the process-wide Settings values, and leaves this
    // one key as its whole content.
    static void writeSettings(const std::string& dataDir, const std::string& key,
                              const std::string& value) {
        eng::FileUtils::getInstance()->writeStringToFile(eng::Settings::serialize({{key, value}}),
                                                         settings(dataDir));
    }
    void exportHere() {
        const ProgressArchive::Result exported = ProgressArchive::exportTo(here(), archive());
        ASSERT_TRUE(exported.ok) << exported.message;
    }

    testsupport::TempDir dir_;
};

TEST_F(ProgressArchiveTest, ExportAndImportCarryTheProgressAndKeepThePreviousOne) {
    exportHere();
    // Both snapshots and the settings bytes are taken before the import, since afterwards the old
    // progress can be found only in the .bak files.
    const StoreSnapshot mine = RawDatabase(store(here())).snapshot();
    const StoreSnapshot theirs = RawDatabase(store(there())).snapshot();
    const std::string theirSettings = testsupport::readBytes(settings(there()));

    const ProgressArchive::Result imported = ProgressArchive::importFrom(archive(), there());
    ASSERT_TRUE(imported.ok) << imported.message;
    EXPECT_THAT(imported.message, HasSubstr(store(there()) + ".bak"));
    EXPECT_EQ(RawDatabase(store(there())).snapshot(), mine) << "every row came across";
    EXPECT_EQ(testsupport::readBytes(settings(there())), testsupport::readBytes(settings(here())))
        << "and the settings";
    EXPECT_EQ(RawDatabase(store(there()) + ".bak").snapshot(), theirs) << "the old progress kept";
    EXPECT_EQ(testsupport::readBytes(settings(there()) + ".bak"), theirSettings);

    // The archive carries the settings in a table of its own, cryptal_settings. It must not stay
    // behind in the store, where it would be an object the game does not know.
    RawDatabase imported_(store(there()));
    EXPECT_TRUE(
        imported_.rows("select name from sqlite_master where name = 'cryptal_settings'").empty())
        << "the imported store is a store like any other";
    // 0 is SQLite's default, the value of a database on which no application id was set.
    EXPECT_EQ(imported_.rows("pragma application_id").at(0).at(0), "0");
    // Opened once more through the game's own class, since raw rows alone do not show that the
    // game can start on the imported file.
    DataManager reopened(there());
    reopened.initManager();
    EXPECT_EQ(reopened.selectJewelTable(3), 41);
    EXPECT_TRUE(reopened.isHaveSword(22));
}

// A store already open on the folder reads the imported progress, and its
// writes land in it.
TEST_F(ProgressArchiveTest, AStoreOpenDuringTheImportUsesTheImportedProgress) {
    exportHere();
    DataManager open(there());
    open.initManager();
    // Reading before the import makes sure the store is really in use on the old file, and 7 tells
    // the old progress from the new.
    ASSERT_EQ(open.selectJewelTable(5), 7);

    ASSERT_TRUE(ProgressArchive::importFrom(archive(), there()).ok);
    EXPECT_EQ(open.selectJewelTable(3), 41);
    // Kind 5 was given only to the other installation, so 0 proves that the old rows were replaced
    // and not merged.
    EXPECT_EQ(open.selectJewelTable(5), 0);
    EXPECT_TRUE(open.isHaveSword(22));
    open.updateJewelTable(6, 3);
    EXPECT_EQ(RawDatabase(store(there())).snapshot().jewels.at(6).second, 3);
    // On POSIX systems an open file handle follows a renamed file, so a store that held on to its
    // old handle could end up writing the 3 into the backup.
    EXPECT_EQ(RawDatabase(store(there()) + ".bak").snapshot().jewels.at(6).second, 0)
        << "the progress kept as a backup is not written";
}

TEST_F(ProgressArchiveTest, ExportingWithoutProgressSaysSo) {
    // The folder "empty" was never created, so there is neither a store nor settings to export.
    const ProgressArchive::Result result =
        ProgressArchive::exportTo(dir_.file("empty") + "/", archive());
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message, HasSubstr("no progress"));
    EXPECT_FALSE(fs::exists(archive()));
}

// Settings that cannot be read (a folder in their place) are not silently
// left out of the save.
TEST_F(ProgressArchiveTest, ExportingWithUnreadableSettingsSaysSo) {
    // The file has to go first, because a directory cannot be created where a file of that name
    // exists.
    fs::remove(settings(here()));
    fs::create_directory(settings(here()));
    const ProgressArchive::Result result = ProgressArchive::exportTo(here(), archive());
    EXPECT_FALSE(result.ok);
    EXPECT_THAT(result.message, HasSubstr(settings(here()) + " cannot be read (it is a folder)"));
    EXPECT_FALSE(fs::exists(archive()));
    // The export's working file must be gone as well, not only the finished name.
    EXPECT_FALSE(fs::exists(archive() + ".partial"));
}

// A file an import must refuse, made from a good archive (or not): damaged,
// foreign, holding objects of its own (which would run or stand in for the
// game's statements later) or values no game reaches or holds.
struct RefusedCase {
    const char* name;
    // Gets the archive to damage and the path of the exporting installation's store, which only
    // AStoreWithoutTheGamesMark uses. It is a plain function pointer, so the lambdas below cannot
    // capture anything.
    void (*spoil)(const std::string& archive, const std::string& other);
    // A part of the message that the refusal must contain.
    const char* why;
};

class RefusedImport : public ProgressArchiveTest,
                      public ::testing::WithParamInterface<RefusedCase> {};

// Exports a good archive, lets the case spoil it, then imports it and compares the target's files
// byte for byte with their state before. Comparing bytes is stricter than comparing rows, as it
// also catches a store that was rewritten with the same content.
TEST_P(RefusedImport, ChangesNothing) {
    exportHere();
    GetParam().spoil(archive(), store(here()));
    const std::string storeBefore = testsupport::readBytes(store(there()));
    const std::string settingsBefore = testsupport::readBytes(settings(there()));

    const ProgressArchive::Result result = ProgressArchive::importFrom(archive(), there());
    EXPECT_FALSE(result.ok);
    // Ties each case to its own check: a file refused for some other reason fails here.
    EXPECT_THAT(result.message, HasSubstr(GetParam().why));
    EXPECT_THAT(result.message, HasSubstr("Nothing was changed"));
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print the bytes of both files on a
    // mismatch.
    EXPECT_TRUE(testsupport::readBytes(store(there())) == storeBefore) << "the store is unchanged";
    EXPECT_TRUE(testsupport::readBytes(settings(there())) == settingsBefore)
        << "the settings are unchanged";
    EXPECT_FALSE(fs::exists(store(there()) + ".bak")) << "no backup of an unchanged progress";
    EXPECT_FALSE(fs::exists(store(there()) + ".import")) << "no leftover";
}

// Opening for both reading and writing keeps the existing content, where writing alone would empty
// the file. The file must exist already, and it keeps its length as long as the bytes end within
// it.
void overwriteAt(const std::string& path, size_t at, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(std::streamoff(at));
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

// Swaps the rows that the primary-key index of the named values gives for
// IDs 4 and 5, in the file's bytes: the table still holds every row once,
// only lookups by ID go to the wrong row.
void crossTheIndexOfRowsFourAndFive(const std::string& path, const std::string&) {
    int root = 0;
    int pageSize = 0;
    {
        // This block closes the database before its file is read and rewritten as plain bytes
        // below.
        RawDatabase raw(path);
        const auto rootRows = raw.rows(
            "select rootpage from sqlite_master where name = 'sqlite_autoindex_CVSAFDFE_1'");
        ASSERT_EQ(rootRows.size(), 1u);
        root = std::stoi(rootRows[0][0]);
        pageSize = std::stoi(raw.rows("pragma page_size").at(0).at(0));
    }
    std::string bytes = testsupport::readBytes(path);
    // SQLite numbers pages from 1, so with 4096-byte pages root page 3 starts at 2 * 4096 = 8192.
    const size_t page = size_t(root - 1) * size_t(pageSize);
    ASSERT_LE(page + size_t(pageSize), bytes.size());
    // An index cell: payload size 5, a record of two one-byte integers (ID, rowid).
    const auto rowidOf = [&](char id) {
        // The cell is 05 03 01 01, then the ID, then the rowid, so the rowid lies 5 bytes past the
        // match: a match at 8300 gives 8305. A match beyond this page belongs to something else
        // and counts as not found, and npos fails the same comparison.
        const size_t at = bytes.find(std::string("\x05\x03\x01\x01", 4) + id, page);
        return at < page + size_t(pageSize) ? at + 5 : std::string::npos;
    };
    const size_t four = rowidOf('\x04');
    const size_t five = rowidOf('\x05');
    ASSERT_NE(four, std::string::npos);
    ASSERT_NE(five, std::string::npos);
    // Only the rowids change places: ID 4 now leads to row 5 and ID 5 to row 4. The IDs in the
    // index stay in order and the pages stay well formed, so the damage shows only when index and
    // table are compared.
    std::swap(bytes[four], bytes[five]);
    overwriteAt(path, 0, bytes);
}

// The name of each case becomes part of its test name, so it has to be unique and made of letters
// and digits. Apart from the cases about the file itself, each starts from a complete good export
// and changes one aspect of it.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImport,
    ::testing::Values(RefusedCase{"Missing",
                                  [](const std::string& a, const std::string&) { fs::remove(a); },
                                  "cannot be read"},
                      RefusedCase{"NotADatabase",
                                  [](const std::string& a, const std::string&) {
                                      // Plain text lacks the header every SQLite file begins with,
                                      // so this fails before any table can be looked at.
                                      std::ofstream(a, std::ios::trunc) << "my holiday photos";
                                  },
                                  "not a saved progress of this game"},
                      RefusedCase{"AStoreWithoutTheGamesMark",
                                  [](const std::string& a, const std::string& store) {
                                      // This store holds the very progress that was exported, and
                                      // a game could run on it. It is still refused, so good rows
                                      // alone do not make a file an archive.
                                      fs::copy_file(store, a, fs::copy_options::overwrite_existing);
                                  },
                                  "not a saved progress of this game"},
                      RefusedCase{"Truncated",
                                  [](const std::string& a, const std::string&) {
                                      // The front half still has the file header, so the file is
                                      // recognised as a save and then refused as damaged, not as
                                      // foreign.
                                      fs::resize_file(a, fs::file_size(a) / 2);
                                  },
                                  "is damaged"},
                      RefusedCase{"ADamagedPage",
                                  [](const std::string& a, const std::string&) {
                                      // A b-tree page header takes 8 or 12 bytes, so 12 bytes
                                      // cover either kind. Page 1, with the file header and the
                                      // schema, stays intact.
                                      overwriteAt(a, 4096,
                                                  std::string(12, '\x5a'));  // page 2's header
                                  },
                                  "damaged"},
                      RefusedCase{"AJewelRowMissing",
                                  [](const std::string& a, const std::string&) {
                                      // Leaves six of the seven jewel kinds, so a lookup of kind 3
                                      // would find no row.
                                      RawDatabase(a).exec("delete from CVRJTH where ID = 3");
                                  },
                                  "jewel table"},
                      RefusedCase{"ANamedValueOutOfPlace",
                                  [](const std::string& a, const std::string&) {
                                      // One row goes and another comes, so the number of rows is
                                      // the same as before. Counting them would miss this; the IDs
                                      // have to be checked.
                                      RawDatabase(a).exec(
                                          "delete from CVSAFDFE where ID = 5;"
                                          "insert into CVSAFDFE (ID, NAME, DATA) values (16, "
                                          "'VSDFVSDF', 0)");
                                  },
                                  "named values"},
                      RefusedCase{"ARowAdded",
                                  [](const std::string& a, const std::string&) {
                                      // Row 16 of the named values and row 8 of the jewels lie
                                      // just past the end of their tables, with all the regular
                                      // rows still in place.
                                      RawDatabase(a).exec(
                                          "insert into CVSAFDFE (ID, NAME, DATA) values (16, "
                                          "'CVSAFDFE', 0);"
                                          "insert into CVRJTH (ID, NAME, DATA) values (8, "
                                          "'CVRJTH', 0)");
                                  },
                                  "named values"},
                      RefusedCase{"AnUnknownSword",
                                  [](const std::string& a, const std::string&) {
                                      // Sword 22 is imported without complaint in the first test,
                                      // so 15 is not refused for being too high: valid sword
                                      // numbers have gaps.
                                      RawDatabase(a).exec(
                                          "insert into CVVDVDVD (ID, DATA) values (15, 15)");
                                  },
                                  "sword table"},
                      RefusedCase{"ATriggerThatWipesTheProgress",
                                  [](const std::string& a, const std::string&) {
                                      // Creating the trigger changes no row, so every value is
                                      // still good at import time. It would act only on the first
                                      // later jewel update, setting named values 6 to 15 and all
                                      // jewels to 0, so it has to be found in the schema.
                                      RawDatabase(a).exec(
                                          "CREATE TRIGGER t AFTER UPDATE ON CVRJTH BEGIN UPDATE "
                                          "CVSAFDFE SET "
                                          "DATA=0 WHERE ID BETWEEN 6 AND 15; UPDATE CVRJTH SET "
                                          "DATA=0; END;");
                                  },
                                  "the trigger \"t\""},
                      RefusedCase{"AViewInPlaceOfATable",
                                  [](const std::string& a, const std::string&) {
                                      // The view returns the same rows under the same name, so
                                      // queries on CVSAFDFE would notice nothing. What gives it
                                      // away is the kind of object, and the renamed table.
                                      RawDatabase(a).exec(
                                          "ALTER TABLE CVSAFDFE RENAME TO old;"
                                          "CREATE VIEW CVSAFDFE AS SELECT * FROM old");
                                  },
                                  "which is not one of the game's"},
                      RefusedCase{"AnIndex",
                                  [](const std::string& a, const std::string&) {
                                      // An index alters no value, but it is still an object that
                                      // the game did not create.
                                      RawDatabase(a).exec("CREATE INDEX i ON CVRJTH(DATA)");
                                  },
                                  "the index \"i\""},
                      RefusedCase{"AGameTableWithOtherColumns",
                                  [](const std::string& a, const std::string&) {
                                      // The table name and the columns ID and DATA are kept and
                                      // only the declaration differs, so the definition itself has
                                      // to be compared.
                                      RawDatabase(a).exec(
                                          "DROP TABLE CVVDVDVD; CREATE TABLE CVVDVDVD(ID INTEGER "
                                          "PRIMARY KEY, "
                                          "DATA INT); INSERT INTO CVVDVDVD VALUES (0, 0)");
                                  },
                                  "the table \"CVVDVDVD\""},
                      RefusedCase{"ANegativeCount",
                                  [](const std::string& a, const std::string&) {
                                      RawDatabase(a).exec(
                                          "update CVRJTH set DATA = -1000000 where ID = 1");
                                  },
                                  "out of its range"},
                      RefusedCase{"ANegativeLevel",
                                  [](const std::string& a, const std::string&) {
                                      // The message must quote both the value and the row, so that
                                      // the player can be told what was wrong.
                                      RawDatabase(a).exec(
                                          "update CVSAFDFE set DATA = -5 where ID = 6");
                                  },
                                  "holds -5 in row 6"},
                      RefusedCase{"AValueBeyond32Bits",
                                  [](const std::string& a, const std::string&) {
                                      // 4294967301 is 2^32 + 5. Cut to 32 bits it would read as 5,
                                      // a perfectly ordinary count, so the range has to be checked
                                      // on the full 64-bit value.
                                      RawDatabase(a).exec(
                                          "update CVRJTH set DATA = 4294967301 where ID = 2");
                                  },
                                  "out of its range"},
                      RefusedCase{"AnItemPastItsLastLevel",
                                  [](const std::string& a, const std::string&) {
                                      // A small positive number that would do as a jewel count:
                                      // the upper limit belongs to this row, not to the table as a
                                      // whole.
                                      RawDatabase(a).exec(
                                          "update CVSAFDFE set DATA = 21 where ID = 11");
                                  },
                                  "holds 21 in row 11"},
                      RefusedCase{"TextInANumberColumn",
                                  [](const std::string& a, const std::string&) {
                                      // SQLite lets a number column hold text that it cannot
                                      // convert. Read as an integer, 'many' would give 0 and pass
                                      // for a real value, so the stored type has to be looked at.
                                      RawDatabase(a).exec(
                                          "update CVSAFDFE set DATA = 'many' where ID = 14");
                                  },
                                  "holds many in row 14"},
                      RefusedCase{"ARowIdThatIsNotAWholeNumber",
                                  [](const std::string& a, const std::string&) {
                                      // Read as an integer, 1.5 becomes 1, which would look like a
                                      // second row 1 and blur the fact that row 7 is gone.
                                      RawDatabase(a).exec(
                                          "update CVRJTH set ID = 1.5 where ID = 7");
                                  },
                                  "row 1.5 that is not one of its own"},
                      RefusedCase{"ASelectedSwordThatDoesNotExist",
                                  [](const std::string& a, const std::string&) {
                                      // Row 5 of the named values holds the selected sword. The
                                      // sword table is untouched here, so the fault shows only
                                      // when the two tables are compared.
                                      RawDatabase(a).exec(
                                          "update CVSAFDFE set DATA = 15 where ID = 5");
                                  },
                                  "selected sword 15 is not owned"},
                      RefusedCase{"ASelectedSwordNotOwned",
                                  [](const std::string& a, const std::string&) {
                                      // 2 differs from the case above in that nothing is wrong
                                      // with the number as such: the exporting player was simply
                                      // never given that sword.
                                      RawDatabase(a).exec(
                                          "update CVSAFDFE set DATA = 2 where ID = 5");
                                  },
                                  "selected sword 2 is not owned"},
                      RefusedCase{"ACrossedPrimaryKeyIndex", crossTheIndexOfRowsFourAndFive,
                                  "is damaged"},
                      RefusedCase{"LargerThanAnySave",
                                  [](const std::string& a, const std::string&) {
                                      // One byte over the limit. The file grows by zero bytes at
                                      // its end, so its front is still a good archive and only the
                                      // size speaks against it.
                                      fs::resize_file(a, ProgressArchive::kMostArchiveBytes + 1);
                                  },
                                  "larger than 64 MB"},
                      RefusedCase{"UnreadableSettings",
                                  [](const std::string& a, const std::string&) {
                                      // The store inside is good and only the settings text cannot
                                      // be parsed. The whole import is refused, so a player never
                                      // gets the store without its settings.
                                      RawDatabase(a).exec(
                                          "update cryptal_settings set TEXT = 'key=value'");
                                  },
                                  "settings"}),
    [](const auto& info) { return std::string(info.param.name); });

// What a kill can leave of an import: staged files before the commit mark
// (the start removes them: the old progress stays) or after it (the start
// finishes the switch: the new progress, store and settings); and the
// partial file of a killed export, which the start removes.
TEST_F(ProgressArchiveTest, AStartFinishesAnImportPastItsCommitAndUndoesOneBefore) {
    exportHere();
    const StoreSnapshot mine = RawDatabase(store(here())).snapshot();
    const StoreSnapshot theirs = RawDatabase(store(there())).snapshot();
    const std::string theirSettings = testsupport::readBytes(settings(there()));
    const std::string mySettings = testsupport::readBytes(settings(here()));
    // Lays out what an import leaves just before its commit: the staged store, the staged settings
    // and a half-written temporary backup. The mark is added separately, so its presence is the
    // only difference between the first two runs below.
    const auto stage = [&] {
        fs::copy_file(store(here()), ProgressStaging::stagedStore(there()),
                      fs::copy_options::overwrite_existing);
        std::ofstream(ProgressStaging::stagedSettings(there())) << mySettings;
        // The ending stands for a random one, so recovery cannot look for a fixed name and has to
        // recognise the pattern.
        std::ofstream(settings(there()) + ".bak.tmp.Ab12Cd") << "half";
    };
    // Lists everything but the store and the settings, so a mark, a staged file or a .bak that
    // stays behind would all show up.
    const auto leftovers = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(there())) {
            const std::string name = entry.path().filename().string();
            if (name != DataManager::kFileName && name != eng::Settings::kFileName) {
                names.push_back(name);
            }
        }
        return names;
    };

    stage();
    // An empty text means there is nothing to tell the player: undoing an uncommitted import
    // leaves the game as it was.
    EXPECT_EQ(ProgressStaging::recover(there()), "");
    EXPECT_EQ(RawDatabase(store(there())).snapshot(), theirs) << "no commit: the old progress";
    EXPECT_EQ(testsupport::readBytes(settings(there())), theirSettings);
    EXPECT_THAT(leftovers(), ::testing::IsEmpty());

    // Staged afresh, because the recovery above removed the first set.
    stage();
    // From here on the import counts as done, so recovery must go forward: the store and the
    // settings both become the new ones, never one without the other.
    std::ofstream(ProgressStaging::commitMark(there())) << archive();
    EXPECT_THAT(ProgressStaging::recover(there()), HasSubstr("has been finished"));
    EXPECT_EQ(RawDatabase(store(there())).snapshot(), mine) << "committed: the new progress";
    EXPECT_EQ(testsupport::readBytes(settings(there())), mySettings);
    EXPECT_THAT(leftovers(), ::testing::IsEmpty());

    // The partial file lies outside the data folder, where listing the folder would not find it.
    // Its path is written in the export mark, and that is how recovery reaches it.
    const std::string partial = dir_.file("elsewhere.save.partial");
    std::ofstream(partial) << "half an export";
    std::ofstream(ProgressStaging::exportMark(there())) << partial;
    ProgressStaging::recover(there());
    EXPECT_FALSE(fs::exists(partial));
    // The export mark itself must be gone too, or each later start would act on it again.
    EXPECT_THAT(leftovers(), ::testing::IsEmpty());
}

TEST_F(ProgressArchiveTest, TheCopyBeforeALayoutChangeIsTakenOnceAndKept) {
    std::string error;
    ASSERT_TRUE(ProgressBackup::keepBeforeLayoutChange(store(here()), 1, &error)) << error;
    const std::string copy = ProgressBackup::layoutCopyPath(store(here()), 1);
    const StoreSnapshot before = RawDatabase(store(here())).snapshot();
    EXPECT_EQ(RawDatabase(copy).snapshot(), before);

    // Changes the store after the copy was taken, so a second copy would hold 99 jewels of kind 1
    // and differ from the first.
    DataManager(here()).updateJewelTable(1, 99);  // the new layout's first write
    // Asking again for the same layout number succeeds but leaves the existing copy alone.
    // Overwriting it would replace the old layout's data with data already written under the new
    // one.
    ASSERT_TRUE(ProgressBackup::keepBeforeLayoutChange(store(here()), 1, &error)) << error;
    EXPECT_EQ(RawDatabase(copy).snapshot(), before) << "the first copy is the one worth keeping";
}

}  // namespace
