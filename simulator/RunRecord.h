#pragma once
// RunRecord: what one simulated run came to, and its line of the CSV the
// simulator writes. A worker process fills one record and hands it to the
// coordinator as that CSV line; the coordinator parses it back for the
// summary and the chart.
//
// Columns, in order: the run's seed, the rows reached, the jewels of each
// kind 1 to 7 and the treasure boxes the run added to the store, the hearts
// picked up, how the run ended and the frames of play (1/60 s each, from the
// play button to the end); then the cause of the end (who struck the last
// blow, or the frame budget), the blows taken and their damage, the damage
// dealt, each skill's uses and the seconds played. A career adds the run
// number, the levels the run was played with, how many levels were bought
// just before it, the jewels held before that spending and those it spent,
// and what it bought. simulator/README.md documents every column.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum class RunEnd {
    Died,        // the swordsman's health ran out
    FrameLimit,  // the frame budget (--frames) ran out first
    Quit,        // the game ended itself (the back key twice)
    Crashed,     // the worker process failed; the other columns are empty
};

// The eight upgrades a player buys between runs, in the inventory's order:
// the five stats (ARMOR, DAMAGE, STRAIGHT, SHIELD, SMASH), then the three
// items (GAIN H.P, HORSE CARRIAGE, WIND).
inline constexpr int kUpgradeCount = 8;
using UpgradeLevels = std::array<int, kUpgradeCount>;
inline constexpr const char* kUpgradeNames[kUpgradeCount] = {
    "ARMOR", "DAMAGE", "STRAIGHT", "SHIELD", "SMASH", "GAIN H.P", "HORSE CARRIAGE", "WIND"};

struct RunRecord {
    static constexpr int kJewelKinds = 7;

    uint32_t seed = 0;
    int rows = 0;
    std::array<int, kJewelKinds> jewels{};
    int boxes = 0;
    int hearts = 0;
    RunEnd end = RunEnd::Crashed;
    int frames = 0;
    // "enemy7", "big_enemy2", "boss1", "boss_fire", "frame_budget", "quit";
    // "unknown" for a fall whose striker was gone; empty for a crash.
    std::string cause;
    int hitsTaken = 0;
    int damageTaken = 0;
    int damageDealt = 0;
    std::array<int, 3> skillUses{};  // STRAIGHT, SHIELD, SMASH

    // Career runs only.
    int run = 0;  // 1 for the first run of a career
    UpgradeLevels levels{};
    int levelsBought = 0;
    long long jewelsHeld = 0;   // all kinds, before the spending (past 32 bits in all)
    long long jewelsSpent = 0;  // all kinds
    UpgradeLevels bought{};     // levels bought of each upgrade, in the order of levels

    static constexpr int kFramesPerSecond = 60;
    // frames / 60 with two decimals: "8.47".
    std::string secondsText() const;

    int totalJewels() const;

    static std::string csvHeader(bool career);
    std::string toCsv(bool career) const;
    // The record of a line written by toCsv(career); nullopt for any other text.
    static std::optional<RunRecord> fromCsv(const std::string& line, bool career);

    static const char* endName(RunEnd end);
};
