// The player's skills (STRAIGHT, SHIELD, SMASH) and rides (the wing boost
// and the horse carriage). Each runs on timers of the player node, so a
// skill never outlives its player.

#include <string>
#include <vector>

#include "core/FieldHost.h"
#include "core/RunScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "progress/DataManager.h"
#include "run/EnemyManager.h"
#include "run/FieldActions.h"
#include "run/Player.h"
#include "screens/kit/StaticFunction.h"

namespace {

// These names are how the effect children are found again when a ride ends or turns.
constexpr const char* kWindEffectName = "wind effect";
constexpr const char* kDustEffectName = "horse effect";

constexpr int kStraightTicks = 7;  // the beam sweeps seven cells below
constexpr float kTickSeconds = 0.1f;
constexpr int kWallDamage = 99999999;  // the carriage turning at a wall
constexpr int kGuardPerLevel = 1500;

const eng::Color3B kYellow{255, 255, 0};
const eng::Color3B kRed{255, 0, 0};
const eng::Color3B kWhite{255, 255, 255};
const eng::Color3B kCriticalRed{255, 30, 0};

std::vector<std::string> numberedFiles(const std::string& stem, const std::vector<int>& numbers) {
    std::vector<std::string> files;
    // The order is kept and numbers may skip or repeat: {1, 2, 5} gives the files 1, 2 and 5, and
    // the wings use 1 2 3 4 3 2 to swing back and forth.
    for (int n : numbers) files.push_back(stem + std::to_string(n) + ".png");
    return files;
}

std::vector<std::string> numberedFiles(const std::string& stem, int first, int last) {
    std::vector<int> numbers;
    // Both ends are included; a first number above the last gives an empty list.
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numberedFiles(stem, numbers);
}

// A sprite that plays its frames once and removes itself.
void playOnce(eng::Sprite* sprite, const std::vector<std::string>& files, float seconds) {
    sprite->runAction(eng::Sequence::create(
        {FieldActions::animateFiles(files, seconds), eng::RemoveSelf::create()}));
}

void playForever(eng::Sprite* sprite, const std::vector<std::string>& files, float seconds) {
    sprite->runAction(FieldActions::animateFilesForever(files, seconds));
}

void removeAfter(eng::Node* node, float seconds) {
    node->runAction(
        eng::Sequence::create({eng::DelayTime::create(seconds), eng::RemoveSelf::create()}));
}

}  // namespace

// --- levels and formulas -------------------------------------------------------------------

float Player::guardSecondsFor(int guardLevel) {
    // Levels 0 and 1 give 3 s, 2 to 4 give 4 s, and 5 or more give 5 s.
    if (guardLevel < 2) return 3.0f;
    if (guardLevel > 4) return 5.0f;
    return 4.0f;
}

int Player::boostRowsFor(int windLevel) {
    // The cap continues the line: level 29 gives 406 rows, and 30 and above give 14 x 30 = 420.
    return windLevel > 29 ? 420 : 14 * windLevel;
}

int Player::carriageTicksFor(int carriageLevel) {
    // Level 0 gives 9 ticks, level 29 gives 67, and from level 30 on it stays at 2 x 30 + 9 = 69.
    return carriageLevel > 29 ? 69 : 2 * carriageLevel + 9;
}

int Player::straightDamageFor(int baseDamage, int straightLevel) {
    const float b = static_cast<float>(baseDamage);
    // Each level adds a fifth of the base, and the fraction is cut off: base 62 at level 3 gives
    // 62 + 37.2, so 99.
    return static_cast<int>(b + b * (static_cast<float>(straightLevel) * 0.2f));
}

int Player::smashDamageFor(int baseDamage, int smashLevel) {
    const float b = static_cast<float>(baseDamage);
    // Each level adds half of the base: 62 at level 3 gives 62 + 93 = 155.
    return static_cast<int>(b + b * (static_cast<float>(smashLevel) * 0.5f));
}

// --- shared steps ------------------------------------------------------------------------------

void Player::setMovePermissions(bool down, bool left, bool right) {
    moveDown_ = down;
    moveLeft_ = left;
    moveRight_ = right;
}

void Player::endContactAttacks() {
    // STRAIGHT and both rides call this before they take the player off its cell; SHIELD and SMASH
    // leave it where it stands and don't.
    if (enemyManager_ == nullptr) return;
    enemyManager_->contactEnemyAttackEnd();
    enemyManager_->contactEnemyNull();
}

