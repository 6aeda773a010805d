// What-if starts: --set KEY=VALUE changes single values of the progress the
// runs start from, --from-progress starts them from an exported progress
// (checked as an import is), and a slip on the command line is refused
// before any run with one message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/DataManager.h"
#include "simulator/ProgressChanges.h"
#include "simulator/RunRecord.h"
#include "tests/simulator/simulation_program.h"

namespace {

using testsupport::shellQuoted;

// One accepted KEY=VALUE text and the single change it must parse to. A row that names a store key
// keeps jewelKind at 0; the jewel row carries the number from its key instead, so jewel7=500
// expects kind 7 and value 500.
struct GoodChange {
    const char* name;
    const char* text;
    const char* storeKey;  // "" for a jewel count
    int jewelKind;
    int value;
};

class ProgressChangesGood : public ::testing::TestWithParam<GoodChange> {};

// Each text is parsed alone, so exactly one change must come back. The two ASSERTs end the test
// before the list is indexed, since element 0 of an empty list would be out of range.
TEST_P(ProgressChangesGood, NameTheStoredValue) {
    const GoodChange& c = GetParam();
    const ProgressChanges::ParseResult parsed = ProgressChanges::parse({c.text});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.changes.changes().size(), 1u);
    const ProgressChanges::Change& change = parsed.changes.changes()[0];
    EXPECT_EQ(change.storeKey, c.storeKey);
    EXPECT_EQ(change.jewelKind, c.jewelKind);
    EXPECT_EQ(change.value, c.value);
}

// A key may be a readable name or the store's own key, as ERERWEER=10 shows. The lowest value
// depends on the key: smash=0 is accepted here, while armor=0 is among the refused texts below.
// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Simulation, ProgressChangesGood,
    ::testing::Values(GoodChange{"ReadableName", "armor=20", "SDFEWF", 0, 20},
                      GoodChange{"StoreKey", "ERERWEER=10", "ERERWEER", 0, 10},
                      GoodChange{"ItemAtItsMaximum", "wind=30", "CVCVCVCVC", 0, 30},
                      GoodChange{"SkillNotLearned", "smash=0", "CVDSVFB", 0, 0},
                      GoodChange{"Jewels", "jewel7=500", "", 7, 500},
                      GoodChange{"UltimateSword", "sword=28", "VSDFVSDF", 0, 28}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadChange {
    const char* name;
    const char* text;
    const char* mentioned;  // what the message must name
};

class ProgressChangesBad : public ::testing::TestWithParam<BadChange> {};

TEST_P(ProgressChangesBad, AreRefusedWithOneMessage) {
    const BadChange& c = GetParam();
    // The valid damage=2 comes first, so one bad change must fail the whole parse even after a
    // good one.
    const ProgressChanges::ParseResult parsed = ProgressChanges::parse({"damage=2", c.text});
    EXPECT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find(c.mentioned), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << "one line: " << parsed.error;
}

// Several rows sit just outside a limit: gain_hp=21 must be answered with a range ending at 20,
// and jewel8 is refused where jewel7 passes above. 4294967296 is 2^32, which would wrap to 0 if it
// were narrowed to 32 bits, so the message must quote it in full.
INSTANTIATE_TEST_SUITE_P(
    Simulation, ProgressChangesBad,
    ::testing::Values(BadChange{"UnknownKey", "armour=20", "unknown key \"armour\""},
                      BadChange{"CoinIsNoValueARunReads", "CODFSDFE=5", "CODFSDFE"},
                      BadChange{"NotANumber", "armor=lots", "\"lots\""},
                      BadChange{"Empty", "armor=", "armor"},
                      BadChange{"BelowTheFirstLevel", "armor=0", "from 1"},
                      BadChange{"PastTheItemsMaximum", "gain_hp=21", "to 20"},
                      BadChange{"NegativeJewels", "jewel2=-1", "\"-1\""},
                      BadChange{"NoSuchJewel", "jewel8=1", "jewel8"},
                      BadChange{"NoSuchSword", "sword=15", "but 15"},
                      BadChange{"PastThirtyTwoBits", "keys=4294967296", "4294967296"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressChanges, ApplyToTheStoreAndOwnTheEquippedSword) {
    testsupport::TempDir dir;
    DataManager store(dir.path());
    ASSERT_TRUE(store.initManager());
    // Armor is given twice, 20 first and 21 last, so the stored 21 shows that order decides.
    // DFSDFDF=3 is read back through kStraightLevelKey, which ties the raw key to the constant.
    const ProgressChanges::ParseResult parsed =
        ProgressChanges::parse({"armor=20", "DFSDFDF=3", "jewel4=90", "sword=25", "armor=21"});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    parsed.changes.applyTo(store);
    EXPECT_EQ(store.selectDataTable(DataManager::kArmorLevelKey), 21) << "the last change wins";
    EXPECT_EQ(store.selectDataTable(DataManager::kStraightLevelKey), 3);
    EXPECT_EQ(store.selectJewelTable(4), 90);
    EXPECT_EQ(store.selectDataTable(DataManager::kSelectedSwordKey), 25);
    // No change in the list grants the sword, so applyTo has to record the ownership itself when
    // it equips 25.
    EXPECT_TRUE(store.isHaveSword(25)) << "an equipped sword the store does not hold is no start";
}

using WhatIfStart = testsupport::SimulationProgram;

// Shared by the tests that compare outputs: with the count, seed, frames and jobs fixed, only the
// options appended to it differ between two runs.
constexpr const char* kRuns = "--simulate 3 --seed 5 --frames 5400 --jobs 3";

// A line that does not parse is dropped without a failure, so callers check the size of the result
// against the 3 runs they asked for.
std::vector<RunRecord> recordsOf(const std::string& csv) {
    std::vector<RunRecord> records;
    std::istringstream in(csv);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        if (auto record = RunRecord::fromCsv(line, false)) records.push_back(*record);
    }
    return records;
}

TEST_F(WhatIfStart, ArmorTwentyReachesFurtherThanAFreshStartOnTheSameSeeds) {
    const testsupport::ProgramOutcome fresh = run(kRuns);
    const testsupport::ProgramOutcome armored = run(std::string(kRuns) + " --set armor=20");
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    ASSERT_EQ(armored.exitCode, 0) << armored.err;
    const std::vector<RunRecord> before = recordsOf(fresh.out);
    const std::vector<RunRecord> after = recordsOf(armored.out);
    ASSERT_EQ(before.size(), 3u) << fresh.out;
    ASSERT_EQ(after.size(), 3u) << armored.out;
    // Records are compared by position, so the seed check comes first: rows only compare fairly
    // when both runs list the same seed at the same index. The gain must be strict for every seed;
    // a tie fails.
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].seed, before[i].seed);
        EXPECT_GT(after[i].rows, before[i].rows) << "seed " << before[i].seed;
    }
}

