/*
 * Draws a text progress bar on a stream in one of two ways, chosen once in the constructor by
 * whether the stream is a terminal. On a terminal every update erases the line and draws it again;
 * elsewhere a line is written when the tenth of the way changes. Both ways get their text from
 * render, which works from its arguments alone. shown_ says that an unfinished bar stands on the
 * current line, so whatever prints must keep it true.
 */
#include "simulator/ProgressBar.h"

#include <unistd.h>

#include <algorithm>

namespace {

constexpr int kBarWidth = 30;

}  // namespace

ProgressBar::ProgressBar(FILE* out, int total, std::string unit)
    : out_(out),
      total_(std::max(1, total)),
      unit_(std::move(unit)),
      terminal_(isatty(fileno(out)) != 0),
      start_(std::chrono::steady_clock::now()) {}

std::string ProgressBar::clock(double seconds) {
    const long whole = static_cast<long>(seconds + 0.5);
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    }
    return text;
}

std::string ProgressBar::render(int done, int total, const std::string& unit, double elapsedSeconds,
                                int width) {
    total = std::max(1, total);
    done = std::clamp(done, 0, total);
    // Rounds down, so the bar is full only at the end: 999 of 1000 at width 30 gives 29 marks.
    const int filled = done * width / total;
    std::string bar = "[" + std::string(static_cast<size_t>(filled), '#') +
                      std::string(static_cast<size_t>(width - filled), '-') + "] ";
    const std::string count = std::to_string(total);
    std::string counter = std::to_string(done);
    // Pads to the width of the total so the line doesn't shift; the clamp above keeps the
    // difference from going below zero.
    counter.insert(0, count.size() - counter.size(), ' ');
    bar += counter + "/" + count + " " + unit + "  " + clock(elapsedSeconds) + " elapsed";
    if (done > 0 && done < total) {
        // Assumes the pace so far holds: 41 s for 512 of 1000 runs gives 41 * 488 / 512, about 39
        // s.
        bar += ", about " + clock(elapsedSeconds * (total - done) / done) + " left";
    }
    return bar;
}

void ProgressBar::update(int done) {
    done_ = done;
    if (terminal_) {
        draw();
        return;
    }
    const int tenth = done * 10 / total_;
    // lastTenth_ starts at -1, so update(0) writes a line too.
    if (tenth == lastTenth_) return;
    lastTenth_ = tenth;
    draw();
}

void ProgressBar::draw() {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const std::string line = render(done_, total_, unit_, elapsed, kBarWidth);
    if (terminal_) {
        clearLine();
        std::fputs(line.c_str(), out_);
        shown_ = true;
    } else {
        std::fprintf(out_, "%s\n", line.c_str());
    }
    std::fflush(out_);
}

void ProgressBar::clearLine() {
    // Back to the start of the line, and erase it.
    if (shown_) std::fputs("\r\033[K", out_);
    shown_ = false;
}

void ProgressBar::message(const std::string& text) {
    if (terminal_) clearLine();
    std::fprintf(out_, "%s\n", text.c_str());
    if (terminal_) draw();
    std::fflush(out_);
}

void ProgressBar::finish() {
    if (terminal_) {
        draw();
        std::fputs("\n", out_);
        shown_ = false;
    } else if (lastTenth_ != 10) {
        lastTenth_ = 10;
        draw();
    }
    std::fflush(out_);
}
