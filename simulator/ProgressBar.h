#pragma once
// ProgressBar: the simulator's progress on standard error,
//     [##########----------]  512/1000 runs   0:41 elapsed, about 0:39 left
// redrawn in place on a terminal; elsewhere (a log, a pipe) written as a new
// line at every tenth of the way, so a log stays readable. Messages printed
// while the bar shows go above it.

#include <chrono>
#include <cstdio>
#include <string>

class ProgressBar {
public:
    ProgressBar(FILE* out, int total, std::string unit);

    void update(int done);
    // A line of its own above the bar.
    void message(const std::string& text);
    // Leaves the last state of the bar on its own line.
    void finish();

    // "[#####-----]  5/10 runs   0:03 elapsed, about 0:03 left"
    static std::string render(int done, int total, const std::string& unit, double elapsedSeconds,
                              int width);
    // "1:05", "1:02:03"
    static std::string clock(double seconds);

private:
    void draw();
    void clearLine();

    FILE* out_;
    int total_;
    std::string unit_;
    bool terminal_;
    int done_ = 0;
    int lastTenth_ = -1;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_;
};
