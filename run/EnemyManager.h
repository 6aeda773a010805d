#pragma once
// EnemyManager: the field. A grid nine cells wide and unbounded downward,
// filled one line (row) at a time as the player descends: enemies of the
// current level, now and then a pickup, a 2 x 2 big enemy, or a cell of a
// line pattern; after 33 levels of 25 lines the boss room. It keeps the wall
// torches, makes the objects beside the player attack, resolves hits on
// cells, hides rows that scrolled off the top (keeping a record of each
// cell) and rebuilds them for the scroll back after a run.
//
// The game director creates it once per process and owns it; initManager()
// resets it for every game scene. Field objects belong to the field layer
// (the scene graph); the cell list only points at them. Lower halves of big
// enemies whose row is not built yet are held here.
//
// Every draw goes through the shared eng::Random engine, so a seed fixes
// the field.
//
// The director makes it with new and no arguments and then hands it the store
// (setDataManager); enemyAttackOn() asks FieldHost whether the player is in its
// normal state.

#include <array>
#include <deque>
#include <vector>

#include "core/BaseManager.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "run/EnemyOverIndex.h"
#include "run/RunTally.h"

namespace eng {
class Node;
}
class DataManager;
class Enemy;
class Item;

class EnemyManager : public BaseManager {
public:
    static constexpr int kColumns = 9;
    // 123 points: one grid step, a row's height and a column's width; the
    // view scrolls by it for every row the player goes down.
    static constexpr float kCellSize = 123.0f;
    static constexpr int kLinesPerLevel = 25;
    static constexpr int kLevels = 33;        // the boss room follows level 33
    static constexpr int kBossRoomRows = 15;  // 4 fire rows, the boss row, 10 empty rows
    static constexpr int kBossColumn = 4;     // the fire rows leave it open; the boss stands in it
    static constexpr int kJewelKinds = 7;
    // Pickup kinds (cell code mod 100 of the pattern queue).
    static constexpr int kHeart = 0;
    static constexpr int kJewel = 1;
    static constexpr int kCarriage = 2;
    static constexpr int kBox = 3;

    // What a blow toward a cell found, as contectCheckPlayerToEnemy and the
    // game scene's contact checks report it.
    static constexpr int kContactBlocked = 0;  // something still stands there (or a wall)
    static constexpr int kContactKilled = 1;   // the blow killed what stood there
    static constexpr int kContactClear = 2;    // nothing (alive) stands there

    EnemyManager();
    ~EnemyManager() override;

    // --- grid -------------------------------------------------------------------
    static eng::Vec2 gridToPosition(int column, int row);
    static int gridToIndex(int column, int row) { return column + kColumns * row; }

    // --- formulas -----------------------------------------------------------------
    // Health / damage of an object of `type` after `bossesDefeated` bosses.
    static int enemyHealthFor(int type, int bossesDefeated);
    static int enemyDamageFor(int type, int bossesDefeated);
    // Light level 1..4 of the torches by the torch counter.
    static int lightLevelFor(int torchCounter);
    // The jewel kinds [low, high] drawn at a level.
    static std::pair<int, int> jewelKindRangeFor(int level, int bossesDefeated);
    // Base type of a big enemy's quarters (quarter q shows base + q).
    static int bigEnemyBaseFor(int level, int bossesDefeated);

    // --- life ---------------------------------------------------------------------
    bool initManager() override;
    void endManager() override;
    // The layer new field objects are added to (the run backdrop view).
    void setTarget(eng::Node* fieldLayer) { fieldLayer_ = fieldLayer; }
    eng::Node* getTarget() const { return fieldLayer_; }
    // The game's store, which a run's start reads (the carriage level); the
    // director hands it over when it has made it. Null: no carriages.
    void setDataManager(DataManager* store) { store_ = store; }
    void gameStart();
    void gameOver();

    // --- building lines -------------------------------------------------------------
    void createEnemyLine();
    Enemy* createEnemy(int column, int type);
    bool createBigEnemy(int column);
    Item* createItem(int column, int* nextColumn);
    Item* createItemIndex(int column, int kind, int* nextColumn);
    Item* createHorseHead(int column);
    void createBoss();
    eng::Node* createFire(float x, int variant, float y);
    void createFireTwo(float y, bool counting);
    bool checkBigEnemyUnder(int column);
    bool checkAnotherEnemy(int column, int* nextColumn);
    void setPatternQueue(std::vector<int> codes);

