/*
 * Builds the field row by row, settles blows between the player and its cells, and restores hidden
 * rows for the game-over view. createEnemyLine appends one row to cells_ from left to right, and
 * finishLine then moves the counters that bring on patterns, levels and the boss room. Cells are
 * found by index, so during play a dead or hidden object leaves a null slot and is not erased. The
 * four contact pointers name the neighbours now attacking, and removeEnemyVector clears them along
 * with the cell. Hidden rows survive as type and quarter records, from which the game-over methods
 * rebuild pictures without strength. initManager must run before a run starts.
 */
#include "run/EnemyManager.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/FieldHost.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "progress/DataManager.h"
#include "run/BigEnemy.h"
#include "run/BossEnemy.h"
#include "run/BossFire.h"
#include "run/Enemy.h"
#include "run/FieldActions.h"
#include "run/ItemAutoRun.h"
#include "run/ItemBox.h"
#include "run/ItemHeart.h"
#include "run/ItemJewel.h"
#include "run/PatternManager.h"

namespace {

constexpr float kFirstRowY = 1170.0f;    // y of row 0 in the field layer
constexpr float kFirstColumnX = 126.0f;  // x of column 0
constexpr float kLeftTorchX = 34.0f;
constexpr float kRightTorchX = 1208.0f;
constexpr int kFireZ = 3;
// Reaching this level number starts the boss room; no ordinary line is built at it, since
// finishLine sets the level back to 1 at once.
constexpr int kBossLevel = EnemyManager::kLevels + 1;  // the level after the 33rd

// Offsets of the four quarter pictures toward the big enemy's centre.
const eng::Vec2 kQuarterOffsets[] = {{6, -6}, {-5, -6}, {6, 5}, {-5, 5}};

int draw(int a, int b) {
    return eng::Random::getInstance()->randomInt(a, b);
}

float rowY(int row) {
    return kFirstRowY - EnemyManager::kCellSize * static_cast<float>(row);
}

}  // namespace

EnemyManager::EnemyManager() = default;
EnemyManager::~EnemyManager() = default;

// --- grid and formulas ---------------------------------------------------------------

eng::Vec2 EnemyManager::gridToPosition(int column, int row) {
    return {kCellSize * static_cast<float>(column) + kFirstColumnX, rowY(row)};
}

namespace {

// The type factor: ordinary types count as themselves, big-enemy quarters by
// their family (dragon / robot / tree strength).
int typeFactor(int type) {
    if (type <= 1000) return type;
    if (type <= 2000) return 15;
    if (type <= 3000) return 25;
    if (type <= 4000) return 35;
    if (type <= 5000) return 15;
    if (type <= 6000) return 25;
    return 35;
}

// Big-enemy quarters, and anything else typed 1000 or more, count three times.
int multiplier(int type) {
    return type <= 999 ? 1 : 3;
}

int strengthBase(int type, int bossesDefeated) {
    return 11 * (typeFactor(type) + 29 * bossesDefeated - 1);
}

}  // namespace

// Type 5 before any boss has a base of 11 * (5 - 1) = 44, so 51 health and 49 damage. After one
// boss the base is 11 * (5 + 29 - 1) = 363, so 370 health. Quarter type 1001 before any boss has a
// base of 11 * 14 = 154, so 3 * 161 = 483 health.
int EnemyManager::enemyHealthFor(int type, int bossesDefeated) {
    return multiplier(type) * (strengthBase(type, bossesDefeated) + 7);
}

int EnemyManager::enemyDamageFor(int type, int bossesDefeated) {
    return multiplier(type) * (strengthBase(type, bossesDefeated) + 5);
}

int EnemyManager::lightLevelFor(int torchCounter) {
    if (torchCounter <= 200) return 1;
    if (torchCounter <= 400) return 2;
    if (torchCounter <= 600) return 3;
    return 4;
}

