#include "core/RunHost.h"

#include <cstdio>
#include <cstdlib>

namespace {

RunHost*& installedHost() {
    static RunHost* host = nullptr;
    return host;
}

}  // namespace

RunHost* RunHost::getInstance(std::source_location caller) {
    if (RunHost* host = installedHost()) return host;
    std::fprintf(stderr,
                 "RunHost::getInstance() called by %s (%s:%u) with no game host installed: "
                 "the game director (or a test's host) must be made first\n",
                 caller.function_name(), caller.file_name(), caller.line());
    std::abort();
}

FieldHost* FieldHost::getInstance(std::source_location caller) {
    return RunHost::getInstance(caller);
}

bool RunHost::isInstalled() {
    return installedHost() != nullptr;
}

void RunHost::install(RunHost* host) {
    installedHost() = host;
}

RunHost::~RunHost() {
    if (installedHost() == this) installedHost() = nullptr;
}
