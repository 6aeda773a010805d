// Contact resolution of a run: what a request to act toward a direction
// does (strikes, moves, the field advance, the hiding of rows, the
// neighbours' attacks), the sword slash and damage numbers, and the damage
// attacking enemies deal to the player. Methods of GameScene.

#include <string>

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "hud/GameUI.h"
#include "hud/GameView.h"
#include "run/EnemyManager.h"
#include "run/Player.h"
#include "screens/kit/StaticFunction.h"

namespace {

constexpr float kEffectOffset = 56.0f;     // half a cell toward the struck side
constexpr float kNumberDistance = 200.0f;  // a diagonal's number, from the player
constexpr int kNumberZ = 10;
constexpr int kLastColumn = EnemyManager::kColumns - 1;
constexpr int kVisibleRowsAbove = 9;  // rows further above the player are hidden

// Fetched afresh at each use instead of being kept in a member. The result can be null, so the
// callers here test it before use.
EnemyManager* field() {
    return GameDirector::getInstance()->getEnemyManager();
}

// The falling number of the player's blow.
void styleBlowNumber(eng::Label* label, bool critical) {
    if (critical) {
        label->setScale(1.3f);
        label->setTextColor(eng::Color4B(255, 30, 0, 255));
    } else {
        label->setTextColor(eng::Color4B(93, 255, 165, 255));
    }
    label->enableOutline(eng::Color4B(0, 0, 0, 255), 6);
    label->setLocalZOrder(kNumberZ);
}

// The unturned picture stands for a strike downward (dy 1), and the sign of dx turns it to the
// side. For example, (1, 0) gives -90, (1, 1) gives -45, and (1, -1) gives 180 + 45 = 225.
float slashRotation(int dx, int dy) {
    float degrees = 0.0f;
    if (dx != 0) degrees = (dy == 0 ? 90.0f : 45.0f) * static_cast<float>(-dx);
    if (dy == -1) degrees = 180.0f - degrees;
    return degrees;
}

// Swords up to 21 share the unnumbered pictures. A critical blow with sword 25 gives
// "cri_img_2_25.png" for frame 2, while sword 21 without a critical gives "img_2.png".
std::string slashPicture(const Player& player, int frame) {
    std::string name = "effect/sword_effect/";
    if (player.isCritical()) name += "cri_";
    name += "img_" + std::to_string(frame);
    if (player.getSwordNumber() > 21) name += "_" + std::to_string(player.getSwordNumber());
    return name + ".png";
}

}  // namespace