// Before the first boss two neighbouring kinds are open, and the pair moves up with the level:
// level 9 gives 3 and 4, and level 20 onward gives 6 and 7. After a boss all seven are open at
// once.
std::pair<int, int> EnemyManager::jewelKindRangeFor(int level, int bossesDefeated) {
    if (bossesDefeated > 0) return {1, 7};
    int low = level <= 3    ? 1
              : level <= 7  ? 2
              : level <= 11 ? 3
              : level <= 15 ? 4
              : level <= 19 ? 5
                            : 6;
    return {low, low + 1};
}

// Every boss moves the base up by three families, capped at 6000 so that adding quarter 1..4 stays
// within the known frames. Level 20 gives 2000 before any boss and 5000 after one; after two, 8000
// is cut to 6000.
int EnemyManager::bigEnemyBaseFor(int level, int bossesDefeated) {
    int base = level < 15 ? 1000 : level > 24 ? 3000 : 2000;
    base += 3000 * bossesDefeated;
    return base > 6500 ? 6000 : base;
}

// --- life ----------------------------------------------------------------------------

void EnemyManager::resetState() {
    // Empties the lists without detaching a node from the field layer. The row, level and line
    // counters are set by initManager.
    cells_.clear();
    hiddenRecords_.clear();
    pendingLowerHalves_.clear();
    patternQueue_.clear();
    torches_.clear();
    jewelsCollected_.fill(0);
    heartsTaken_ = 0;
    tally_ = RunTally{};
}

bool EnemyManager::initManager() {
    resetState();
    nextRow_ = 0;
    torchCounter_ = 0;
    linesInLevel_ = 0;
    lowestHiddenRowHeight_ = 0.0f;
    level_ = 1;
    bossMarkerRow_ = -1;
    patternActive_ = false;
    torchSideToggle_ = false;
    contactEnemyNull();
    linesSincePattern_ = 0;
    // The gap to the next pattern is redrawn after every pattern, so patterns come 40 to 50 lines
    // apart.
    patternInterval_ = draw(40, 50);
    bossesDefeated_ = 0;
    bossActive_ = false;
    linesSinceHeart_ = linesSinceBox_ = linesSinceCarriage_ = linesSinceBigEnemy_ = 0;
    return true;
}

void EnemyManager::endManager() {
    resetState();
}

void EnemyManager::gameStart() {
    // Read once at the start of the run; with no store the carriage stays off.
    carriageEnabled_ =
        store_ != nullptr && store_->selectDataTable(DataManager::kCarriageLevelKey) > 0;
}

void EnemyManager::gameOver() {
    contactEnemyAttackEnd();
}

// --- building lines --------------------------------------------------------------------

void EnemyManager::createEnemyLine() {
    // The boss room is already built down to its last row, so nothing may be added below it until
    // endBossFight.
    if (bossActive_) return;
    // All four draws are made once for the whole line, so outside a pattern a line gets at most
    // one big enemy and one pickup. A pickup needs 700..1000 out of 100..1000, about one line in
    // three, and its column must still be free when the loop reaches it.
    int a = draw(100, 1000);  // a pickup when above 699
    int b = draw(0, 8);       // its column
    int c = draw(0, 10);      // a big enemy when above 6
    int d = draw(1, 7);       // its left column
    for (int i = 0; i < kColumns; ++i) {
        // Cells already taken by a lower half come first, then a queued pattern, then the random
        // choices. Whatever branch runs must leave one cell per column, or every later index in
        // cells_ would shift.
        if (checkBigEnemyUnder(i)) continue;
        if (checkAnotherEnemy(i, &i)) continue;
        if (linesSinceBigEnemy_ > 9 && c > 6 && d == i && level_ > 9) {
            // On failure createBigEnemy has already put an ordinary enemy in this column, so the
            // loop neither skips a column nor restarts the count.
            if (createBigEnemy(d)) {
                linesSinceBigEnemy_ = 0;
                ++i;  // the big enemy covers the next column too
            }
        } else if (a > 699 && b == i && nextRow_ > 4) {
            // For a carriage, createItem pushes the horse itself and advances i, then the returned
            // cart is pushed here. The call finishes before push_back runs, so the horse's cell
            // comes before the cart's.
            cells_.push_back(createItem(b, &i));
        } else {
            cells_.push_back(createEnemy(i, level_));
        }
    }
    // The torches need the y of the row just filled, so they come before nextRow_ moves on.
    createFireTwo(rowY(nextRow_), true);
    ++nextRow_;
    finishLine();
}

