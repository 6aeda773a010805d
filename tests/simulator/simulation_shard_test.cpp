// Shards: --shard K/N plays the K-th of N equal slices of a simulation's
// runs, so that the slices, run anywhere and concatenated with the header
// once, give the very lines of one run on one machine; and the parameters
// file of --out, which tells two outputs apart.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "simulator/RunRecord.h"
#include "simulator/Simulation.h"
#include "tests/simulator/simulation_program.h"

namespace {

using testsupport::shellQuoted;

struct SliceCase {
    const char* name;
    int runs;
    int shards;
    std::vector<int> counts;  // of each shard, in order
};

class ShardSlices : public ::testing::TestWithParam<SliceCase> {};

TEST_P(ShardSlices, CoverEveryRunOnceInOrderAndDifferByOneAtMost) {
    const SliceCase& c = GetParam();
    int next = 0;
    for (int k = 1; k <= c.shards; ++k) {
        const Simulation::Slice slice = Simulation::sliceOf(c.runs, k, c.shards);
        EXPECT_EQ(slice.first, next)
            << "shard " << k << " starts where shard " << k - 1 << " ended";
        EXPECT_EQ(slice.count, c.counts[size_t(k - 1)]) << "shard " << k;
        next = slice.first + slice.count;
    }
    EXPECT_EQ(next, c.runs);
}

INSTANTIATE_TEST_SUITE_P(
    Simulation, ShardSlices,
    ::testing::Values(SliceCase{"Whole", 7, 1, {7}}, SliceCase{"Even", 8, 4, {2, 2, 2, 2}},
                      SliceCase{"Uneven", 10, 4, {2, 3, 2, 3}},
                      SliceCase{"MoreShardsThanRuns", 2, 5, {0, 0, 1, 0, 1}},
                      // 1,000,000 runs times a shard number overflows 32 bits.
                      SliceCase{"AMillionOverManyMachines", 1000000, 3, {333333, 333333, 333334}}),
    [](const auto& info) { return std::string(info.param.name); });

using SimulationShards = testsupport::SimulationProgram;

TEST_F(SimulationShards, FourShardsThroughGnuParallelMakeTheLinesOfOneRun) {
    const std::string simulation = "--simulate 7 --seed 31 --frames 900";
    const testsupport::ProgramOutcome whole = run(simulation + " --jobs 2");
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    ASSERT_EQ(lines(whole.out).size(), 8u) << whole.out;

    ASSERT_EQ(shell("command -v parallel").exitCode, 0)
        << "GNU parallel is missing: scripts/setup.sh installs it";
    // As on many machines: each shard a job of its own, the outputs in shard
    // order (-k), every shard's header but the first left out.
    const std::string command = "parallel --will-cite -k -j 4 " +
                                shellQuoted(shellQuoted(testsupport::programPath()) + " " +
                                            simulation + " --jobs 1 --shard {}/4") +
                                " ::: 1 2 3 4 | awk 'NR == 1 || !/^seed,/'";
    const testsupport::ProgramOutcome shards = shell(command);
    ASSERT_EQ(shards.exitCode, 0) << shards.err;
    EXPECT_EQ(shards.out, whole.out) << "the shards' lines, header once, are the single run's";
    EXPECT_NE(shards.err.find("(shard 4 of 4)"), std::string::npos) << shards.err;
}

TEST_F(SimulationShards, AShardWithNoRunsWritesTheHeaderAlone) {
    // Two runs over five shards: shards 1, 2 and 4 hold none.
    const testsupport::ProgramOutcome empty = run("--simulate 2 --seed 1 --shard 2/5");
    EXPECT_EQ(empty.exitCode, 0) << empty.err;
    EXPECT_EQ(empty.out, RunRecord::csvHeader(false) + "\n");
    EXPECT_NE(empty.err.find("shard 2 of 5 holds none of the 2 runs"), std::string::npos)
        << empty.err;
}

std::map<std::string, std::string> fieldsOf(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

TEST_F(SimulationShards, OutWritesTheParametersThatTellTwoOutputsApart) {
    const std::string out = dir_.file("results");
    const std::string arguments =
        "--simulate 9 --seed 40 --frames 600 --jobs 2 --shard 2/3 --set armor=3 --out " +
        shellQuoted(out);
    const testsupport::ProgramOutcome result = run(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::map<std::string, std::string> fields =
        fieldsOf(testsupport::readBytes(out + "/" + Simulation::kParametersFile));
    EXPECT_EQ(fields["program"], "cryptal");
    EXPECT_FALSE(fields["version"].empty());
    EXPECT_FALSE(fields["commit"].empty()) << "which source the build came from";
    EXPECT_NE(fields["build"].find(','), std::string::npos)
        << "type and compiler: " << fields["build"];
    EXPECT_EQ(fields["arguments"],
              "--simulate 9 --seed 40 --frames 600 --jobs 2 --shard 2/3 "
              "--set armor=3 --out " +
                  out);
    EXPECT_EQ(fields["runs"], "9");
    EXPECT_EQ(fields["shard"], "2/3");
    EXPECT_EQ(fields["seeds"], "43-45") << "the second third of seeds 40 to 48";
    EXPECT_EQ(fields["frame_budget"], "600");
    EXPECT_EQ(fields["workers"], "2");
    EXPECT_EQ(fields["career"], "no");
    EXPECT_EQ(fields["set"], "armor=3");

    const std::vector<std::string> csv = lines(result.out);
    ASSERT_EQ(csv.size(), 4u) << result.out;
    EXPECT_EQ(csv[1].rfind("43,", 0), 0u) << csv[1];
}

}  // namespace