// The rides strike cells around the player; the row above the first line
// (where a run starts) and the columns beyond the walls hold nothing.
int Player::strikeCell(int column, int row, int damage, bool flag) {
    if (enemyManager_ == nullptr) return EnemyManager::kContactClear;
    if (column < 0 || column >= EnemyManager::kColumns) return EnemyManager::kContactClear;
    // Rows from getNextRow() on are not built yet. They count as clear, so a sweep or ride that
    // reaches them simply goes on.
    if (row < 0 || row >= enemyManager_->getNextRow()) return EnemyManager::kContactClear;
    return enemyManager_->contectCheckPlayerToEnemy(column, row, damage, flag);
}

void Player::advanceField(bool twoRows) {
    RunScene* scene = FieldHost::getInstance()->getRunScene();
    // Outside a run scene there is no view to move, and the player's own steps still happen.
    if (scene == nullptr) return;
    if (twoRows) {
        scene->moveViewDouble();
    } else {
        scene->moveView();
    }
}

// Rows more than nine above the player leave the field.
void Player::hideRowAbove(int row) {
    // Row 9 hides row 0 and row 20 hides row 11; up to row 8 there is nothing to hide. It handles
    // a single row, so it must be called for each row the player passes.
    if (enemyManager_ != nullptr && row > 8) enemyManager_->hideUpperEnemy(row - 9);
}

void Player::attackAroundPlayer() {
    if (enemyManager_ != nullptr) enemyManager_->enemyAttackOn(gridColumn_, gridRow_);
}

eng::Node* Player::fieldLayer() const {
    eng::Node* target = FieldHost::getInstance()->getTarget();
    // The parent stands in when the director has no target. The result can still be null for a
    // player not yet added to a scene, which is why callers test it.
    return target != nullptr ? target : getParent();
}

// The falling number of a skill's blow: large and red.
void Player::showRedNumber(int value, int column, int row) {
    eng::Node* layer = fieldLayer();
    if (layer == nullptr) return;
    eng::Label* label = StaticFunction::createNumperJumpDown(
        layer, value, EnemyManager::gridToPosition(column, row));
    label->setScale(1.3f);
    label->setTextColor(eng::Color4B(kCriticalRed, 255));
    label->enableOutline(eng::Color4B(0, 0, 0, 255), 6);
    label->setLocalZOrder(10);
}

void Player::removeRideEffect(const std::string& name) {
    // A missing effect is simply skipped, so this can be called whether or not the ride put one
    // up.
    if (eng::Node* effect = getChildByName(name)) effect->removeFromParent();
}

// --- STRAIGHT ------------------------------------------------------------------------------

bool Player::skillStraight() {
    // STRAIGHT, SMASH, SHIELD and the rides all begin with this test, so none can start during a
    // sweep or ride.
    if (!isNormalState()) return false;
    // The blow is worked out from the stored levels, not by getDamage(), so it has no critical
    // roll and no sword bonus. It is fixed here and stays the same for the whole sweep.
    const int damage = straightDamageFor(damageForLevel(storedLevel(DataManager::kDamageLevelKey)),
                                         storedLevel(DataManager::kStraightLevelKey));
    endContactAttacks();
    // State and permissions change before the delay below, so the player can't walk off or start
    // another skill while the beam builds up.
    skillState_ = kRiding;
    setMovePermissions(false, false, false);

    if (eng::Node* layer = fieldLayer()) {
        auto* beam = eng::Sprite::create("effect/beam_animation/img_beam1.png");
        beam->setAnchorPoint({0.5f, 1.0f});
        // The beam hangs from a point 360 above the player and belongs to the field layer, so it
        // doesn't follow the player down the column.
        beam->setPosition(getPosition() + eng::Vec2{0.0f, 360.0f});
        layer->addChild(beam, 10);
        playOnce(beam,
                 numberedFiles("effect/beam_animation/img_beam",
                               {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}),
                 0.08f);
    }
    straightAdvancing_ = true;
    straightSteps_ = 0;
    FieldActions::playEffect("skill_straight.wav");
    // The damage travels by value through both timers. They belong to this node, so the captured
    // pointer can't outlast it.
    scheduleOnce([this, damage](float) { startStraightSweep(damage); }, 0.34f, "skill delay");
    return true;
}

