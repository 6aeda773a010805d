#pragma once
// RowStatistics: the figures a designer reads off a set of runs: the median,
// the 90th percentile and the maximum of the rows reached, and a histogram of
// them in bins of a round width (1, 2, 5, 10, 20, 25, 50, 100 ...), shared by
// the summary on standard error and the PNG chart.

#include <string>
#include <vector>

// The smallest round step (1, 2, 5, 10, 20, 25, 50, 100 ...) that covers 0 to
// largest in at most maxSteps steps.
int roundStep(int largest, int maxSteps);

struct RowStatistics {
    int count = 0;
    double median = 0.0;   // the mean of the two middle values for an even count
    int percentile90 = 0;  // nearest rank: the smallest value at or above 90 % of the runs
    int maximum = 0;

    static RowStatistics of(std::vector<int> rows);
    // "median 41, 90th percentile 63, maximum 118"
    std::string describe() const;
    // "41", or "41.5" between two middle values.
    std::string medianText() const;
};

struct RowHistogram {
    // The summary's text histogram and the chart both use this many bins at
    // most, so they show the same bars.
    static constexpr int kMaxBins = 24;

    int binWidth = 1;
    std::vector<int> counts;  // counts[i]: runs with rows in [i * binWidth, (i + 1) * binWidth)

    // At most maxBins bins, from 0 to the largest value.
    static RowHistogram of(const std::vector<int>& rows, int maxBins);
    int largestCount() const;
    // The first bin that holds a run (0 when none does).
    int firstFilledBin() const;
    // "27" for a bin one row wide, "26-27" for wider ones.
    std::string binLabel(int bin) const;
    // One line a bin from the first that holds a run, "   40-   49 | ######### 18",
    // bars at most barWidth long.
    std::string toText(int barWidth) const;
};