void EnemyManager::finishLine() {
    ++linesInLevel_;
    ++linesSincePattern_;
    if (linesInLevel_ >= kLinesPerLevel) {
        linesInLevel_ = 0;
        ++level_;
        if (level_ == kBossLevel) {
            createBoss();
            level_ = 1;
            // Leaves before the pattern check and the pickup counters, so the boss room gets no
            // pattern and its line does not count toward the next pickup.
            return;
        }
    }
    if (linesSincePattern_ >= patternInterval_) {
        PatternManager::createPattern(level_, this);
        linesSincePattern_ = 0;
        patternInterval_ = draw(40, 50);
    }
    ++linesSinceHeart_;
    ++linesSinceBox_;
    ++linesSinceCarriage_;
    ++linesSinceBigEnemy_;
}

// The grid cell must be set along with the position, because waiting lower halves are later found
// by their column and row.
void EnemyManager::placeObject(Enemy* object, int column, int row, int z) {
    object->setPosition(gridToPosition(column, row));
    object->setGridCell(column, row);
    if (fieldLayer_ != nullptr) fieldLayer_->addChild(object, z);
}

// The object is not entered in cells_ here; the caller decides whether it goes there now or waits
// as a lower half.
Enemy* EnemyManager::createEnemyAt(int column, int row, int type) {
    Enemy* enemy = Enemy::create();
    enemy->initTextureFrame(type);
    enemy->setHealthPoint(enemyHealthFor(type, bossesDefeated_));
    enemy->setDamage(enemyDamageFor(type, bossesDefeated_));
    placeObject(enemy, column, row);
    return enemy;
}

Enemy* EnemyManager::createEnemy(int column, int type) {
    return createEnemyAt(column, nextRow_, type);
}

bool EnemyManager::isPendingAt(int column, int row) const {
    return std::any_of(pendingLowerHalves_.begin(), pendingLowerHalves_.end(), [&](const auto& q) {
        return q->getGridColumn() == column && q->getGridRow() == row;
    });
}

bool EnemyManager::createBigEnemy(int column) {
    if (linesInLevel_ >= 23 || isPendingAt(column + 1, nextRow_)) {
        cells_.push_back(createEnemy(column, level_));
        return false;
    }
    int base = bigEnemyBaseFor(level_, bossesDefeated_);
    BigEnemy* big = BigEnemy::create();
    if (fieldLayer_ != nullptr) fieldLayer_->addChild(big);
    for (int q = 1; q <= 4; ++q) {
        // Quarters run upper left, upper right, lower left, lower right: quarter 4 lands at column
        // + 1 and row + 1.
        int c = column + (q % 2 == 0 ? 1 : 0);
        int r = nextRow_ + (q >= 3 ? 1 : 0);
        Enemy* quarter = createEnemyAt(c, r, base + q);
        eng::Vec2 offset = kQuarterOffsets[q - 1];
        quarter->movePosition(static_cast<int>(offset.x), static_cast<int>(offset.y));
        if (q <= 2) {
            cells_.push_back(quarter);
        } else {
            // cells_ grows in row order, so the lower quarters cannot be pushed yet. They wait
            // here until the next line reaches their column.
            pendingLowerHalves_.emplace_back(quarter);
        }
        quarter->setOwner(big);
        quarter->setQuarter(q);
        big->addQuarter(quarter);
    }
    big->setUIPosition();
    big->startIdleAnimation();
    return true;
}

bool EnemyManager::checkBigEnemyUnder(int column) {
    auto it = std::find_if(
        pendingLowerHalves_.begin(), pendingLowerHalves_.end(),
        [&](const auto& q) { return q->getGridColumn() == column && q->getGridRow() == nextRow_; });
    if (it == pendingLowerHalves_.end()) return false;
    // The pointer is copied into cells_ before the erase, which ends the use of the iterator.
    cells_.push_back(it->get());
    pendingLowerHalves_.erase(it);
    return true;
}