void Player::startStraightSweep(int damage) {
    auto* director = FieldHost::getInstance();
    director->onSceneShake();
    director->onBoostEffect(kYellow);
    // The sweep counts from this row, because gridRow_ itself grows while the player follows the
    // beam.
    straightStartRow_ = gridRow_;
    schedule([this, damage](float) { straightTick(damage); }, kTickSeconds, "straight update");
}

void Player::straightTick(int damage) {
    // Starting in row 10, the seven ticks strike rows 11 to 17, one after the other.
    const int targetRow = straightStartRow_ + straightSteps_ + 1;
    const int hit = strikeCell(gridColumn_, targetRow, damage, true);
    showRedNumber(damage, gridColumn_, targetRow);
    if (hit == EnemyManager::kContactBlocked) {
        // Once blocked, the flag stays down until the next STRAIGHT, so the player doesn't resume
        // its advance behind the beam even if later cells are clear.
        straightAdvancing_ = false;  // the beam goes on, the player stays
    } else if (straightAdvancing_) {
        // While nothing blocks, the player enters the row just struck, so it keeps level with the
        // sweep, and the view moves one row with it.
        moveToGrid(gridColumn_, gridRow_ + 1);
        advanceField(false);
        hideRowAbove(gridRow_);
    }
    // Seven ticks of 0.1 s make the sweep last about 0.7 s.
    if (++straightSteps_ < kStraightTicks) return;
    stopStraight();
    auto* director = FieldHost::getInstance();
    director->offSceneShake();
    director->offBoostEffect();
    // This comes last, when the player is back in the normal state and stands in its final row.
    attackAroundPlayer();
}

void Player::stopStraight() {
    // Only state, permissions and timer are reset here; shake and glow are switched off by
    // straightTick().
    skillState_ = kNormal;
    setMovePermissions(true, true, true);
    unschedule("straight update");
}

// --- SHIELD ---------------------------------------------------------------------------------

bool Player::skillGuard() {
    // The shield needs the normal state to start but doesn't change it, so the player can walk,
    // fight and use other skills behind it.
    if (!isNormalState()) return false;
    const int level = storedLevel(DataManager::kShieldLevelKey);
    const float seconds = guardSecondsFor(level);
    // The timer of an earlier shield must go first, or it would end the new one too soon.
    unschedule("guard end");
    // Points are set, not added, so a second cast refills the shield without stacking. At level 2
    // both values become 3000 for 4 s.
    guardPoint_ = bonusMaxHealthPoint_ = kGuardPerLevel * level;

    // A new shield replaces one that is still up.
    removeChildByTag(kShieldPulseTag);
    removeChildByTag(kShieldTag);
    auto* director = FieldHost::getInstance();
    if (RunScene* scene = director->getRunScene()) {
        // The full-screen picture belongs to the scene, not to the player, so it is found by name
        // and removed separately.
        scene->removeChildByName(kGuardBackgroundName);
        auto* screen = eng::Sprite::create("effect/img_shieldeffect.png");
        screen->setScale(2.0f);
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        screen->setPosition(win.width / 2.0f, win.height / 2.0f);
        scene->addChild(screen, 0, std::string(kGuardBackgroundName));
        removeAfter(screen, seconds);
    }
    addShieldSprites(seconds);
    // This follows the change of the bonus, so getMaxHealthPoint() already includes it when the
    // display refreshes.
    director->refreshHealthUI();
    // The shield ends by this timer or earlier through applyDamage(); endGuard() cancels the timer
    // in both cases.
    scheduleOnce([this](float) { endGuard(); }, seconds, "guard end");
    FieldActions::playEffect("skill_guard.wav");
    return true;
}

