#pragma once
// StoreHost: the one game data store, for the store's own statics that are
// called without one: the cloud mirror (DataManager::setiCloudData and
// getiCloudData) writes and restores the store the game runs on. That is
// all the store asks of the running game.
//
// The installed host is the game director (a TestRunHost or a test's own
// StoreHost in a unit test); asking before one is installed names the caller
// on standard error and aborts (core/HostSlot.h).

#include "core/HostSlot.h"

class DataManager;

class StoreHost : public HostSlot<StoreHost> {
public:
    static constexpr const char* kInterfaceName = "StoreHost";

    // The game data store (owned by the host), or null before it is made.
    virtual DataManager* getDataManager() const = 0;

protected:
    StoreHost() = default;
    ~StoreHost() = default;
};