    // --- play -----------------------------------------------------------------------
    // kContactBlocked when the object survived the blow, kContactKilled when
    // it died, kContactClear when the cell was empty or its object dead.
    int contectCheckPlayerToEnemy(int column, int row, int damage, bool flag);
    void skillApplyPowerAttack(int column, int row, int damage);
    void enemyAttackOn(int column, int row);
    void contactEnemyAttackStart();
    void contactEnemyAttackEnd();
    void contactEnemyNull();
    void contectCheckSideEnemy(int column, int row);
    void enemyDie(Enemy* object, int index, bool flag);
    void removeEnemyVector(int index);
    void removeEnemy(Enemy* object);
    // The boss died: lines are built again.
    void endBossFight();

    // --- hiding rows and rebuilding them -----------------------------------------------
    void hideUpperEnemy(int row);
    void removeFire(int row);
    void createGameOverEnemyTexture();
    void createGameOverEnemy(int type, int column, int y, int quarter);
    void removeGameOverEnemyTexture();
    void skipGameOverScroll();

    // --- pickups of the run ---------------------------------------------------------
    void addJewelDataIndex(int kind);
    std::vector<int> getJewelDataIndex() const;
    void addHeartTaken() { ++heartsTaken_; }
    int getHeartsTaken() const { return heartsTaken_; }
    // The run's blows and skills; restarted with the field.
    RunTally& getTally() { return tally_; }
    const RunTally& getTally() const { return tally_; }
    // A blow on the player from the object in (column, row), for the tally.
    void noteBlowOnPlayer(int column, int row, int damage);

    // --- state, for the scene, the player and tests --------------------------------------
    // Puts an object into a built cell and the field layer (tests, tools).
    void setObject(int column, int row, Enemy* object);
    // The object in a cell, or null (also outside the built rows).
    Enemy* getObject(int column, int row) const;
    const std::vector<Enemy*>& getCells() const { return cells_; }
    const std::vector<EnemyOverIndex>& getHiddenRecords() const { return hiddenRecords_; }
    size_t getPendingCount() const { return pendingLowerHalves_.size(); }
    const std::deque<int>& getPatternQueue() const { return patternQueue_; }
    bool isPatternActive() const { return patternActive_; }
    const std::vector<eng::Node*>& getTorches() const { return torches_; }
    int getTorchCounter() const { return torchCounter_; }
    float getLowestHiddenRowHeight() const { return lowestHiddenRowHeight_; }
    int getNextRow() const { return nextRow_; }
    int getLevel() const { return level_; }
    int getLinesInLevel() const { return linesInLevel_; }
    int getLinesSincePattern() const { return linesSincePattern_; }
    int getPatternInterval() const { return patternInterval_; }
    int getBossMarkerRow() const { return bossMarkerRow_; }
    int getBossesDefeated() const { return bossesDefeated_; }
    bool isBossActive() const { return bossActive_; }
    bool isCarriageEnabled() const { return carriageEnabled_; }
    void setCarriageEnabled(bool enabled) { carriageEnabled_ = enabled; }
    Enemy* getContactUp() const { return contactUp_; }
    Enemy* getContactDown() const { return contactDown_; }
    Enemy* getContactLeft() const { return contactLeft_; }
    Enemy* getContactRight() const { return contactRight_; }

private:
    Enemy* createEnemyAt(int column, int row, int type);
    void placeObject(Enemy* object, int column, int row, int z = 0);
    void resetState();
    void finishLine();
    bool isPendingAt(int column, int row) const;
    int drawJewelKind() const;

    eng::Node* fieldLayer_ = nullptr;                     // not owned
    DataManager* store_ = nullptr;                        // the director's, not owned
    std::vector<Enemy*> cells_;                           // null = empty; owned by the layer
    std::vector<EnemyOverIndex> hiddenRecords_;           // nine per hidden row
    std::vector<eng::RefPtr<Enemy>> pendingLowerHalves_;  // held until their row is built
    std::deque<int> patternQueue_;
    bool patternActive_ = false;
    std::vector<eng::Node*> torches_;  // owned by the layer
    Enemy* contactUp_ = nullptr;
    Enemy* contactDown_ = nullptr;
    Enemy* contactLeft_ = nullptr;
    Enemy* contactRight_ = nullptr;
    float lowestHiddenRowHeight_ = 0.0f;
    int nextRow_ = 0;
    int torchCounter_ = 0;
    int level_ = 1;
    int linesInLevel_ = 0;
    bool torchSideToggle_ = false;
    int linesSincePattern_ = 0;
    int patternInterval_ = 40;
    int bossMarkerRow_ = -1;
    int bossesDefeated_ = 0;
    int linesSinceHeart_ = 0;
    int linesSinceBox_ = 0;
    int linesSinceCarriage_ = 0;
    int linesSinceBigEnemy_ = 0;
    std::array<int, kJewelKinds> jewelsCollected_{};
    int heartsTaken_ = 0;
    RunTally tally_;
    bool carriageEnabled_ = false;
    bool bossActive_ = false;
};
