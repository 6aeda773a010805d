// The chart of rows reached tells what the summary tells: the same bins as
// the text histogram, ticks on the bins' centres labelled with their rows,
// and the median and percentile lines inside the bar that holds their value.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/RowStatistics.h"
#include "simulator/SimulationChart.h"

namespace {

// The bin labels of the summary's text histogram, "26-27" from "   26-   27 | ## 2".
std::vector<std::string> textLabels(const RowHistogram& histogram) {
    std::vector<std::string> labels;
    std::istringstream text(histogram.toText(10));
    for (std::string line; std::getline(text, line);) {
        std::string label = line.substr(0, line.find(" |"));
        label.erase(std::remove(label.begin(), label.end(), ' '), label.end());
        labels.push_back(label);
    }
    return labels;
}

TEST(HistogramLayout, TicksStandOnTheCentresOfTheSummarysBins) {
    const std::vector<int> rows = {26, 27, 27, 28, 31};
    const RowHistogram histogram = RowHistogram::of(rows, RowHistogram::kMaxBins);
    ASSERT_EQ(histogram.binWidth, 2);
    const HistogramLayout layout = HistogramLayout::of(histogram, 10);
    EXPECT_EQ(layout.xMin, 26.0) << "the axis starts at the first bin that holds a run";
    EXPECT_EQ(layout.xMax, 32.0);
    std::vector<std::string> labels;
    for (const HistogramLayout::Tick& tick : layout.ticks) labels.push_back(tick.label);
    EXPECT_EQ(labels, textLabels(histogram)) << "the chart's bars are the summary's";
    ASSERT_EQ(layout.ticks.size(), 3u);
    EXPECT_EQ(layout.ticks[0].x, 27.0) << "bin 26-27 is the bar [26, 28)";
    EXPECT_EQ(layout.ticks[2].x, 31.0);
}

TEST(HistogramLayout, ARowWideBinHasItsRowUnderItsCentre) {
    const RowHistogram histogram = RowHistogram::of({3, 4, 4, 9}, RowHistogram::kMaxBins);
    ASSERT_EQ(histogram.binWidth, 1);
    const HistogramLayout layout = HistogramLayout::of(histogram, 10);
    ASSERT_FALSE(layout.ticks.empty());
    EXPECT_EQ(layout.ticks[0].label, "3");
    EXPECT_EQ(layout.ticks[0].x, 3.5);
    // The median 4 stands on the tick of 4, a median of 4.5 between the bars of 4 and 5.
    EXPECT_EQ(HistogramLayout::positionOf(4), layout.ticks[1].x);
    EXPECT_EQ(HistogramLayout::positionOf(4.5), 5.0);
}

TEST(HistogramLayout, ManyBinsAreLabelledEveryFewBinsStillOnTheirCentres) {
    std::vector<int> rows;
    for (int r = 0; r < 500; r += 7) rows.push_back(r);
    const RowHistogram histogram = RowHistogram::of(rows, RowHistogram::kMaxBins);
    const HistogramLayout layout = HistogramLayout::of(histogram, 10);
    EXPECT_LE(layout.ticks.size(), 10u);
    for (const HistogramLayout::Tick& tick : layout.ticks) {
        const double bins = (tick.x / histogram.binWidth) - 0.5;
        EXPECT_EQ(bins, double(int(bins))) << tick.label << " at " << tick.x;
    }
}

}  // namespace