// Returns false when something struck still stands in the way, and true when the way was clear or
// the blow killed. Straight requests are left to contectCheck, which also makes the move; a
// diagonal strikes three cells first and then moves the player here.
bool GameScene::contectCheckDirection(int dx, int dy, bool move) {
    Player* player = view_ != nullptr ? view_->getPlayer() : nullptr;
    if (player == nullptr) return true;
    const int damage = player->getDamage();
    // A barred component is dropped instead of refusing the whole request: (1, 1) with the right
    // side barred becomes (0, 1), a plain step down.
    if ((dx == -1 && !player->isMoveLeft()) || (dx == 1 && !player->isMoveRight())) dx = 0;
    if (dy == 1 && !player->isMoveDown()) dy = 0;

    // Read before any strike, because contectCheck may move the player onto the target cell, and
    // the number must still appear over the cell that was struck.
    const int column = player->getGridColumn();
    const int row = player->getGridRow();
    if (dx == 0 || dy == 0) {
        const int hit = contectCheck(dx, dy, damage, !move, true);
        if (hit == EnemyManager::kContactClear) return true;
        if (player->isNormalState()) {
            eng::Label* number = StaticFunction::createNumperJumpDown(
                view_, damage, EnemyManager::gridToPosition(column + dx, row + dy));
            styleBlowNumber(number, player->isCritical());
        }
        return hit != EnemyManager::kContactBlocked;
    }

    // A diagonal strikes its cell and the two beside it, each with a third.
    const int third = damage / 3;
    // All three run with stay set, so the player's cell does not change between them and each
    // offset counts from the same place. Every strike is made before any result is tested, so a
    // blocked diagonal does not spare the other two. The diagonal goes first and so has the first
    // claim on the single slash effect.
    const int diagonal = contectCheck(dx, dy, third, true, false);
    const int side = contectCheck(dx, 0, third, true, false);
    const int ahead = contectCheck(0, dy, third, true, false);
    if (diagonal != EnemyManager::kContactClear || side != EnemyManager::kContactClear ||
        ahead != EnemyManager::kContactClear) {
        // One number stands for all three strikes and shows the third, not the sum: damage 100
        // shows 33.
        if (player->isNormalState()) {
            const eng::Vec2 from = player->getPosition();
            eng::Vec2 toward = EnemyManager::gridToPosition(column + dx, row + dy) - from;
            const float length = toward.length();
            // Stretches or shrinks the vector to kNumberDistance, keeping its direction: (120,
            // -160) has length 200 and stays as it is. The test avoids a division by zero.
            if (length > 0.0f) toward = toward * (kNumberDistance / length);
            eng::Label* number = StaticFunction::createNumperJumpDown(view_, third, from + toward);
            styleBlowNumber(number, player->isCritical());
        }
        // One cell that holds is enough to keep the player in place, even if the other two were
        // cleared.
        if (diagonal == EnemyManager::kContactBlocked || side == EnemyManager::kContactBlocked ||
            ahead == EnemyManager::kContactBlocked) {
            return false;
        }
    }
    if (dy == -1) return true;  // the player never moves upward

    // A cell beyond the edge counts as clear in contectCheck, so a diagonal at the border gets
    // this far and becomes a step straight down.
    int newColumn = column + dx;
    if (newColumn < 0 || newColumn > kLastColumn) newColumn = column;
    const int newRow = row + 1;
    player->moveToGrid(newColumn, newRow);
    moveView();
    EnemyManager* manager = field();
    // Hiding starts when the player reaches row 9, with hideUpperEnemy(0); row 12 passes 3.
    if (newRow > kVisibleRowsAbove - 1) {
        if (ui_ != nullptr) ui_->onShadow();
        if (manager != nullptr) manager->hideUpperEnemy(newRow - kVisibleRowsAbove);
    }
    // On every row, not only below the first nine: the old cell's attackers
    // must stop, or they would go on striking from two cells away.
    if (manager != nullptr) manager->enemyAttackOn(newColumn, newRow);
    return true;
}

// Strikes one cell and, unless stay is set or the cell holds, moves the player onto it. The damage
// comes from the caller, so a diagonal can pass its third.
int GameScene::contectCheck(int dx, int dy, int damage, bool stay, bool side) {
    Player* player = view_ != nullptr ? view_->getPlayer() : nullptr;
    EnemyManager* manager = field();
    if (player == nullptr || manager == nullptr) return EnemyManager::kContactClear;
    if ((dx == -1 && !player->isMoveLeft()) || (dx == 1 && !player->isMoveRight()) ||
        (dy == 1 && !player->isMoveDown())) {
        return EnemyManager::kContactBlocked;
    }
    const int column = player->getGridColumn() + dx;
    const int row = player->getGridRow() + dy;
    // Returns before the move, so a request past the side edges or above row 0 reports clear but
    // leaves the player where he is.
    if (column < 0 || column > kLastColumn || row < 0) return EnemyManager::kContactClear;
    // Lines are built well ahead of the player; a row not built yet holds nothing.
    if (row >= manager->getNextRow()) return EnemyManager::kContactClear;

    const int hit = manager->contectCheckPlayerToEnemy(column, row, damage, false);
    // Leaves before moveToGrid, so the player never enters a cell whose occupant survived the
    // blow.
    if (hit == EnemyManager::kContactBlocked) {
        createContectEffect(dx, dy, player->getPosition());
        player->attackAni(dx, dy);
        player->swingSword();
        return hit;
    }
    if (hit == EnemyManager::kContactKilled) {
        createContectEffect(dx, dy, player->getPosition());
        player->swingSword();
    }
    if (stay) {
        if (dy == 1 && player->getGridRow() > kVisibleRowsAbove - 1 && ui_ != nullptr) {
            ui_->onShadow();
        }
        return hit;
    }
    // Only a clear or killed result gets here, so the target cell can be entered.
    player->moveToGrid(column, row);
    if (side) manager->contectCheckSideEnemy(column, row);
    // Only a step down advances the field; a sideways step leaves the view and the hidden rows
    // alone.
    if (dy == 1) {
        moveView();
        if (row > kVisibleRowsAbove - 1) {
            if (ui_ != nullptr) ui_->onShadow();
            manager->hideUpperEnemy(row - kVisibleRowsAbove);
        }
    }
    // Called last and with the new cell, so the attackers are chosen for where the player now
    // stands.
    manager->enemyAttackOn(column, row);
    return hit;
}

