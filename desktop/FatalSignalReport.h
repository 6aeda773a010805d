#pragma once
// FatalSignalReport: when the program dies of a fault (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) it says so in one line on standard error, with
// where the progress is kept, then dies of the same
// signal as before (so a debugger or a core dump still sees the fault). The
// progress needs no saving there: the store commits every change when it is
// made. The lines are made in advance; the handler only writes one.

#include <string>

namespace FatalSignalReport {

// Installs the handlers; `programName` starts the line and `dataDir` is
// where the progress lives.
void install(const std::string& programName, const std::string& dataDir);

}  // namespace FatalSignalReport
