#pragma once
// RunTally: what one run did that the store does not keep: the blows the
// player took and the damage they carried, the damage the player's blows
// took off the field's objects, each skill's uses, and who struck the last
// blow (the cause of a fall). The field (EnemyManager) keeps it for the run
// and starts it afresh with the field; the scene and the director add to it,
// and the balancing simulator reads it at the fall.

#include <array>

struct RunTally {
    enum class Striker { None, Enemy, BigEnemy, Boss, BossFire };
    static constexpr int kSkills = 3;  // STRAIGHT, SHIELD, SMASH
    enum Skill { Straight, Shield, Smash };

    int hitsTaken = 0;
    int damageTaken = 0;  // as the blows carried it, before the guard
    int damageDealt = 0;  // health taken off the field's objects
    std::array<int, kSkills> skillUses{};
    Striker lastStriker = Striker::None;
    // The enemy's type (1 to 33), the big enemy's kind (1 to 6) or the
    // boss's number (1 for the first dragon).
    int lastStrikerKind = 0;
};
