#pragma once
// PatternManager: the fixed formations that now and then replace random
// lines (a wedge pointing at a treasure box, the same wedge without the box,
// an up arrow, a row of big enemies). It has no state: each operation writes
// its formation, nine cell codes per line, read left to right and line by
// line, into an enemy manager's pattern queue, replacing what was there. The
// enemy manager then consumes the queue cell by cell as it builds lines.
//
// Cell codes: below 100 an enemy of that type (level L or L + k), 103 a
// treasure box, 1000 a big enemy (two columns, two lines).
//
// Every operation takes the target manager; without one it writes into the
// game director's enemy manager.

#include <vector>

class EnemyManager;

class PatternManager {
public:
    static constexpr int kBoxCode = 103;
    static constexpr int kBigEnemyCode = 1000;

    // Chooses one formation uniformly (the big-enemy row only above level 4).
    static void createPattern(int level, EnemyManager* target = nullptr);

    static void createBoxLeftPattern(int level, EnemyManager* target = nullptr);
    static void createBoxRightPattern(int level, EnemyManager* target = nullptr);
    static void createBoxCenterPattern(int level, EnemyManager* target = nullptr);
    static void createBigEnemyPattern(int level, EnemyManager* target = nullptr);
    static void createNotBoxLeftPattern(int level, EnemyManager* target = nullptr);
    static void createNotBoxRightPattern(int level, EnemyManager* target = nullptr);
    static void createUpArrowPattern(int level, EnemyManager* target = nullptr);

    // The formations as code lists, for the writers above and for tests.
    static std::vector<int> boxLeftCodes(int level);
    static std::vector<int> boxRightCodes(int level);
    static std::vector<int> boxCenterCodes(int level);
    static std::vector<int> bigEnemyCodes(int level);
    static std::vector<int> notBoxLeftCodes(int level);
    static std::vector<int> notBoxRightCodes(int level);
    static std::vector<int> upArrowCodes(int level);

private:
    static void write(EnemyManager* target, std::vector<int> codes);
};