TEST_F(WhatIfStart, AnExportedProgressStartsEveryRunAsTheSameValuesSetByHand) {
    // A player's progress with armor 20, exported by the program itself.
    const std::string data = dir_.file("data/");
    {
        // The inner scope destroys this store before the program is started on the same folder.
        // Only armor is changed, so every other value stays as initManager left it, which is what
        // lets the export match a plain --set armor=20.
        std::filesystem::create_directories(data);
        DataManager store(data);
        ASSERT_TRUE(store.initManager());
        store.updateDataTable(DataManager::kArmorLevelKey, 20);
    }
    const std::string archive = dir_.file("armor20.cryptal");
    ASSERT_EQ(run("--data-dir " + shellQuoted(data) + " --export-progress " + shellQuoted(archive))
                  .exitCode,
              0);

    const testsupport::ProgramOutcome exported =
        run(std::string(kRuns) + " --from-progress " + shellQuoted(archive));
    const testsupport::ProgramOutcome byHand = run(std::string(kRuns) + " --set armor=20");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The whole CSV text must match, so the output may depend neither on where the starting values
    // came from nor on the order in which the three parallel jobs finish.
    EXPECT_EQ(exported.out, byHand.out);
    // Two outputs without any runs would be equal too; the count rules that out.
    EXPECT_EQ(recordsOf(exported.out).size(), 3u) << exported.out;
}

TEST_F(WhatIfStart, ADamagedProgressFileIsRefusedBeforeAnyRun) {
    const std::string notAnArchive = dir_.file("notes.txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program starts. It would be a valid --set argument, but it is no exported progress.
    std::ofstream(notAnArchive) << "armor=20\n";
    const testsupport::ProgramOutcome result =
        run(std::string(kRuns) + " --from-progress " + shellQuoted(notAnArchive));
    // A bad progress file ends with 1, while a bad --set value ends with 2 in the next test.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "") << "no CSV, not even its header";
    EXPECT_NE(result.err.find("--from-progress"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(notAnArchive), std::string::npos) << result.err;
}

TEST_F(WhatIfStart, ABadSetIsRefusedWithOneMessageAndExitTwo) {
    // One slip in the key and one in the value: both must give the same exit status, an empty
    // standard output and a single line of error.
    for (const char* change : {"armour=20", "armor=zero"}) {
        const testsupport::ProgramOutcome result =
            run(std::string(kRuns) + " --set " + shellQuoted(change));
        EXPECT_EQ(result.exitCode, 2) << change;
        EXPECT_EQ(result.out, "") << change;
        EXPECT_EQ(lines(result.err).size(), 1u) << "one message: " << result.err;
    }
}

}  // namespace