bool EnemyManager::checkAnotherEnemy(int column, int* nextColumn) {
    // A pattern may begin only at column 0 with no lower half waiting, so its codes line up with
    // the columns. Once begun it goes on over the following lines until the queue is empty.
    if (!patternActive_ && (column != 0 || !pendingLowerHalves_.empty())) return false;
    if (patternQueue_.empty()) {
        patternActive_ = false;
        return false;
    }
    patternActive_ = true;
    int code = patternQueue_.front();
    // Codes above 999 ask for a big enemy, 100 to 999 for a pickup whose kind is the last two
    // digits, and lower ones for an enemy of that type. So 12 makes an enemy of type 12, and 103
    // asks createItemIndex for kind 3.
    if (code > 999) {
        // If the big enemy did not fit, createBigEnemy has filled the left column and this fills
        // the right one. Two cells are pushed either way, so the caller's column is moved on by
        // one.
        if (!createBigEnemy(column)) cells_.push_back(createEnemy(column + 1, level_));
        ++*nextColumn;
    } else if (code >= 100) {
        cells_.push_back(createItemIndex(column, code % 100, nullptr));
    } else {
        cells_.push_back(createEnemy(column, code));
    }
    patternQueue_.pop_front();
    return true;
}

void EnemyManager::setPatternQueue(std::vector<int> codes) {
    patternQueue_.assign(codes.begin(), codes.end());
}

// A jewel is always a candidate, so the list is never empty. The others join after enough lines
// and a lucky draw, and then all candidates have equal chances: with a heart and a jewel listed,
// each is picked half the time.
Item* EnemyManager::createItem(int column, int* nextColumn) {
    std::vector<int> candidates;
    if (linesSinceHeart_ > 9 && draw(0, 10) > 5) candidates.push_back(kHeart);
    candidates.push_back(kJewel);
    // The cart takes the column to the right, so the horse may stand no further than column 7 and
    // no lower half may be waiting there.
    if (carriageEnabled_ && linesSinceCarriage_ > 4 && draw(0, 10) > 6 && column <= 7 &&
        pendingLowerHalves_.empty()) {
        candidates.push_back(kCarriage);
    }
    if (linesSinceBox_ > 9 && draw(0, 10) > 7) candidates.push_back(kBox);
    int kind = candidates[static_cast<size_t>(draw(0, static_cast<int>(candidates.size()) - 1))];
    return createItemIndex(column, kind, nextColumn);
}

int EnemyManager::drawJewelKind() const {
    auto [low, high] = jewelKindRangeFor(level_, bossesDefeated_);
    return draw(low, high);
}

// Places the pickup in the row being built and returns it without entering it in cells_, which is
// the caller's task. An unknown kind returns null before anything is placed.
Item* EnemyManager::createItemIndex(int column, int kind, int* nextColumn) {
    int jewelKind = drawJewelKind();
    Item* item = nullptr;
    switch (kind) {
        case kHeart:
            item = ItemHeart::create();
            linesSinceHeart_ = 0;
            break;
        case kJewel:
            item = ItemJewel::create(jewelKind);
            break;
        case kCarriage: {
            // The cast holds because createHorseHead makes an ItemAutoRun. It also pushes the
            // horse into cells_, so only the cart is left for the caller.
            auto* horse = static_cast<ItemAutoRun*>(createHorseHead(column));
            auto* cart = ItemAutoRun::create(2);
            horse->setAnotherBody(cart);
            cart->setAnotherBody(horse);
            ++column;  // the cart stands right of the horse
            if (nextColumn != nullptr) ++*nextColumn;
            linesSinceCarriage_ = 0;
            item = cart;
            break;
        }
        case kBox:
            item = ItemBox::create();
            linesSinceBox_ = 0;
            break;
        default:
            return nullptr;
    }
    placeObject(item, column, nextRow_);
    return item;
}

