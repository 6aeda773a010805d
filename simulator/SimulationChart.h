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

class SimulationChart {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;

    // Bars of the runs a bin, with the median and 90th percentile marked.
    static bool writeHistogram(const std::string& path, const std::vector<int>& rows,
                               const std::string& title);
    // One bar a run, in run order, a line at the row of the first dragon, and
    // a mark at the first run that reached it.
    static bool writeCareer(const std::string& path, const std::vector<int>& rowsByRun,
                            int dragonRow, const std::string& title);
};