void Player::addShieldSprites(float seconds) {
    auto* steady = eng::Sprite::create("effect/img_shield.png");
    steady->setPosition(0.0f, 0.0f);
    addChild(steady, 0, kShieldTag);
    // The sprites remove themselves after the same time that the guard timer runs.
    removeAfter(steady, seconds);

    auto* pulse = eng::Sprite::create("effect/img_shield.png");
    pulse->setPosition(0.0f, 0.0f);
    pulse->setScale(0.0f);
    addChild(pulse, 0, kShieldPulseTag);
    // One round takes a second: grow and fade for 0.5 s, wait 0.5 s, then jump back to size 0 and
    // full opacity.
    pulse->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::Spawn::create({eng::ScaleTo::create(0.5f, 1.0f), eng::FadeOut::create(0.5f)}),
         eng::DelayTime::create(0.5f),
         eng::Spawn::create({eng::ScaleTo::create(0.0f, 0.0f), eng::FadeIn::create(0.0f)})})));
    // This runs beside the endless pulse and ends it by removing the sprite.
    removeAfter(pulse, seconds);

    auto* glint = eng::Sprite::create("effect/img_shieldeffect1.png");
    glint->setPosition(64.0f, 85.0f);
    // As a child of the pulse, the glint grows with it and is removed with it. Its own fade keeps
    // the same one-second rhythm.
    pulse->addChild(glint);
    glint->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::FadeOut::create(0.5f), eng::DelayTime::create(0.5f), eng::FadeIn::create(0.0f)})));
}

void Player::endGuard() {
    // The sprites may be gone already, since their own removal is due at the same moment as the
    // timer.
    if (getChildByTag(kShieldPulseTag) != nullptr) removeChildByTag(kShieldPulseTag);
    if (getChildByTag(kShieldTag) != nullptr) removeChildByTag(kShieldTag);
    unschedule("guard end");
    // Both values are cleared before the refresh, so the display gets the maximum without the
    // bonus.
    guardPoint_ = 0;
    bonusMaxHealthPoint_ = 0;
    auto* director = FieldHost::getInstance();
    director->refreshHealthUI();
    FieldActions::playEffect("skill_guard_end.wav");
    if (RunScene* scene = director->getRunScene()) {
        if (scene->getChildByName(kGuardBackgroundName) != nullptr) {
            scene->removeChildByName(kGuardBackgroundName);
        }
    }
}

// --- SMASH ------------------------------------------------------------------------------------

bool Player::skillPowerAttack() {
    // SMASH is a single blow: it needs the normal state but neither changes it nor moves the
    // player.
    if (!isNormalState()) return false;
    const int damage = smashDamageFor(damageForLevel(storedLevel(DataManager::kDamageLevelKey)),
                                      storedLevel(DataManager::kSmashLevelKey));
    // The blow lands only if the row below is built: in row 10 getNextRow() must be at least 12.
    // Effect, sound and number appear either way.
    if (enemyManager_ != nullptr && gridRow_ + 1 < enemyManager_->getNextRow()) {
        enemyManager_->skillApplyPowerAttack(gridColumn_, gridRow_, damage);
    }
    auto* effect = eng::Sprite::create("effect/attack_animation/img_attack1.png");
    effect->setAnchorPoint({0.5f, 0.0f});
    effect->setPosition(0.0f, -252.0f);
    addChild(effect);
    playOnce(effect, numberedFiles("effect/attack_animation/img_attack", 1, 7), 0.1f);

    auto* director = FieldHost::getInstance();
    director->onSceneShake();
    director->onBoostEffect(kRed);
    // The callback captures nothing and asks for the director again when it runs, half a second
    // later.
    scheduleOnce(
        [](float) {
            FieldHost::getInstance()->offSceneShake();
            FieldHost::getInstance()->offBoostEffect();
        },
        0.5f, "attack end shake");
    FieldActions::playEffect("skill_powerattack.wav");
    showRedNumber(damage, gridColumn_, gridRow_ + 1);
    return true;
}

// --- boost --------------------------------------------------------------------------------------

void Player::startBoost() {
    if (!isNormalState()) return;
    auto* director = FieldHost::getInstance();
    director->onBoostEffect(kWhite);
    director->createSkillPopup(4, true);
    endContactAttacks();
    skillState_ = kBoosting;
    // Only the way down is closed, because the flight itself moves down. Left and right keep their
    // permissions, so the player can steer.
    moveDown_ = false;
    boostSteps_ = 0;
    // The length is read once at the start and handed to each tick.
    const int rows = boostRowsFor(storedLevel(DataManager::kWindLevelKey));

    wingsPicture_ = eng::Sprite::create("effect/img_wing1.png");
    wingsPicture_->setAnchorPoint({0.5f, 0.0f});
    // The wings are a child of the character picture, so they are centred by half its width and
    // not at 0.
    wingsPicture_->setPosition(picture_->getContentSize().width / 2.0f, 43.0f);
    picture_->addChild(wingsPicture_, 0, kWingsTag);
    playForever(wingsPicture_, numberedFiles("effect/img_wing", {1, 2, 3, 4, 3, 2}), 0.13f);

    auto* wind = eng::Sprite::create("effect/wingeffect/img_wing1.png");
    wind->setAnchorPoint({0.5f, 0.0f});
    wind->setPosition(0.0f, -170.0f);
    // Order -1 puts the wind behind the player.
    addChild(wind, -1, std::string(kWindEffectName));
    playForever(wind, numberedFiles("effect/wingeffect/img_wing", 1, 7), 0.13f);

    FieldActions::playEffect("wind.mp3");
    schedule([this, rows](float) { boostTick(rows); }, kTickSeconds, "start boost");
}