Item* EnemyManager::createHorseHead(int column) {
    ItemAutoRun* horse = ItemAutoRun::create(1);
    placeObject(horse, column, nextRow_);
    cells_.push_back(horse);
    return horse;
}

// Four fire rows open only in the middle column, the boss's row, then ten
// empty rows to fight in; no line is built until the boss dies.
void EnemyManager::createBoss() {
    // Codes left from an unfinished pattern would otherwise carry on after the boss.
    patternQueue_.clear();
    // nextRow_ already points at the first row of the room, so this is the last ordinary row above
    // it.
    bossMarkerRow_ = nextRow_ - 1;
    for (int row = 0; row < kBossRoomRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Enemy* object = nullptr;
            if (row < 4 && column != kBossColumn) {
                object = BossFire::create();
            } else if (row == 4 && column == kBossColumn) {
                object = BossEnemy::create(bossesDefeated_ + 1);
            }
            if (object != nullptr) placeObject(object, column, nextRow_, kFireZ);
            // Empty cells are stored as null so that row and column still lead to the right index.
            cells_.push_back(object);
        }
        createFireTwo(rowY(nextRow_), true);
        ++nextRow_;
    }
    bossActive_ = true;
}

// The raised count makes the next boss number one higher and adds 11 * 29 = 319 to the strength
// base of later enemies.
void EnemyManager::endBossFight() {
    bossActive_ = false;
    ++bossesDefeated_;
    bossMarkerRow_ = -1;
}

void EnemyManager::createFireTwo(float y, bool counting) {
    // Changed before the torches are made, because createFire reads the count for the light level
    // and for lit or dark. It counts down when rows are restored from the bottom up, so the lights
    // run back through the same levels.
    torchCounter_ += counting ? 1 : -1;
    int left = torchSideToggle_ ? 2 : 1;
    eng::Node* a = createFire(kLeftTorchX, left, y);
    eng::Node* b = createFire(kRightTorchX, 3 - left, y);
    if (!counting) {
        // Rows restored upward get ever smaller numbers, so a newly added higher row lies beneath
        // the ones below it.
        a->setLocalZOrder(torchCounter_);
        b->setLocalZOrder(torchCounter_);
    }
    torchSideToggle_ = !torchSideToggle_;
}

// A wall piece with a flickering light; every other row's piece is dark.
eng::Node* EnemyManager::createFire(float x, int variant, float y) {
    // At count 251 with variant 1 the first picture is img_light2_1_1.png, and since 251 is odd
    // the glow is shown.
    std::string light = "cryptallight/img_light" + std::to_string(lightLevelFor(torchCounter_)) +
                        "_" + std::to_string(variant) + "_";
    auto* torch = eng::Node::create();
    torch->setPosition(x, y);
    auto* glow = FieldActions::spriteFromFile(light + "1.png");
    glow->setPosition(0.0f, 25.0f);
    glow->runAction(FieldActions::animateFilesForever(
        {light + "1.png", light + "2.png", light + "3.png"}, 0.1f));
    torch->addChild(glow, 1);
    bool odd = torchCounter_ % 2 != 0;
    auto* wall = FieldActions::spriteFromFile(odd ? "cryptallight/img_cryptalside2.png"
                                                  : "cryptallight/img_cryptalside1.png");
    // Anchored at its top edge, so the wall piece hangs down from the row's y.
    wall->setAnchorPoint({0.5f, 1.0f});
    torch->addChild(wall);
    if (!odd) glow->setVisible(false);
    if (fieldLayer_ != nullptr) fieldLayer_->addChild(torch);
    torches_.push_back(torch);
    return torch;
}

// --- play ------------------------------------------------------------------------------

Enemy* EnemyManager::getObject(int column, int row) const {
    // A column outside the field must be refused here, since its index could fall on a cell of a
    // neighbouring row. Rows not built yet give null through the size check.
    if (column < 0 || column >= kColumns || row < 0) return nullptr;
    auto index = static_cast<size_t>(gridToIndex(column, row));
    return index < cells_.size() ? cells_[index] : nullptr;
}

