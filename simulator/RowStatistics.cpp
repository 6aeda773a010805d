/*
 * Reduces the rows of many runs to a few figures and to a histogram, and formats both as text.
 * RowStatistics::of sorts its own copy of the rows and reads the figures by position.
 * RowHistogram::of lets roundStep choose the bin width, then counts; the label and text methods
 * derive each bin's limits from its index and that width.
 */
#include "simulator/RowStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string formatNumber(double value) {
    char text[32];
    // A median is a whole number or ends in .5, so one decimal is enough to show it exactly.
    if (value == std::floor(value)) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%.1f", value);
    }
    return text;
}

}  // namespace

int roundStep(int largest, int maxSteps) {
    // 1, 2, 2.5 and 5 times a power of ten, in tenths; 2.5 only from 25 up.
    static constexpr int kTenths[] = {10, 20, 25, 50};
    // With at least one step allowed, the search ends once a step is larger than largest, as the
    // quotient is then 0.
    maxSteps = std::max(1, maxSteps);
    for (long power = 1;; power *= 10) {
        for (int tenths : kTenths) {
            // In integers 2.5 would be cut to 2, a step already tried.
            if (tenths == 25 && power == 1) continue;
            const long step = tenths * power / 10;
            // Values from 0 to largest need largest / step + 1 steps, hence "less than". For 118
            // and 24 steps, 1 gives 118, 2 gives 59 and 5 gives 23, so the step is 5 and exactly
            // 24 steps are used.
            if (largest / step < maxSteps) return static_cast<int>(step);
        }
    }
}

RowStatistics RowStatistics::of(std::vector<int> rows) {
    RowStatistics stats;
    stats.count = static_cast<int>(rows.size());
    // With no rows every figure stays 0; the code below needs at least one.
    if (rows.empty()) return stats;
    std::sort(rows.begin(), rows.end());
    const size_t n = rows.size();
    stats.median = n % 2 == 1 ? rows[n / 2] : (rows[n / 2 - 1] + rows[n / 2]) / 2.0;
    // Nearest rank: ceil(0.9 n), counted from 1; in integers, so 0.9 n never rounds up wrongly.
    const size_t rank = (9 * n + 9) / 10;
    // With 10 runs the rank is 99 / 10 = 9, the ninth value at index 8; with one run it is 18 / 10
    // = 1, so the index never goes below 0.
    stats.percentile90 = rows[rank - 1];
    stats.maximum = rows.back();
    return stats;
}

std::string RowStatistics::medianText() const {
    return formatNumber(median);
}

std::string RowStatistics::describe() const {
    return "median " + medianText() + ", 90th percentile " + std::to_string(percentile90) +
           ", maximum " + std::to_string(maximum);
}

RowHistogram RowHistogram::of(const std::vector<int>& rows, int maxBins) {
    RowHistogram histogram;
    // Negative rows count as 0 here and again when they are counted; without both, a negative
    // value could give an index outside counts. No rows at all give a single empty bin of width 1.
    const int largest = rows.empty() ? 0 : std::max(0, *std::max_element(rows.begin(), rows.end()));
    histogram.binWidth = roundStep(largest, maxBins);
    histogram.counts.assign(static_cast<size_t>(largest / histogram.binWidth + 1), 0);
    for (int value : rows)
        ++histogram.counts[static_cast<size_t>(std::max(0, value) / histogram.binWidth)];
    return histogram;
}

int RowHistogram::firstFilledBin() const {
    int first = 0;
    while (first + 1 < int(counts.size()) && counts[size_t(first)] == 0) ++first;
    return first;
}

std::string RowHistogram::binLabel(int bin) const {
    const int low = bin * binWidth;
    return binWidth == 1 ? std::to_string(low)
                         : std::to_string(low) + "-" + std::to_string(low + binWidth - 1);
}

int RowHistogram::largestCount() const {
    return counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
}

std::string RowHistogram::toText(int barWidth) const {
    // At least 1, because the bar lengths are divided by it. With bars of 40 and a largest count
    // of 20, a count of 9 gets 9 * 40 / 20 = 18 marks.
    const int largest = std::max(1, largestCount());
    std::string text;
    char label[64];
    // From the first bin that holds a run: the empty ones below it say nothing.
    for (size_t i = size_t(firstFilledBin()); i < counts.size(); ++i) {
        const int low = static_cast<int>(i) * binWidth;
        if (binWidth == 1) {
            std::snprintf(label, sizeof label, "%11d | ", low);
        } else {
            std::snprintf(label, sizeof label, "%5d-%5d | ", low, low + binWidth - 1);
        }
        // Any bin that holds a run shows at least one mark.
        const int marks = counts[i] == 0 ? 0 : std::max(1, counts[i] * barWidth / largest);
        text += label + std::string(static_cast<size_t>(marks), '#') + " " +
                std::to_string(counts[i]) + "\n";
    }
    return text;
}
