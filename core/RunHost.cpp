#include "core/RunHost.h"

void RunHost::install(RunHost* host) {
    FieldHost::install(host);
    HudHost::install(host);
    StoreHost::install(host);
}

RunHost::~RunHost() = default;