void EnemyManager::setObject(int column, int row, Enemy* object) {
    auto index = static_cast<size_t>(gridToIndex(column, row));
    if (column < 0 || column >= kColumns || row < 0 || index >= cells_.size()) return;
    // Clears the old object's contact and stops its attack before the slot is reused; its node
    // stays in the field layer. Passing null just empties the cell.
    removeEnemyVector(static_cast<int>(index));
    cells_[index] = object;
    if (object != nullptr) placeObject(object, column, row);
}

int EnemyManager::contectCheckPlayerToEnemy(int column, int row, int damage, bool flag) {
    int index = gridToIndex(column, row);
    // Every operation stays within the built rows; a miss is a programming error.
    assert(index >= 0 && static_cast<size_t>(index) < cells_.size());
    // Keeps a miss from reading outside cells_ in builds where assert is compiled out.
    if (index < 0 || static_cast<size_t>(index) >= cells_.size()) return kContactClear;
    Enemy* object = cells_[static_cast<size_t>(index)];
    if (object == nullptr || !object->isLife()) return kContactClear;
    // A quarter's health is its big enemy's.
    const ObjectBase* body =
        object->getOwner() != nullptr ? static_cast<const ObjectBase*>(object->getOwner()) : object;
    const int before = std::max(0, body->getHealthPoint());
    object->applyDamage(damage);
    // Counts only health really lost: 50 damage against 30 health leaves -20, which is clamped to
    // 0, so 30 is added.
    tally_.damageDealt += before - std::clamp(body->getHealthPoint(), 0, before);
    if (object->isLife()) return kContactBlocked;
    if (BigEnemy* owner = object->getOwner()) {
        // A big enemy dies as a whole through its owner, so the single-cell path of enemyDie is
        // not used for a quarter.
        owner->objectDie(flag);
    } else {
        enemyDie(object, index, flag);
    }
    return kContactKilled;
}

// The hit and its damage are counted even when the cell is empty. The boss is tested first by
// class and quarters by their owner, so the plain type number is used only for what remains.
// Quarter type 2003 is noted as kind 2.
void EnemyManager::noteBlowOnPlayer(int column, int row, int damage) {
    ++tally_.hitsTaken;
    tally_.damageTaken += damage;
    const Enemy* striker = getObject(column, row);
    if (striker == nullptr) {
        tally_.lastStriker = RunTally::Striker::None;
        tally_.lastStrikerKind = 0;
    } else if (const auto* boss = dynamic_cast<const BossEnemy*>(striker)) {
        tally_.lastStriker = RunTally::Striker::Boss;
        tally_.lastStrikerKind = boss->getBossNumber();
    } else if (striker->getOwner() != nullptr) {
        // Quarters are typed 1001 to 6004: the thousands are the kind.
        tally_.lastStriker = RunTally::Striker::BigEnemy;
        tally_.lastStrikerKind = striker->getType() / 1000;
    } else if (striker->getType() == Enemy::kFireType) {
        tally_.lastStriker = RunTally::Striker::BossFire;
        tally_.lastStrikerKind = 0;
    } else {
        tally_.lastStriker = RunTally::Striker::Enemy;
        tally_.lastStrikerKind = striker->getType();
    }
}

void EnemyManager::skillApplyPowerAttack(int column, int row, int damage) {
    // Strikes the cell directly below the given one.
    contectCheckPlayerToEnemy(column, row + 1, damage, true);
}

void EnemyManager::enemyAttackOn(int column, int row) {
    if (!FieldHost::getInstance()->isPlayerNormalState()) return;
    // The old attacks must end before the pointers are cleared, or their loops would go on with
    // nothing left to stop them. Only then are the four neighbours looked up afresh and started.
    contactEnemyAttackEnd();
    contactEnemyNull();
    if (row > 0) contactUp_ = getObject(column, row - 1);
    if (column > 0) contactLeft_ = getObject(column - 1, row);
    if (column < kColumns - 1) contactRight_ = getObject(column + 1, row);
    contactDown_ = getObject(column, row + 1);
    contactEnemyAttackStart();
}

