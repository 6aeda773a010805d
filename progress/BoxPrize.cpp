/*
 * Draws a box's prize from the shared random engine and names a sword's rank. draw rolls once,
 * then calls drawSword or drawJewels, whose later draws depend on the earlier ones, so reordering
 * or adding a draw changes what a seed gives.
 */
#include "progress/BoxPrize.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Random.h"
#include "progress/DataManager.h"

namespace {

constexpr int kFirstRoll = 30;
constexpr int kRollSpan = 100;
constexpr int kFirstSword = 1;
constexpr int kLastSword = 27;
constexpr int kRedrawOnTossAbove = 21;  // the legendary and super legendary swords
constexpr int kRedrawAlwaysAbove = 24;  // the super legendary swords
constexpr int kRanklessSword = 15;
constexpr int kLastNormalOrUnique = 14;  // 15 is drawn again among 1 to 14
constexpr int kCommonKinds = 4;

int randomInt(int from, int to) {
    return eng::Random::getInstance()->randomInt(from, to);
}

bool contains(const std::vector<int>& list, int number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

}  // namespace

BoxPrize BoxPrize::draw() {
    return isSwordRoll(drawRoll()) ? BoxPrize{Kind::Sword, drawSword(), 0, 0} : drawJewels();
}

int BoxPrize::drawRoll() {
    // In double precision, so the largest real below 1 still gives 129.
    const double real = eng::Random::getInstance()->randomReal();
    // A real of 0.205 gives 20 and so roll 50, the last sword roll.
    return static_cast<int>(real * kRollSpan) + kFirstRoll;
}

// Each test sees the number the one before left, and no redraw repeats: 26 with a toss of 1 may
// become 23 and stay, or 25 and be drawn once more, then stand even above 24. The test for 15
// comes last to catch one from any redraw.
int BoxPrize::drawSword() {
    int number = randomInt(kFirstSword, kLastSword);
    if (number > kRedrawOnTossAbove && randomInt(0, 1) == 1) {
        number = randomInt(kFirstSword, kLastSword);
    }
    if (number > kRedrawAlwaysAbove) number = randomInt(kFirstSword, kLastSword);
    if (number == kRanklessSword) number = randomInt(kFirstSword, kLastNormalOrUnique);
    return number;
}

BoxPrize BoxPrize::drawJewels() {
    const int amount = randomInt(kFewestJewels, kMostJewels);
    const bool common = randomInt(0, 4) <= 2;
    // The wide draw includes the common kinds too, so each of those comes about 20.7 % of the time
    // and each other kind about 5.7 %.
    const int kind = randomInt(1, common ? kCommonKinds : DataManager::kJewelKinds);
    return {Kind::Jewels, 0, kind, amount};
}

std::string BoxPrize::rankName(int sword) {
    if (contains(DataManager::getSwordNormalIndex(), sword)) return "NORMAL";
    if (contains(DataManager::getSwordUniqueIndex(), sword)) return "UNIQUE";
    if (contains(DataManager::getSwordLegendaryIndex(), sword)) return "LEGENDARY";
    if (contains(DataManager::getSwordSuperLegendaryIndex(), sword)) return "SUPER LEGENDARY";
    return {};
}