void Player::boostTick(int rows) {
    // The cell is read anew on each tick, so a sidestep made since the last one counts.
    const int c = gridColumn_;
    const int r = gridRow_;
    const int marker = enemyManager_ != nullptr ? enemyManager_->getBossMarkerRow() : -1;
    // A negative marker means there is no boss ahead. With the marker at row 50 the flight ends in
    // row 49, before striking or entering the boss's row.
    if (marker >= 0 && r + 1 >= marker) {
        endBoostFlight();
        return;
    }
    // From column 4, row 10, the strikes hit rows 11 and 12 below and rows 10 and 11 on each side,
    // six cells in all. Their results are ignored: the flight moves on in any case.
    strikeCell(c, r + 1, kRideDamage, false);
    strikeCell(c, r + 2, kRideDamage, false);
    // At a wall the cells on that side are left out.
    if (c < 8) {
        strikeCell(c + 1, r, kRideDamage, false);
        strikeCell(c + 1, r + 1, kRideDamage, false);
    }
    if (c > 0) {
        strikeCell(c - 1, r, kRideDamage, false);
        strikeCell(c - 1, r + 1, kRideDamage, false);
    }
    moveToGrid(c, r + 1);
    hideRowAbove(r + 1);
    healthPoint_ = maxHealthPoint_;  // the flight heals fully on every row
    // The count is tested after the move, so even a length of 0 flies one row.
    if (++boostSteps_ >= rows) endBoostFlight();
    // The last tick has moved the player too, so the view must follow it even after the flight has
    // ended.
    advanceField(false);
}

void Player::endBoostFlight() {
    FieldHost::getInstance()->offBoostEffect();
    // stopBoost() holds the part shared with stopAllSkills(); the glow, the wind and the enemies'
    // answer belong only to a flight that ends by itself.
    stopBoost();
    removeRideEffect(kWindEffectName);
    attackAroundPlayer();
}

void Player::stopBoost() {
    if (wingsPicture_ != nullptr) {
        wingsPicture_->removeFromParent();
        // Clearing the pointer lets stopBoost() run again, or without a boost, and not touch a
        // removed sprite.
        wingsPicture_ = nullptr;
    }
    skillState_ = kNormal;
    moveDown_ = true;
    unschedule("start boost");
    FieldHost::getInstance()->removeSkillPopup();
}

// --- horse carriage
// ---------------------------------------------------------------------------------

void Player::startAutoRun() {
    if (!isNormalState()) return;
    auto* director = FieldHost::getInstance();
    director->onBoostEffect(kWhite);
    director->createSkillPopup(5, true);
    endContactAttacks();
    skillState_ = kRiding;
    setMovePermissions(false, false, false);
    // The ride starts toward the nearer wall, -1 for left and 1 for right; the middle column 4
    // goes left.
    carriageDirection_ = gridColumn_ <= 4 ? -1 : 1;
    carriageSteps_ = 0;
    const int ticks = carriageTicksFor(storedLevel(DataManager::kCarriageLevelKey));

    const float direction = static_cast<float>(carriageDirection_);
    horsePicture_ = eng::Sprite::create("horse/img_horse.png");
    horsePicture_->setPosition(113.0f * direction, 0.0f);
    // The pictures are used as drawn when riding left and mirrored when riding right. The horse
    // stands 113 points ahead of the cart on the side it runs to.
    horsePicture_->setScaleX(-direction);
    addChild(horsePicture_);
    cartPicture_ = eng::Sprite::create("horse/img_cart.png");
    cartPicture_->setPosition(0.0f, 0.0f);
    cartPicture_->setScaleX(-direction);
    addChild(cartPicture_);

    auto* dust = eng::Sprite::create("effect/horse_effect/img_horse1.png");
    dust->setScale(1.3f);
    dust->setAnchorPoint({0.0f, 0.5f});
    dust->setPosition(250.0f * direction, 0.0f);
    // This must follow setScale(), as it replaces the width only: the dust ends up 1.5 wide and
    // 1.3 high.
    dust->setScaleX(direction * -1.5f);
    addChild(dust, -1, std::string(kDustEffectName));
    playForever(dust, numberedFiles("effect/horse_effect/img_horse", 1, 7), 0.13f);

    // autoRunTick() writes this value back on each full tick.
    rememberedHealth_ = healthPoint_;
    schedule([this, ticks](float) { autoRunTick(ticks); }, kTickSeconds, "autorun");
    FieldActions::playEffect("item_horse.wav");
}