// Each direction points from the enemy toward the player, y up.
void EnemyManager::contactEnemyAttackStart() {
    if (contactUp_ != nullptr) contactUp_->attackAnimationStart({0.0f, -1.0f});
    if (contactDown_ != nullptr) contactDown_->attackAnimationStart({0.0f, 1.0f});
    if (contactLeft_ != nullptr) contactLeft_->attackAnimationStart({1.0f, 0.0f});
    if (contactRight_ != nullptr) contactRight_->attackAnimationStart({-1.0f, 0.0f});
}

void EnemyManager::contactEnemyAttackEnd() {
    for (Enemy* contact : {contactUp_, contactDown_, contactLeft_, contactRight_}) {
        if (contact != nullptr) contact->attackAnimationEnd();
    }
}

void EnemyManager::contactEnemyNull() {
    contactUp_ = contactDown_ = contactLeft_ = contactRight_ = nullptr;
}

void EnemyManager::contectCheckSideEnemy(int column, int row) {
    auto collect = [this](int c, int r) {
        Enemy* object = getObject(c, r);
        // Neighbours with the side-attack mark die at once whatever their health, and nothing is
        // added to the damage tally.
        if (object != nullptr && object->isSideAttack()) enemyDie(object, gridToIndex(c, r), false);
    };
    if (column > 0) collect(column - 1, row);
    if (column < kColumns - 1) collect(column + 1, row);
    if (row > 0) collect(column, row - 1);
    collect(column, row + 1);
}

void EnemyManager::enemyDie(Enemy* object, int index, bool flag) {
    // The cell and contacts let go first, which ends the lunge and puts the object back home, so
    // the death throw starts from its cell.
    removeEnemyVector(index);
    object->objectDie(flag);
}

void EnemyManager::removeEnemyVector(int index) {
    if (index < 0 || static_cast<size_t>(index) >= cells_.size()) return;
    Enemy* object = cells_[static_cast<size_t>(index)];
    // The slot is set to null and not erased, because erasing would shift the index of every later
    // cell.
    cells_[static_cast<size_t>(index)] = nullptr;
    if (object == nullptr) return;
    for (Enemy** contact : {&contactUp_, &contactDown_, &contactLeft_, &contactRight_}) {
        if (*contact == object) {
            *contact = nullptr;
            object->attackAnimationEnd();
        }
    }
}

void EnemyManager::removeEnemy(Enemy* object) {
    object->runAction(
        eng::Sequence::create({eng::DelayTime::create(1.0f), eng::RemoveSelf::create()}));
    // Runs for every quarter removed, so one big enemy can get this call more than once.
    if (BigEnemy* owner = object->getOwner()) owner->removeBig();
}

// --- hiding rows and rebuilding them ----------------------------------------------------

void EnemyManager::hideUpperEnemy(int row) {
    for (int column = 0; column < kColumns; ++column) {
        auto index = static_cast<size_t>(gridToIndex(column, row));
        Enemy* object = index < cells_.size() ? cells_[index] : nullptr;
        if (object == nullptr) {
            // Empty cells are recorded too, so the list keeps a full row of records and can be
            // read back by column.
            hiddenRecords_.emplace_back(EnemyOverIndex::kEmpty, 0);
            continue;
        }
        hiddenRecords_.emplace_back(object->getType(), object->getQuarter());
        removeEnemy(object);
        cells_[index] = nullptr;
    }
    removeFire(row);
}

void EnemyManager::removeFire(int row) {
    int y = static_cast<int>(rowY(row));
    auto hidden = [&](eng::Node* torch) { return static_cast<int>(torch->getPositionY()) == y; };
    // The partition leaves the hidden torches intact at the tail, where they can still be
    // detached. std::remove_if would not promise that for its tail.
    auto keep = std::stable_partition(torches_.begin(), torches_.end(),
                                      [&](eng::Node* torch) { return !hidden(torch); });
    for (auto it = keep; it != torches_.end(); ++it) {
        // Remembers the height of the row hidden last, where the upward restoring begins.
        lowestHiddenRowHeight_ = (*it)->getPositionY();
        (*it)->removeFromParent();
    }
    torches_.erase(keep, torches_.end());
}

