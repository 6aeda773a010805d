#include "core/RunHost.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The installed object as its slot's base, so that a host's destructor can
// compare itself without a cast to the interface it no longer is.
template <class Host>
HostSlot<Host>*& installed() {
    static HostSlot<Host>* host = nullptr;
    return host;
}

}  // namespace

template <class Host>
Host* HostSlot<Host>::getInstance(std::source_location caller) {
    if (HostSlot* host = installed<Host>()) return static_cast<Host*>(host);
    std::fprintf(stderr,
                 "%s::getInstance() called by %s (%s:%u) with no game host installed: "
                 "the game director (or a test's host) must be made first\n",
                 Host::kInterfaceName, caller.function_name(), caller.file_name(), caller.line());
    std::abort();
}

template <class Host>
bool HostSlot<Host>::isInstalled() {
    return installed<Host>() != nullptr;
}

template <class Host>
void HostSlot<Host>::install(Host* host) {
    installed<Host>() = host;
}

template <class Host>
HostSlot<Host>::~HostSlot() {
    if (installed<Host>() == this) installed<Host>() = nullptr;
}

template class HostSlot<FieldHost>;
template class HostSlot<HudHost>;
template class HostSlot<StoreHost>;

void RunHost::install(RunHost* host) {
    FieldHost::install(host);
    HudHost::install(host);
    StoreHost::install(host);
}

RunHost::~RunHost() = default;
