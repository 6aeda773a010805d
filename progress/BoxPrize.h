#pragma once
// BoxPrize: what a treasure box gives when a key opens it, and the draw that
// decides it. A roll of 30 to 129 decides between a sword (31 to 50, one
// time in five) and a handful of jewels. The sword draw favours the lower
// numbers: a number above 21 is drawn again on a coin toss, one above 24
// always, and 15 (in no rank) becomes one of 1 to 14. So each of swords 1
// to 14 comes about 4.68 % of the time, 16 to 21 about 4.37 %, 22 to 24
// about 2.51 % and 25 to 27 about 0.25 %; swords 0 and 28 never come. The
// jewels are 7 to 13 of one kind, mostly of the four common kinds.
//
// Every draw goes through the shared random engine, in the order written
// here, so a seed fixes the prize. Pure functions: the prize view stores
// and shows what they draw.
//
//   const int roll = BoxPrize::drawRoll();
//   if (BoxPrize::isSwordRoll(roll)) give(BoxPrize::drawSword());

#include <string>

struct BoxPrize {
    enum class Kind { Sword, Jewels };

    static constexpr int kFirstSwordRoll = 31;
    static constexpr int kLastSwordRoll = 50;
    static constexpr int kFewestJewels = 7;
    static constexpr int kMostJewels = 13;

    Kind kind = Kind::Jewels;
    int sword = 0;      // 1 to 27 but 15, for a sword
    int jewelKind = 0;  // 1 to 7, for jewels
    int jewelAmount = 0;

    // A roll and then the sword or the jewels it calls for.
    static BoxPrize draw();
    // A uniform real in [0, 1) times 100 plus 30, truncated: 30 to 129.
    static int drawRoll();
    static bool isSwordRoll(int roll) { return roll >= kFirstSwordRoll && roll <= kLastSwordRoll; }
    static int drawSword();
    // The amount (7 to 13) first, then the kind: 1 to 4 when a draw of 0 to 4
    // is at most 2, else 1 to 7.
    static BoxPrize drawJewels();

    // "NORMAL", "UNIQUE", "LEGENDARY" or "SUPER LEGENDARY": the first rank
    // list that holds the sword; empty for a number in none.
    static std::string rankName(int sword);
};
