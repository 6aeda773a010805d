#pragma once
// SimulationChart: the PNG picture of a simulation, drawn with our own
// engine (a node tree of colour layers, rectangles and labels rendered by
// the headless software renderer): a histogram of the rows reached, or for
// a career the rows reached by each run with the first dragon's row marked.
//
// The labels use the game's display font, found through the file search
// paths like every asset. Called once the workers are done: it creates
// engine objects, which no worker may inherit.

#include <string>
#include <vector>

#include "simulator/RowStatistics.h"

// Where the histogram's bars, ticks and markers stand on its horizontal axis,
// in rows: row r takes the unit [r, r + 1), so a bin of rows a to b is the
// bar [a, b + 1), its tick stands at the bar's centre, and a marker of a
// value v (a median of 27.5 too) at v + 0.5, inside the bar that holds v.
struct HistogramLayout {
    struct Tick {
        double x;
        std::string label;
    };
    double xMin = 0.0;  // the left edge of the first bin that holds a run
    double xMax = 1.0;  // the right edge of the last bin
    std::vector<Tick> ticks;

    static HistogramLayout of(const RowHistogram& histogram, int maxTicks);
    static double positionOf(double rows) { return rows + 0.5; }
};

class SimulationChart {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;

    // The bars of `histogram` (the summary's own), with the median and the
    // 90th percentile of `stats` marked.
    static bool writeHistogram(const std::string& path, const RowHistogram& histogram,
                               const RowStatistics& stats, const std::string& title);
    // One bar a run, in run order, a line at the row of the first dragon, a
    // mark at the first run that reached it, and a mark under each run that
    // was played with upgrades bought just before it (`bought[i]` for run i + 1).
    static bool writeCareer(const std::string& path, const std::vector<int>& rowsByRun,
                            const std::vector<bool>& bought, int dragonRow,
                            const std::string& title);
};
