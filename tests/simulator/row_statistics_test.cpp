// The figures of the summary and the chart: median, nearest-rank 90th
// percentile and maximum; histogram bins of a round width that fit the
// asked-for number; and the progress bar's text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/ProgressBar.h"
#include "simulator/RowStatistics.h"

namespace {

// The name becomes part of the test's name, so it must be unique in the table and hold no spaces
// or punctuation.
struct StatsCase {
    const char* name;
    std::vector<int> rows;
    // A double, because an even count takes the mean of two whole rows and can end in .5.
    double median;
    int percentile90;
    int maximum;
};

class RowStatisticsOf : public ::testing::TestWithParam<StatsCase> {};

TEST_P(RowStatisticsOf, GivesMedianPercentileAndMaximum) {
    const StatsCase& c = GetParam();
    const RowStatistics stats = RowStatistics::of(c.rows);
    EXPECT_EQ(stats.count, static_cast<int>(c.rows.size()));
    EXPECT_DOUBLE_EQ(stats.median, c.median);
    EXPECT_EQ(stats.percentile90, c.percentile90);
    EXPECT_EQ(stats.maximum, c.maximum);
}

// Input order must not matter: {30, 10, 20} has the median 20, and its 90th percentile is the
// ceil(0.9 x 3) = 3rd value in sorted order, 30. No runs give zeros.
INSTANTIATE_TEST_SUITE_P(
    Table, RowStatisticsOf,
    ::testing::Values(StatsCase{"OneRun", {27}, 27, 27, 27},
                      StatsCase{"OddCountUnsorted", {30, 10, 20}, 20, 30, 30},
                      StatsCase{"EvenCountTakesTheMeanOfTheMiddle", {27, 28}, 27.5, 28, 28},
                      // Nearest rank: ceil(0.9 x 10) = 9th value, ceil(0.9 x 11) = 10th.
                      StatsCase{"TenRuns", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 5.5, 9, 10},
                      StatsCase{"ElevenRuns", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 6, 10, 11},
                      StatsCase{"NoRuns", {}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RowStatistics, DescribesItselfInOneLine) {
    EXPECT_EQ(RowStatistics::of({27, 28}).describe(),
              "median 27.5, 90th percentile 28, maximum 28");
}

struct StepCase {
    const char* name;
    int largest;
    int maxSteps;
    int step;
};

class RoundStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(RoundStep, IsTheSmallestRoundStepThatFits) {
    EXPECT_EQ(roundStep(GetParam().largest, GetParam().maxSteps), GetParam().step);
}

// Rows 0 to 118 take exactly 24 bins of width 5, where width 2 would need 60. For 50 the step goes
// from 2 straight to 5, since steps are whole numbers; 25 is a valid step.
INSTANTIATE_TEST_SUITE_P(Table, RoundStep,
                         ::testing::Values(StepCase{"Zero", 0, 24, 1}, StepCase{"Fits", 23, 24, 1},
                                           StepCase{"Two", 27, 24, 2}, StepCase{"Five", 118, 24, 5},
                                           StepCase{"NoTwoAndAHalf", 50, 24, 5},
                                           StepCase{"TwentyFive", 900, 40, 25},
                                           StepCase{"Large", 30000, 10, 5000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowHistogram, CountsEveryRunInTheBinOfItsRows) {
    const RowHistogram histogram = RowHistogram::of({0, 1, 2, 27, 28, 28, 29}, 10);
    // Rows 0 to 29 would need 15 bins of width 2, more than the 10 allowed; width 5 needs six.
    ASSERT_EQ(histogram.binWidth, 5);
    EXPECT_EQ(histogram.counts, (std::vector<int>{3, 0, 0, 0, 0, 4}));
    EXPECT_EQ(histogram.largestCount(), 4);
    // The fullest bin gets all 8 marks and the others their share: 3 x 8 / 4 = 6. Empty bins
    // between filled ones keep their line.
    EXPECT_EQ(histogram.toText(8),
              "    0-    4 | ###### 3\n"
              "    5-    9 |  0\n"
              "   10-   14 |  0\n"
              "   15-   19 |  0\n"
              "   20-   24 |  0\n"
              "   25-   29 | ######## 4\n");
    EXPECT_EQ(RowHistogram::of({26, 27, 31}, 24).toText(4),
              "   26-   27 | #### 2\n"
              "   28-   29 |  0\n"
              "   30-   31 | ## 1\n")
        << "the empty bins below the lowest run are left out";
}

TEST(ProgressBar, ShowsTheShareDoneTheCountAndTheTimeLeft) {
    EXPECT_EQ(ProgressBar::render(0, 1000, "runs", 0.4, 10),
              "[----------]    0/1000 runs  0:00 elapsed");
    // The time left follows from the pace so far: 41 s x 488 / 512 is about 39 s. Half of the
    // bar's 10 cells are filled.
    EXPECT_EQ(ProgressBar::render(512, 1000, "runs", 41.0, 10),
              "[#####-----]  512/1000 runs  0:41 elapsed, about 0:39 left");
    // With nothing done there is no pace to go by, and with all done nothing is left, so both ends
    // show the elapsed time alone. 3723 s also brings in the hours.
    EXPECT_EQ(ProgressBar::render(1000, 1000, "runs", 3723.0, 10),
              "[##########] 1000/1000 runs  1:02:03 elapsed");
}

}  // namespace
