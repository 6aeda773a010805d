/*
 * Turns small tables of level offsets into flat lists of cell codes and hands them to an enemy
 * manager's pattern queue. expand() does the work for the 9 x 7 shapes: it adds the level to each
 * offset, swaps in a code for the box cell and can mirror the lines, so one wedge table serves
 * both walls. The big-enemy row is a short list written by hand. createPattern() draws one
 * formation at random, its writer builds the list, and write() finds the manager that receives it.
 */
#include "run/PatternManager.h"

#include <array>
#include <utility>

#include "core/FieldHost.h"
#include "engine/platform/Random.h"
#include "run/EnemyManager.h"

namespace {

// The codes leave here as one flat list without line marks, so nine per line is what keeps each
// line of a shape aligned under the one before.
constexpr int kColumns = 9;
constexpr int kLines = 7;

// A formation drawn as offsets from the level; kBox marks the box cell.
constexpr int kBox = -1;
using Offsets = std::array<std::array<int, kColumns>, kLines>;

// The wedge along the left wall, pointing at the box in line 4.
constexpr Offsets kWedgeLeft = {{
    {1, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, 1, 0, 0, 0, 0, 0, 0, 0},
    {3, 2, 1, 0, 0, 0, 0, 0, 0},
    {kBox, 3, 2, 1, 0, 0, 0, 0, 0},
    {3, 2, 1, 0, 0, 0, 0, 0, 0},
    {2, 1, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 0, 0, 0, 0, 0, 0},
}};

// Two wedges, one on each wall, each pointing at a box.
constexpr Offsets kWedgeCenter = {{
    {1, 0, 0, 0, 0, 0, 0, 0, 1},
    {2, 1, 0, 0, 0, 0, 0, 1, 2},
    {3, 2, 1, 0, 0, 0, 1, 2, 3},
    {kBox, 3, 2, 1, 0, 1, 2, 3, kBox},
    {3, 2, 1, 0, 0, 0, 1, 2, 3},
    {2, 1, 0, 0, 0, 0, 0, 1, 2},
    {1, 0, 0, 0, 0, 0, 0, 0, 1},
}};

// This table has no kBox cell. Its zeros are not gaps: offset 0 gives an enemy of the plain level,
// so the arrow stands out only by its higher codes.
constexpr Offsets kUpArrow = {{
    {0, 0, 0, 0, 3, 0, 0, 0, 0},
    {0, 0, 0, 3, 0, 3, 0, 0, 0},
    {0, 0, 3, 0, 2, 0, 3, 0, 0},
    {0, 3, 0, 2, 0, 2, 0, 3, 0},
    {3, 0, 2, 0, 0, 0, 2, 0, 3},
    {0, 2, 0, 4, 0, 4, 0, 2, 0},
    {0, 0, 0, 0, 4, 0, 0, 0, 0},
}};

// The box cell becomes `boxCode` (the box itself, or a stronger enemy).
std::vector<int> expand(const Offsets& offsets, int level, int boxCode, bool mirrored) {
    std::vector<int> codes;
    codes.reserve(kColumns * kLines);
    for (const auto& line : offsets) {
        for (int c = 0; c < kColumns; ++c) {
            // Mirroring only changes which column is read: target column 0 takes offset 8, column
            // 8 takes offset 0. The order of the lines stays.
            int offset = line[mirrored ? kColumns - 1 - c : c];
            // kBox is tested before the level is added; otherwise its -1 would turn into an enemy
            // of level - 1.
            codes.push_back(offset == kBox ? boxCode : level + offset);
        }
    }
    return codes;
}

}  // namespace

void PatternManager::write(EnemyManager* target, std::vector<int> codes) {
    if (target == nullptr) target = FieldHost::getInstance()->getEnemyManager();
    // With no manager given and none at the director, the codes are dropped silently.
    if (target != nullptr) target->setPatternQueue(std::move(codes));
}

std::vector<int> PatternManager::boxLeftCodes(int level) {
    return expand(kWedgeLeft, level, kBoxCode, false);
}

std::vector<int> PatternManager::boxRightCodes(int level) {
    return expand(kWedgeLeft, level, kBoxCode, true);
}

std::vector<int> PatternManager::boxCenterCodes(int level) {
    return expand(kWedgeCenter, level, kBoxCode, false);
}

std::vector<int> PatternManager::notBoxLeftCodes(int level) {
    // The former box cell gets level + 4, one step above the + 3 cells beside it, so the wedge
    // still rises to its tip: 9 next to 8 at level 5.
    return expand(kWedgeLeft, level, level + 4, false);
}

std::vector<int> PatternManager::notBoxRightCodes(int level) {
    return expand(kWedgeLeft, level, level + 4, true);
}

std::vector<int> PatternManager::upArrowCodes(int level) {
    // The box code is passed only to fill the parameter, since this shape has no cell that would
    // take it.
    return expand(kUpArrow, level, kBoxCode, false);
}

// Line 1: big enemies at columns 0-1, 2-3, 5-6, 7-8 around an enemy at 4;
// line 2 is filled by their lower halves and one more enemy at column 4.
std::vector<int> PatternManager::bigEnemyCodes(int level) {
    return {kBigEnemyCode, kBigEnemyCode, level, kBigEnemyCode, kBigEnemyCode, level};
}

void PatternManager::createBoxLeftPattern(int level, EnemyManager* target) {
    write(target, boxLeftCodes(level));
}

void PatternManager::createBoxRightPattern(int level, EnemyManager* target) {
    write(target, boxRightCodes(level));
}

void PatternManager::createBoxCenterPattern(int level, EnemyManager* target) {
    write(target, boxCenterCodes(level));
}

void PatternManager::createBigEnemyPattern(int level, EnemyManager* target) {
    write(target, bigEnemyCodes(level));
}

void PatternManager::createNotBoxLeftPattern(int level, EnemyManager* target) {
    write(target, notBoxLeftCodes(level));
}

void PatternManager::createNotBoxRightPattern(int level, EnemyManager* target) {
    write(target, notBoxRightCodes(level));
}

void PatternManager::createUpArrowPattern(int level, EnemyManager* target) {
    write(target, upArrowCodes(level));
}

void PatternManager::createPattern(int level, EnemyManager* target) {
    // Candidate numbers in their fixed order; 3 (big enemies) only above level 4.
    std::vector<int> candidates = {0, 1, 2, 4, 5, 6};
    // Appending 3 keeps the other entries at their places. Level 4 draws from indexes 0 to 5,
    // level 5 from 0 to 6.
    if (level > 4) candidates.push_back(3);
    int pick = eng::Random::getInstance()->randomInt(0, static_cast<int>(candidates.size()) - 1);
    switch (candidates[static_cast<size_t>(pick)]) {
        case 0:
            createBoxLeftPattern(level, target);
            break;
        case 1:
            createBoxRightPattern(level, target);
            break;
        case 2:
            createBoxCenterPattern(level, target);
            break;
        case 3:
            createBigEnemyPattern(level, target);
            break;
        case 4:
            createNotBoxLeftPattern(level, target);
            break;
        case 5:
            createNotBoxRightPattern(level, target);
            break;
        // Only candidate 6 arrives here. A new candidate number needs its own case, or it would
        // also draw the arrow.
        default:
            createUpArrowPattern(level, target);
            break;
    }
}
