#pragma once
// HostSlot<Host>: the one installed object of a host interface (FieldHost,
// HudHost, StoreHost) and the way to ask for it. A class reaches the running
// game only through the interface it needs; the game director installs
// itself in every slot (RunHost::install), a unit test installs what it
// stands up. Asking before anything is installed is a start-order fault:
// getInstance() names its caller on standard error and aborts, instead of
// answering as a game that is not there. The slots are made, for the three
// hosts only, in core/RunHost.cpp.

#include <source_location>

template <class Host>
class HostSlot {
public:
    // The installed host; never null. With none installed it reports
    // `caller` and aborts.
    static Host* getInstance(std::source_location caller = std::source_location::current());
    // True while a host is installed: for what may outlive the game (a node
    // destroyed after the director, at exit).
    static bool isInstalled();
    // Makes `host` the one getInstance() returns; null uninstalls it.
    static void install(Host* host);

protected:
    HostSlot() = default;
    // A host that goes uninstalls itself.
    ~HostSlot();
    HostSlot(const HostSlot&) = delete;
    HostSlot& operator=(const HostSlot&) = delete;
};
