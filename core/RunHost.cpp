#include "core/RunHost.h"

namespace {

RunHost*& installedHost() {
    static RunHost* host = nullptr;
    return host;
}

// The answers of a game with no managers and no scene.
class IdleHost final : public RunHost {};

}  // namespace

RunHost* RunHost::getInstance() {
    if (RunHost* host = installedHost()) return host;
    static IdleHost idle;
    return &idle;
}

void RunHost::install(RunHost* host) {
    installedHost() = host;
}

RunHost::~RunHost() {
    if (installedHost() == this) installedHost() = nullptr;
}
