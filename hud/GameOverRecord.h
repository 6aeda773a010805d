#pragma once
// GameOverRecord: what the end of a run records, before anything is shown:
// the distance goes to the leaderboard, the distance achievements it reached
// are unlocked, and a distance beyond the stored best becomes the new best
// (DataManager::kBestDistanceKey in the game data store). Operations only; the HUD calls
// record() once per run.

class DataManager;

class GameOverRecord {
public:
    GameOverRecord() = delete;

    // Submits and unlocks, then stores the best; true when it was a new best.
    static bool record(DataManager* store, int distance);
    // Stores the distance when it beats the best strictly; true when it did.
    static bool storeBest(DataManager* store, int distance);
};