void EnemyManager::createGameOverEnemyTexture() {
    // Restores one row per call, the last hidden first. Records were added from left to right, so
    // taking them from the back means going through the columns from right to left.
    if (hiddenRecords_.size() >= static_cast<size_t>(kColumns)) {
        int y = static_cast<int>(lowestHiddenRowHeight_);
        for (int column = kColumns - 1; column >= 0; --column) {
            EnemyOverIndex record = hiddenRecords_.back();
            hiddenRecords_.pop_back();
            if (!record.isEmpty())
                createGameOverEnemy(record.getType(), column, y, record.getQuarter());
        }
        createFireTwo(lowestHiddenRowHeight_, false);
    }
    // Moves up one row for the next call, even when no records were left.
    lowestHiddenRowHeight_ += kCellSize;
}

// Makes a picture only: no health, damage, grid cell or owner is set. It goes on the end of
// cells_, which is why cells_ can no longer be searched by row and column afterwards.
void EnemyManager::createGameOverEnemy(int type, int column, int y, int quarter) {
    Enemy* enemy = Enemy::create();
    enemy->initTextureFrame(type);
    if (fieldLayer_ != nullptr) fieldLayer_->addChild(enemy);
    cells_.push_back(enemy);
    enemy->setPosition(gridToPosition(column, 0).x, static_cast<float>(y));
    if (quarter >= 1 && quarter <= 4) {
        eng::Vec2 offset = kQuarterOffsets[quarter - 1];
        enemy->movePosition(static_cast<int>(offset.x), static_cast<int>(offset.y));
    }
}

void EnemyManager::removeGameOverEnemyTexture() {
    float layerY = fieldLayer_ != nullptr ? fieldLayer_->getPositionY() : 0.0f;
    auto below = [layerY](eng::Node* node) {
        // The layer's own offset is added to get the height on screen: a node at -900 in a layer
        // at 850 stands at -50 and is dropped. Null cells are kept.
        return node != nullptr && node->getPositionY() + layerY < 0.0f;
    };
    auto drop = [&below](auto& list) {
        auto end = std::remove_if(list.begin(), list.end(), [&below](eng::Node* node) {
            if (!below(node)) return false;
            node->removeFromParent();
            return true;
        });
        list.erase(end, list.end());
    };
    drop(cells_);
    drop(torches_);
}

// The view jumped to the top: the top twelve rows are rebuilt in place.
void EnemyManager::skipGameOverScroll() {
    // Counting starts again from zero because the rows are rebuilt from the top, so their torches
    // get the lights of the first rows.
    torchCounter_ = 0;
    constexpr int kTopRows = 12;
    for (int row = 0; row < kTopRows; ++row) {
        float y = gridToPosition(0, row).y;
        for (int column = 0; column < kColumns; ++column) {
            auto index = static_cast<size_t>(gridToIndex(column, row));
            // Ends when the records run out, before that row's torches are made. Records are read
            // by index here and stay in the list.
            if (index >= hiddenRecords_.size()) return;
            const EnemyOverIndex& record = hiddenRecords_[index];
            if (!record.isEmpty()) {
                createGameOverEnemy(record.getType(), column, static_cast<int>(y),
                                    record.getQuarter());
            }
        }
        createFireTwo(y, true);
    }
}

// --- jewels of the run ------------------------------------------------------------------

void EnemyManager::addJewelDataIndex(int kind) {
    // Kinds count from 1 and slots from 0, so kind 7 goes to slot 6; a kind outside the range is
    // ignored.
    if (kind >= 1 && kind <= kJewelKinds) ++jewelsCollected_[static_cast<size_t>(kind - 1)];
}

std::vector<int> EnemyManager::getJewelDataIndex() const {
    return {jewelsCollected_.begin(), jewelsCollected_.end()};
}
