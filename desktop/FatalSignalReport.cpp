/*
 * Composes one message per fatal signal at install time, so the handler only has to write a
 * finished buffer and raise the signal again. The table, the buffers and their lengths share one
 * index. install() fills a signal's buffer before registering its handler, so the handler finds
 * its line ready.
 */
#include "desktop/FatalSignalReport.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace {

struct FatalSignal {
    int number;
    const char* name;
    const char* what;
};

constexpr std::array<FatalSignal, 5> kFatalSignals{{
    {SIGSEGV, "SIGSEGV", "a memory access fault"},
    {SIGBUS, "SIGBUS", "a bus error"},
    {SIGFPE, "SIGFPE", "an arithmetic fault"},
    {SIGILL, "SIGILL", "an illegal instruction"},
    {SIGABRT, "SIGABRT", "an abort"},
}};

// One line per signal, written whole by the handler (nothing there may
// allocate). Long data folder names are cut to fit.
constexpr size_t kLineSize = 1024;
char lines[kFatalSignals.size()][kLineSize];
size_t lineLengths[kFatalSignals.size()];

extern "C" void onFatalSignal(int number) {
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (kFatalSignals[i].number == number) {
            const ssize_t ignored = write(STDERR_FILENO, lines[i], lineLengths[i]);
            (void)ignored;
        }
    }
    // The default action must be back before the raise, so that the signal ends the program
    // instead of running this handler again.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

void compose(size_t index, const std::string& programName, const std::string& dataDir) {
    const FatalSignal& s = kFatalSignals[index];
    std::string line = programName + ": stopped by " + s.name + " (" + s.what +
                       "); your progress is safe in \"" + dataDir + "\"\n";
    // The cut keeps the newline: 1019 bytes plus the four of the ending make 1023, within the
    // 1024-byte buffer. No terminator is stored, since write() takes the length.
    if (line.size() >= kLineSize) line = line.substr(0, kLineSize - 5) + "...\n";
    std::memcpy(lines[index], line.data(), line.size());
    lineLengths[index] = line.size();
}

}  // namespace

void FatalSignalReport::install(const std::string& programName, const std::string& dataDir) {
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        compose(i, programName, dataDir);
        struct sigaction action {};
        action.sa_handler = onFatalSignal;
        sigemptyset(&action.sa_mask);
        // Once: a fault inside the handler ends the program at once.
        action.sa_flags = SA_RESETHAND;
        sigaction(kFatalSignals[i].number, &action, nullptr);
    }
}
