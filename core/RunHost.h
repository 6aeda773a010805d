#pragma once
// RunHost: the whole running game, for the one object that is every host at
// once: the game director (app/GameDirector.h) and a unit test's stand-up of
// a game (tests/support/TestRunHost.h). The folders below app/ never see it:
// each class asks only the interface it needs, the field FieldHost, the HUD
// and the screens HudHost, the store StoreHost (the layer check bars
// core/RunHost.h below app/). install() puts one object in all three slots.

#include "core/FieldHost.h"
#include "core/HudHost.h"
#include "core/StoreHost.h"

class RunHost : public FieldHost, public HudHost, public StoreHost {
public:
    // Makes `host` the FieldHost, HudHost and StoreHost getInstance()
    // returns; null uninstalls all three.
    static void install(RunHost* host);

    virtual ~RunHost();

protected:
    RunHost() = default;
};
