#pragma once
// RunWorker: one simulated run, played in the calling process as the
// program plays with --headless --autoplay: the same application object,
// the same headless loop on the simulated clock, the same built-in player,
// the shared random engine seeded with the run's seed. It stops at the
// swordsman's fall (or when the frame budget runs out) and returns the run's
// record.
//
// A career's run first spends the jewels the progress holds (CareerPolicy),
// as a player does on the home screen before pressing play.
//
// The engine and the game keep process-wide state (the director, the
// managers, the random engine, the settings), so a process plays one run and
// ends: the simulator starts a fresh process for every run. A run
// with seed S is therefore the first run of
//     cryptal --headless --autoplay --seed S --data-dir (the same progress)

#include <cstdint>
#include <string>

#include "simulator/RunRecord.h"

struct RunSetup {
    uint32_t seed = 0;
    std::string dataDir;   // the progress the run plays on
    std::string assetDir;  // the game's pictures, sounds and fonts
    int frameBudget = 0;   // frames from the program's start; 0 = no limit
    // A career's run: first spend the jewels of the runs before (CareerPolicy)
    // and record the levels the run then plays with.
    bool spendJewelsFirst = false;
};

// Plays the run; a game that cannot start gives a Crashed record.
RunRecord playRun(const RunSetup& setup);