void Player::autoRunTick(int ticks) {
    const int c = gridColumn_;
    const int r = gridRow_;
    const int next = c + carriageDirection_;
    // A tick is either one step sideways or, at a wall, two rows down with a turn. A full crossing
    // takes 8 steps, so with the wall tick 9 ticks gain two rows.
    if (next >= 0 && next < EnemyManager::kColumns) {
        strikeCell(next, r, kRideDamage, false);
        moveToGrid(next, r);
    } else {
        const int marker = enemyManager_ != nullptr ? enemyManager_->getBossMarkerRow() : -1;
        // The test looks two rows ahead because the wall step is that long: with the marker at row
        // 50 the ride ends in row 48, while from row 47 it may still go to 49.
        if (marker >= 0 && r + 2 >= marker) {
            endAutoRunRide();
            return;
        }
        // Both rows are struck, since the carriage passes through the first on its way to the
        // second.
        strikeCell(c, r + 1, kWallDamage, false);
        strikeCell(c, r + 2, kWallDamage, false);
        moveToGrid(c, r + 2);
        // Two rows were gained, so two must be hidden: on reaching row 20 this hides row 10 and
        // the next line hides row 11. The test keeps the row number from going negative.
        if (enemyManager_ != nullptr && r + 2 > 9) enemyManager_->hideUpperEnemy(r + 2 - 10);
        hideRowAbove(r + 2);
        // After the turn, the next tick heads back into the field along the new row.
        turnCarriage();
        advanceField(true);
    }
    healthPoint_ = rememberedHealth_;  // no damage sticks during the ride
    // Health is restored before the ride can end here, so enemies that answer afterwards do
    // lasting damage.
    if (++carriageSteps_ >= ticks) endAutoRunRide();
}

void Player::turnCarriage() {
    carriageDirection_ = -carriageDirection_;
    const float direction = static_cast<float>(carriageDirection_);
    if (horsePicture_ != nullptr) {
        horsePicture_->setScaleX(-direction);
        // Scale and offset are the same as in startAutoRun() and have to change together, or the
        // horse would run behind its cart.
        horsePicture_->setPositionX(113.0f * direction);
    }
    if (cartPicture_ != nullptr) cartPicture_->setScaleX(-direction);
    if (eng::Node* dust = getChildByName(kDustEffectName)) {
        // The dust is kept by name rather than by pointer, so it is looked up for each turn.
        dust->setPosition(250.0f * direction, 0.0f);
        dust->setScaleX(direction * -1.5f);
    }
}

void Player::endAutoRunRide() {
    stopAutoRun();
    FieldHost::getInstance()->offBoostEffect();
    // The state is normal again by now, so the enemies around the final cell meet a player who can
    // act.
    attackAroundPlayer();
    removeRideEffect(kDustEffectName);
}

void Player::stopAutoRun() {
    skillState_ = kNormal;
    setMovePermissions(true, true, true);
    unschedule("autorun");
    // The loop goes over the addresses of the two members, so it can clear the pointers themselves
    // and a second call finds nothing to remove.
    for (eng::Sprite** ride : {&horsePicture_, &cartPicture_}) {
        if (*ride == nullptr) continue;
        (*ride)->removeFromParent();
        *ride = nullptr;
    }
    if (enemyManager_ != nullptr) enemyManager_->contactEnemyNull();
    FieldHost::getInstance()->removeSkillPopup();
}

void Player::stopAllSkills() {
    // The sweep needs only its timer stopped here, because stopAutoRun() resets the state and
    // reopens all three directions.
    unschedule("straight update");
    stopAutoRun();
    // Both stop functions also work when their ride isn't running. A shield keeps its points and
    // its timer.
    stopBoost();
}
