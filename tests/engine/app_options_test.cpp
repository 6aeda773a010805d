// The program's command line: every option, its value forms, and the
// mistakes that must end the program with a message (exit code 2).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"

namespace {

using eng::AppOptions;

// Runs AppOptions::parse() over two tables of argument lists, one that must succeed and one that
// must fail. A good row pairs its arguments with a complete AppOptions value, built from the
// defaults plus the fields that the arguments should change. A bad row instead names a piece of
// text that the error message has to contain. Two further tests check that the usage text mentions
// the options and that the argc/argv form skips the program name.
struct GoodCase {
    const char* name;
    std::vector<std::string> args;
    AppOptions expected;
};

// Starts from the defaults, so a row states just its differences and the comparison still notices
// an option that changed some other field. The parameter is a plain function pointer, so the
// lambdas passed in cannot capture anything.
AppOptions with(void (*edit)(AppOptions&)) {
    AppOptions o;
    edit(o);
    return o;
}

class AppOptionsGood : public ::testing::TestWithParam<GoodCase> {};

// Fields are compared one at a time, so a failure shows which one differs. A field takes part only
// if it has a line here, so a new option needs one as well as a row in the table.
TEST_P(AppOptionsGood, ParsesIntoTheExpectedOptions) {
    const GoodCase& c = GetParam();
    AppOptions::ParseResult r = AppOptions::parse(c.args);
    ASSERT_TRUE(r.ok()) << r.error;
    const AppOptions& o = r.options;
    const AppOptions& e = c.expected;
    EXPECT_EQ(o.help, e.help);
    EXPECT_EQ(o.headless, e.headless);
    EXPECT_EQ(o.autoplay, e.autoplay);
    EXPECT_EQ(o.frames, e.frames);
    EXPECT_EQ(o.seed, e.seed);
    EXPECT_EQ(o.dataDir, e.dataDir);
    EXPECT_EQ(o.assetDir, e.assetDir);
    EXPECT_EQ(o.screenshotPath, e.screenshotPath);
    EXPECT_EQ(o.dumpScenePath, e.dumpScenePath);
    EXPECT_EQ(o.inputPath, e.inputPath);
    EXPECT_EQ(o.servicesUrl, e.servicesUrl);
    EXPECT_EQ(o.country, e.country);
    EXPECT_EQ(o.adTracking, e.adTracking);
    EXPECT_EQ(o.simulateRuns, e.simulateRuns);
    EXPECT_EQ(o.career, e.career);
    EXPECT_EQ(o.jobs, e.jobs);
    EXPECT_EQ(o.outDir, e.outDir);
    EXPECT_EQ(o.shardIndex, e.shardIndex);
    EXPECT_EQ(o.shardCount, e.shardCount);
    EXPECT_EQ(o.fromProgressPath, e.fromProgressPath);
    EXPECT_EQ(o.changes, e.changes);
}

// Each row isolates one rule. A value may follow as the next word or after an equals sign, and
// only the first equals sign splits, so "--screenshot=out=1.png" yields "out=1.png". When an
// option is repeated, the last value counts.
INSTANTIATE_TEST_SUITE_P(
    Table, AppOptionsGood,
    ::testing::Values(
        GoodCase{"Nothing", {}, AppOptions{}},
        GoodCase{"Help", {"--help"}, with([](AppOptions& o) { o.help = true; })},
        GoodCase{"ShortHelp", {"-h"}, with([](AppOptions& o) { o.help = true; })},
        GoodCase{"HeadlessRun",
                 {"--headless", "--frames", "30", "--seed", "7", "--autoplay"},
                 with([](AppOptions& o) {
                     o.headless = true;
                     o.frames = 30;
                     o.seed = 7u;
                     o.autoplay = true;
                 })},
        GoodCase{"Paths",
                 {"--data-dir", "data", "--asset-dir", "a", "--screenshot", "s.png", "--dump-scene",
                  "scene.json", "--input", "in.txt"},
                 with([](AppOptions& o) {
                     o.dataDir = "data";
                     o.assetDir = "a";
                     o.screenshotPath = "s.png";
                     o.dumpScenePath = "scene.json";
                     o.inputPath = "in.txt";
                 })},
        GoodCase{"InlineValues", {"--frames=5", "--screenshot=out=1.png"}, with([](AppOptions& o) {
                     o.frames = 5;
                     o.screenshotPath = "out=1.png";
                 })},
        GoodCase{"LargestSeed", {"--seed", "4294967295"}, with([](AppOptions& o) {
                     // 4294967295 is 2^32 - 1, the largest 32-bit seed. The table of mistakes
                     // holds its neighbour 4294967296, so the limit is pinned from both sides.
                     o.seed = 4294967295u;
                 })},
        GoodCase{"SeedZeroIsASeed", {"--seed", "0"}, with([](AppOptions& o) { o.seed = 0u; })},
        GoodCase{"DeviceStandIn",
                 {"--services", "http://127.0.0.1:8080", "--country", "FR", "--ad-tracking", "on"},
                 with([](AppOptions& o) {
                     o.servicesUrl = "http://127.0.0.1:8080";
                     o.country = "FR";
                     o.adTracking = true;
                 })},
        GoodCase{
            "CountryIsCapitalised", {"--country=de", "--ad-tracking=off"}, with([](AppOptions& o) {
                // Given as "de" on the command line; the parser stores the country in capitals.
                o.country = "DE";
                o.adTracking = false;
            })},
        GoodCase{"LastValueWins", {"--frames", "3", "--frames", "9"}, with([](AppOptions& o) {
                     o.frames = 9;
                 })},
        GoodCase{"Simulation",
                 {"--simulate", "1000", "--seed", "7", "--jobs", "4", "--out", "results",
                  "--frames", "600", "--data-dir", "d"},
                 with([](AppOptions& o) {
                     o.simulateRuns = 1000;
                     o.seed = 7u;
                     o.jobs = 4;
                     o.outDir = "results";
                     o.frames = 600;
                     o.dataDir = "d";
                 })},
        GoodCase{"Career", {"--career", "--simulate=50"}, with([](AppOptions& o) {
                     o.simulateRuns = 50;
                     // Career mode is a variation of a simulation, so the row needs --simulate
                     // too; --career alone is among the mistakes.
                     o.career = true;
                 })},
        GoodCase{"WhatIfShard",
                 {"--simulate", "8", "--seed", "1", "--shard", "3/4", "--from-progress", "p.db",
                  "--set", "armor=20", "--set=jewel1=5"},
                 with([](AppOptions& o) {
                     o.simulateRuns = 8;
                     o.seed = 1u;
                     // The shard keeps the numbering of the command line, starting at 1: "3/4" is
                     // stored as 3 and 4, not as a zero-based 2.
                     o.shardIndex = 3;
                     o.shardCount = 4;
                     o.fromProgressPath = "p.db";
                     // Unlike other options, --set adds up when repeated instead of replacing the
                     // earlier value. Both spellings are kept in the order given, and
                     // "--set=jewel1=5" again splits at the first equals sign only.
                     o.changes = {"armor=20", "jewel1=5"};
                 })}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* messagePart;  // the message must name what is wrong
};

class AppOptionsBad : public ::testing::TestWithParam<BadCase> {};

// The check on ok() must stop the test, because the message is worth searching only after a failed
// parse. It looks for a part of the message, so the wording around it may change freely.
TEST_P(AppOptionsBad, FailsWithAMessage) {
    const BadCase& c = GetParam();
    AppOptions::ParseResult r = AppOptions::parse(c.args);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << r.error;
}

// The rows fall into two groups. The first has values that are wrong in themselves: "10x" is
// refused whole instead of being read as 10, and a shard must lie between 1 and its count, which
// rules out both 0/2 and 3/2. The second has options that are fine alone but not in that company:
// --jobs, --out, --shard, --set and --from-progress need --simulate, a shard also needs --seed and
// excludes --career, and a simulation takes neither an input script nor a screenshot.
INSTANTIATE_TEST_SUITE_P(
    Table, AppOptionsBad,
    ::testing::Values(
        BadCase{"UnknownOption", {"--fullscreen"}, "--fullscreen"},
        BadCase{"StrayWord", {"--headless", "now"}, "now"},
        BadCase{"MissingValue", {"--frames"}, "--frames"},
        BadCase{"MissingPath", {"--screenshot"}, "--screenshot"},
        BadCase{"EmptyPath", {"--data-dir="}, "--data-dir"},
        BadCase{"FramesNotANumber", {"--frames", "ten"}, "ten"},
        BadCase{"FramesTrailingJunk", {"--frames", "10x"}, "10x"},
        BadCase{"FramesZero", {"--frames", "0"}, "--frames"},
        BadCase{"FramesNegative", {"--frames", "-4"}, "-4"},
        BadCase{"SeedTooLarge", {"--seed", "4294967296"}, "4294967296"},
        BadCase{"SeedNegative", {"--seed", "-1"}, "--seed"},
        BadCase{"FlagWithValue", {"--headless=yes"}, "--headless"},
        BadCase{"CountryTooLong", {"--country", "FRA"}, "FRA"},
        BadCase{"CountryNotLetters", {"--country", "F1"}, "F1"},
        BadCase{"AdTrackingYes", {"--ad-tracking", "yes"}, "yes"},
        BadCase{"ServicesEmpty", {"--services="}, "--services"},
        BadCase{"SimulateZeroRuns", {"--simulate", "0"}, "--simulate"},
        BadCase{"JobsNotANumber", {"--simulate", "4", "--jobs", "all"}, "all"},
        BadCase{"JobsAlone", {"--jobs", "2"}, "--jobs"},
        BadCase{"CareerAlone", {"--career"}, "--career"},
        BadCase{"OutAlone", {"--out", "results"}, "--out"},
        BadCase{"ShardAlone", {"--shard", "1/2"}, "--shard goes with"},
        BadCase{"ShardPastItsCount", {"--simulate", "4", "--seed", "1", "--shard", "3/2"}, "3/2"},
        BadCase{"ShardZero", {"--simulate", "4", "--seed", "1", "--shard", "0/2"}, "0/2"},
        BadCase{"ShardNoSlash", {"--simulate", "4", "--seed", "1", "--shard", "2"}, "\"2\""},
        BadCase{"ShardWithoutSeed", {"--simulate", "4", "--shard", "1/2"}, "--seed"},
        BadCase{"ShardOfACareer",
                {"--simulate", "4", "--seed", "1", "--career", "--shard", "1/2"},
                "--career"},
        BadCase{"SetWithoutEquals", {"--simulate", "4", "--set", "armor"}, "KEY=VALUE"},
        BadCase{"SetAlone", {"--set", "armor=2"}, "--set goes with"},
        BadCase{"FromProgressAlone", {"--from-progress", "p.db"}, "--from-progress goes with"},
        BadCase{"SimulateWithAScript", {"--simulate", "4", "--input", "in.txt"}, "--input"},
        BadCase{"SimulateWithAScreenshot",
                {"--simulate", "4", "--screenshot", "s.png"},
                "--screenshot"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AppOptionsUsage, ListsEveryOption) {
    std::string text = AppOptions::usage("cryptal");
    // One string split at spaces. Each piece but the last must end in a space, or two option names
    // would fuse into one word that the usage text does not contain. The list is kept by hand, so
    // a new option has to be added here too.
    std::istringstream options(
        "--help --version --headless --frames --data-dir --asset-dir --seed --screenshot "
        "--dump-scene --input --autoplay --demo --services --country --ad-tracking "
        "--export-progress --import-progress --simulate --career --jobs --out --shard "
        "--from-progress --set");
    for (std::string option; options >> option;) {
        // A failed expectation does not stop the loop, so one run reports all the options that are
        // absent.
        EXPECT_NE(text.find(option), std::string::npos) << option << " missing from --help";
    }
}

TEST(AppOptionsArgv, SkipsTheProgramName) {
    // The count of 4 includes the program name. Stray words are errors, so parsing would fail if
    // the first entry were treated as an argument.
    const char* argv[] = {"cryptal", "--headless", "--frames", "2"};
    AppOptions::ParseResult r = AppOptions::parse(4, argv);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 2);
}

}  // namespace