// Shows one slash at a time: while contactEffectBusy_ is set, further calls do nothing, so the
// three strikes of a diagonal draw a single slash.
void GameScene::createContectEffect(int dx, int dy, eng::Vec2 position) {
    Player* player = view_ != nullptr ? view_->getPlayer() : nullptr;
    if (contactEffectBusy_ || player == nullptr) return;
    contactEffectBusy_ = true;
    // Worked out now, so the second frame matches the critical state and sword of this blow even
    // if the player changes before it is shown.
    const std::string second = slashPicture(*player, 2);
    auto* slash = eng::Sprite::create(slashPicture(*player, 1));
    slash->setRotation(slashRotation(dx, dy));
    // Rows count downward while y grows upward, hence the minus: dy 1 gives an offset of (0, -56).
    const eng::Vec2 offset{kEffectOffset * static_cast<float>(dx),
                           -kEffectOffset * static_cast<float>(dy)};
    // The slash is a child of the scene, but the player's position is relative to view_, so the
    // view's own position is added.
    slash->setPosition(offset + view_->getPosition() + position);
    addChild(slash, 10);
    slash->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.01f),
         eng::CallFunc::create([slash, second] { slash->setTexture(second); }),
         eng::DelayTime::create(0.03f),
         eng::CallFunc::create([this] { contactEffectBusy_ = false; }),
         eng::RemoveSelf::create()}));
}

// The direction points from the attacker to the player, with y upward. It places both the flash
// and the number, and gives the attacker's cell for the field's record.
void GameScene::applyPlayerDamage(int damage, eng::Vec2 direction) {
    Player* player = view_ != nullptr ? view_->getPlayer() : nullptr;
    if (player == nullptr) return;
    addDamageEffect(direction);
    // The number rises over the attacker, one step from the player against the direction.
    const int column = static_cast<int>(static_cast<float>(player->getGridColumn()) - direction.x);
    // Rows grow downward, so y is added where x was subtracted. For a player at column 3, row 5,
    // direction (1, 0) gives cell (2, 5) and direction (0, 1) gives (3, 6), the cell below.
    const int row = static_cast<int>(static_cast<float>(player->getGridRow()) + direction.y);
    eng::Label* number = StaticFunction::createNumperUpMinus(
        view_, damage, EnemyManager::gridToPosition(column, row));
    number->setTextColor(eng::Color4B(235, 0, 255, 255));
    number->enableOutline(eng::Color4B(255, 255, 255, 255), 6);
    number->setLocalZOrder(kNumberZ);

    // Noted before the damage is applied, so a fatal blow is already on record when gameOver() is
    // called. Blows after the end of the run are not noted.
    if (EnemyManager* manager = field(); manager != nullptr && !gameOver_) {
        manager->noteBlowOnPlayer(column, row, damage);
    }
    player->applyDamage(damage);
    // A hit that lands after the run has ended plays no second death.
    if (!player->isLife() && !gameOver_) {
        player->dieAnimation();
        gameOver();
    }
    refreshHealtPointUI();
}

void GameScene::addDamageEffect(eng::Vec2 direction) {
    Player* player = view_ != nullptr ? view_->getPlayer() : nullptr;
    if (player == nullptr) return;
    auto* random = eng::Random::getInstance();
    const float a = static_cast<float>(random->randomInt(-10, 10));
    const float b = static_cast<float>(random->randomInt(-10, 10));
    auto* flash = eng::Sprite::create("attack_effect/img_hit1.png");
    // The flash sits on the attacker's side, half a cell out, shifted by up to 10 on each axis so
    // repeated hits don't overlap exactly. Direction (1, 0) puts x between -66 and -46. As a child
    // of the player it moves along with him.
    flash->setPosition(-kEffectOffset * direction.x + a, -kEffectOffset * direction.y + b);
    player->addChild(flash, 1);
    flash->runAction(
        eng::Sequence::create({eng::Animate::create(eng::Animation::createWithFiles(
                                   {"attack_effect/img_hit1.png", "attack_effect/img_hit2.png",
                                    "attack_effect/img_hit3.png"},
                                   0.1f)),
                               eng::RemoveSelf::create()}));
}
