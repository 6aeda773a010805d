#pragma once
// RunObserver: the simulator's eyes inside a worker process. A director
// frame listener that watches the one autoplay run the worker plays: it
// counts the frames of play from the press of the play button, and at the
// swordsman's fall it takes the run's figures (rows, the jewels and boxes the
// run added to the store, the hearts picked up) and ends the director, so
// the application loop stops there instead of playing the next run.
//
// Owned by the worker for the length of its run; it only reads the game.

#include <array>
#include <string>

#include "run/RunTally.h"
#include "simulator/RunRecord.h"

class RunObserver {
public:
    RunObserver() = default;
    ~RunObserver();
    RunObserver(const RunObserver&) = delete;
    RunObserver& operator=(const RunObserver&) = delete;

    void start();
    void stop();
    bool hasEnded() const { return ended_; }

    // One frame (called by the frame listener; tests may call it).
    void onFrame();

    // The run's record once the loop has stopped. A run still going then
    // ended by the frame budget, or by the game when the director was ending.
    RunRecord takeRecord();

    // The cause column of a run that ended so, the tally's last striker for a fall.
    static std::string causeOf(RunEnd end, const RunTally& tally);

private:
    struct StoreCounts {
        std::array<int, RunRecord::kJewelKinds> jewels{};
        int boxes = 0;
    };
    static StoreCounts readStore();
    void finish(RunEnd end);

    bool listening_ = false;
    int runsStartedBefore_ = 0;  // the built-in player's count of runs when watching began
    bool playing_ = false;
    bool ended_ = false;
    StoreCounts atStart_;
    RunRecord record_;
};
