#pragma once
// ProgressChanges: the values a designer changes in the progress a
// simulation starts from (--set KEY=VALUE, repeatable): "how far does armor
// 20 with damage 10 get". A key is a store key ("SDFEWF") or a readable name
// ("armor"): the upgrade levels by the CSV's column names (armor, damage,
// straight, shield, smash, gain_hp, horse_carriage, wind), boxes, keys,
// best_distance, sword (the equipped sword, owned from then on) and jewel1
// to jewel7. Each value must be one the game can hold: a level from its
// first level to its maximum, a count from 0.
//
// Parsed by the coordinator before any run, so a slip is told at once;
// applied to a store inside a worker, which may create the game's objects.
//
//   auto parsed = ProgressChanges::parse({"armor=20", "damage=10"});
//   if (!parsed.ok()) { std::cerr << parsed.error << '\n'; return 2; }
//   parsed.changes.applyTo(store);

#include <string>
#include <vector>

class DataManager;

class ProgressChanges {
public:
    struct Change {
        std::string storeKey;  // a data-table key; empty for a jewel count
        int jewelKind = 0;     // 1 to 7 for a jewel count
        int value = 0;
    };
    struct ParseResult;

    // Each text is KEY=VALUE; the last change of a key wins.
    static ParseResult parse(const std::vector<std::string>& texts);

    bool empty() const { return changes_.empty(); }
    const std::vector<Change>& changes() const { return changes_; }
    void applyTo(const DataManager& store) const;

    // "armor, damage, ..., jewel1 to jewel7": for messages and --help.
    static std::string knownNames();

private:
    std::vector<Change> changes_;
};

struct ProgressChanges::ParseResult {
    ProgressChanges changes;
    std::string error;  // one line for standard error; empty when every change reads
    bool ok() const { return error.empty(); }
};
