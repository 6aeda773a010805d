// The simulator end to end, through the built program: the CSV of a small
// simulation is the same for the same seed whatever the number of workers,
// its lines start with the seeds in run order, the summary goes to standard
// error, --out writes the same CSV and a PNG, and the data folder given
// with --data-dir is left exactly as it was. A career plays its runs on one
// progress and buys upgrades between them.

#include "tests/simulator/simulation_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "simulator/RunRecord.h"

namespace {

namespace fs = std::filesystem;

// Few frames keep the runs short: the title, the home screen and some rows.
constexpr const char* kSmallRun = "--simulate 4 --seed 11 --frames 900";

using testsupport::SimulationProgram;
using Outcome = testsupport::ProgramOutcome;

std::string quoted(const std::string& s) {
    return testsupport::shellQuoted(s);
}

TEST_F(SimulationProgram, TheSameSeedGivesTheSameLinesWhateverTheNumberOfWorkers) {
    const Outcome one = run(std::string(kSmallRun) + " --jobs 1");
    const Outcome three = run(std::string(kSmallRun) + " --jobs 3");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(three.exitCode, 0) << three.err;
    EXPECT_EQ(one.out, three.out);

    const std::vector<std::string> csv = lines(one.out);
    ASSERT_EQ(csv.size(), 5u) << one.out;
    EXPECT_EQ(csv[0].rfind("seed,rows,jewel1,", 0), 0u) << csv[0];
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(csv[size_t(i + 1)].rfind(std::to_string(11 + i) + ",", 0), 0u)
            << "run " << i << " plays with seed 11 + " << i << ": " << csv[size_t(i + 1)];
    }
    EXPECT_NE(one.err.find("rows reached: median "), std::string::npos) << one.err;
    EXPECT_NE(one.err.find("4/4 runs"), std::string::npos) << "the progress bar: " << one.err;
}

TEST_F(SimulationProgram, OutWritesTheSameCsvAndAChartOfTheRows) {
    const std::string out = dir_.file("results");
    const Outcome result = run(std::string(kSmallRun) + " --out " + quoted(out));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(testsupport::readBytes(out + "/runs.csv"), result.out);
    const std::string png = testsupport::readBytes(out + "/rows.png");
    eng::Image chart;
    ASSERT_TRUE(chart.initWithImageData(reinterpret_cast<const uint8_t*>(png.data()), png.size()))
        << "rows.png is a picture";
    EXPECT_EQ(chart.getWidth(), 1600);
    EXPECT_EQ(chart.getHeight(), 1000);
}

// Every file of a folder with its content.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        files[name] =
            entry.is_regular_file() ? testsupport::readBytes(entry.path().string()) : "(folder)";
        files[name] +=
            " @" + std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count());
    }
    return files;
}

TEST_F(SimulationProgram, LeavesTheDataFolderAsItWas) {
    const std::string data = dir_.file("data");
    // A player's progress: one headless session of the game, past the
    // loading scene (where no consent is asked, it hands over by 6 s).
    ASSERT_EQ(run("--headless --frames 420 --country US --data-dir " + quoted(data)).exitCode, 0);
    const auto before = snapshot(data);
    ASSERT_FALSE(before.empty());

    const Outcome result = run("--simulate 2 --seed 3 --frames 600 --data-dir " + quoted(data));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(snapshot(data), before);

    const std::string absent = dir_.file("no-such-folder");
    ASSERT_EQ(run("--simulate 1 --frames 60 --data-dir " + quoted(absent)).exitCode, 0);
    EXPECT_FALSE(fs::exists(absent)) << "a simulation makes no data folder either";
}

int levelSum(const RunRecord& record) {
    int sum = 0;
    for (int level : record.levels) sum += level;
    return sum;
}

TEST_F(SimulationProgram, ACareerCarriesItsProgressFromRunToRunAndBuysBetweenThem) {
    const Outcome result = run("--simulate 3 --career --seed 1 --frames 2400");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> csv = lines(result.out);
    ASSERT_EQ(csv.size(), 4u) << result.out;
    EXPECT_EQ(csv[0], RunRecord::csvHeader(true));
    std::vector<RunRecord> runs;
    for (size_t i = 1; i < csv.size(); ++i) {
        auto record = RunRecord::fromCsv(csv[i], true);
        ASSERT_TRUE(record) << csv[i];
        EXPECT_EQ(record->run, static_cast<int>(i));
        runs.push_back(*record);
    }
    EXPECT_EQ(runs[0].levels, (UpgradeLevels{1, 1, 0, 0, 0, 1, 0, 0}))
        << "the first run plays a first start";
    EXPECT_EQ(runs[0].levelsBought, 0);
    int bought = 0;
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_EQ(levelSum(runs[i]) - levelSum(runs[i - 1]), runs[i].levelsBought)
            << "run " << i + 1 << " starts from the levels of run " << i << " and what it bought";
        for (int u = 0; u < kUpgradeCount; ++u) {
            EXPECT_EQ(runs[i].levels[size_t(u)] - runs[i - 1].levels[size_t(u)],
                      runs[i].bought[size_t(u)])
                << "run " << i + 1 << " names what it bought of " << kUpgradeNames[u];
        }
        EXPECT_GT(runs[i].jewelsHeld, 0) << "the jewels of the runs before";
        EXPECT_LE(runs[i].jewelsSpent, runs[i].jewelsHeld);
        EXPECT_EQ(runs[i].jewelsSpent > 0, runs[i].levelsBought > 0);
        bought += runs[i].levelsBought;
    }
    EXPECT_GT(bought, 0) << "the jewels of the first runs buy upgrades";
    EXPECT_NE(result.err.find("first dragon (row 825)"), std::string::npos) << result.err;
}

}  // namespace

namespace {

// A seeded run whose end is known: seed 1's fresh swordsman falls at row 30
// to an enemy of type 2 (level 2's), 556 frames after the play button.
TEST_F(SimulationProgram, TheCauseOfAFallNamesTheEnemyThatStruckLast) {
    const Outcome result = run("--simulate 1 --seed 1");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<std::string> csv = lines(result.out);
    ASSERT_EQ(csv.size(), 2u) << result.out;
    const auto record = RunRecord::fromCsv(csv[1], false);
    ASSERT_TRUE(record) << csv[1];
    EXPECT_EQ(record->rows, 30);
    EXPECT_EQ(record->end, RunEnd::Died);
    EXPECT_EQ(record->cause, "enemy2");
    EXPECT_EQ(record->frames, 556);
    EXPECT_EQ(record->secondsText(), "9.27");
    EXPECT_GT(record->hitsTaken, 0);
}

}  // namespace
