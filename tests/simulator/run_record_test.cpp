// A run's CSV line: written and read back unchanged (crashed runs with
// their counts left empty), one field a header column, and anything else
// refused, since the coordinator trusts what it parses.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "simulator/RunRecord.h"

namespace {

// Mostly distinct values, so that two swapped columns show up in the text. The career part agrees
// with itself: the bought levels 2 + 1 + 1 make the 4 of levelsBought.
RunRecord sampleRecord() {
    RunRecord record;
    // The largest 32-bit unsigned value; a signed 32-bit parse or print would spoil it.
    record.seed = 4294967295u;
    record.rows = 118;
    record.jewels = {9, 8, 7, 0, 0, 1, 2};
    record.boxes = 3;
    record.hearts = 4;
    record.end = RunEnd::Died;
    record.frames = 7262;
    record.cause = "big_enemy2";
    record.hitsTaken = 31;
    record.damageTaken = 640;
    record.damageDealt = 2210;
    record.skillUses = {3, 0, 1};
    record.run = 12;
    record.levels = {7, 5, 1, 0, 2, 1, 0, 3};
    record.levelsBought = 4;
    // More than 32 bits can hold, so the sum of jewels must stay 64 bits wide through writing and
    // reading.
    record.jewelsHeld = 5000000000;
    record.jewelsSpent = 38;
    record.bought = {2, 1, 0, 0, 0, 0, 0, 1};
    return record;
}

// Counting commas is enough because no field of these lines contains one; the bought list
// separates its items with semicolons.
size_t columns(const std::string& line) {
    return static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

TEST(RunRecord, ALineStartsWithTheSeedAndHasTheColumnsInOrder) {
    const RunRecord record = sampleRecord();
    EXPECT_EQ(RunRecord::csvHeader(false),
              "seed,rows,jewel1,jewel2,jewel3,jewel4,jewel5,jewel6,jewel7,boxes,hearts,end,frames,"
              "cause,hits_taken,damage_taken,damage_dealt,straight_uses,shield_uses,smash_uses,"
              "seconds");
    // The last column is derived from the frames at 60 a second: 7262 / 60 = 121.03.
    EXPECT_EQ(record.toCsv(false),
              "4294967295,118,9,8,7,0,0,1,2,3,4,died,7262,big_enemy2,31,640,2210,3,0,1,121.03");
    EXPECT_EQ(RunRecord::csvHeader(true),
              RunRecord::csvHeader(false) +
                  ",run,armor,damage,straight,shield,smash,gain_hp,horse_carriage,wind,"
                  "levels_bought,jewels_held,jewels_spent,bought");
    // A career line is the plain line with more columns after it, so the shared columns keep their
    // places. The bought list names just the upgrades with a count above zero.
    EXPECT_EQ(record.toCsv(true),
              record.toCsv(false) + ",12,7,5,1,0,2,1,0,3,4,5000000000,38,armor:2;damage:1;wind:1");
    EXPECT_EQ(columns(RunRecord::csvHeader(true)), columns(record.toCsv(true)));
}

// Crashed is missing from the loop because its line drops the counts; it has its own test below.
TEST(RunRecord, EveryKindOfLineReadsBackAsWritten) {
    for (bool career : {false, true}) {
        for (RunEnd end : {RunEnd::Died, RunEnd::FrameLimit, RunEnd::Quit}) {
            RunRecord record = sampleRecord();
            record.end = end;
            // A plain line has no career columns, so the record is reduced to what such a line can
            // carry.
            if (!career) {
                record.run = 0;
                record.levels = {};
                record.levelsBought = 0;
                record.jewelsHeld = record.jewelsSpent = 0;
                record.bought = {};
            }
            const std::string line = record.toCsv(career);
            const auto back = RunRecord::fromCsv(line, career);
            ASSERT_TRUE(back) << line;
            // Records are compared through their text, so a field that fails to survive the
            // reading shows as a changed line.
            EXPECT_EQ(back->toCsv(career), line);
        }
    }
}

TEST(RunRecord, ACrashedRunKeepsItsSeedAndLeavesItsCountsEmpty) {
    RunRecord crashed;
    crashed.seed = 77;
    crashed.end = RunEnd::Crashed;
    const std::string line = crashed.toCsv(false);
    // Ten empty fields, rows to hearts, stand before the end and nine, frames to seconds, after
    // it: the 21 columns of a plain line. Zeros there would read as a run that reached row 0.
    EXPECT_EQ(line, "77,,,,,,,,,,,crashed,,,,,,,,,");
    const auto back = RunRecord::fromCsv(line, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->seed, 77u);
    EXPECT_EQ(back->end, RunEnd::Crashed);
}

struct BadLine {
    const char* name;
    const char* line;
};

class RunRecordRefuses : public ::testing::TestWithParam<BadLine> {};

// A refusal is an empty result, not a record with defaults.
TEST_P(RunRecordRefuses, TextThatIsNotARecordLine) {
    EXPECT_FALSE(RunRecord::fromCsv(GetParam().line, false)) << GetParam().line;
}

// From ExtraColumn to SecondsOtherThanTheFrames each line is a valid one with a single thing
// changed, so just one check can refuse it. The seconds must match the frames: 472 / 60 gives
// 7.87, not 9.00. Empty counts are accepted for a crashed run alone, and even that needs its seed.
INSTANTIATE_TEST_SUITE_P(
    Table, RunRecordRefuses,
    ::testing::Values(
        BadLine{"Empty", ""},
        BadLine{"Header",
                "seed,rows,jewel1,jewel2,jewel3,"
                "jewel4,jewel5,jewel6,jewel7,boxes,"
                "hearts,end,frames"},
        BadLine{"HalfALine", "7,27,3,0,0"},
        BadLine{"BeforeTheCause", "7,27,3,0,0,0,0,0,0,0,0,died,472"},
        BadLine{"ExtraColumn", "7,27,3,0,0,0,0,0,0,0,0,died,472,enemy2,9,90,40,0,0,0,7.87,9"},
        BadLine{"UnknownEnd", "7,27,3,0,0,0,0,0,0,0,0,fell,472,enemy2,9,90,40,0,0,0,7.87"},
        BadLine{"EmptyCountOfAFinishedRun",
                "7,,3,0,0,0,0,0,0,0,0,died,472,enemy2,9,90,40,0,0,0,7.87"},
        BadLine{"NotANumber", "7,27,three,0,0,0,0,0,0,0,0,died,472,enemy2,9,90,40,0,0,0,7.87"},
        BadLine{"SecondsOtherThanTheFrames",
                "7,27,3,0,0,0,0,0,0,0,0,died,472,enemy2,9,90,40,0,0,0,9.00"},
        BadLine{"NoSeed", ",,,,,,,,,,,crashed,,,,,,,,,"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
