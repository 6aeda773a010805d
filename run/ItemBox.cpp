/*
 * Builds the box pickup and, when it dies, adds one to the stored box count, plays the animation
 * and sound, and sets a settings flag.
 */
#include "run/ItemBox.h"

#include "core/FieldHost.h"
#include "engine/platform/Settings.h"
#include "progress/DataManager.h"
#include "run/FieldActions.h"

namespace {}  // namespace

ItemBox* ItemBox::create() {
    return eng::initAndAutorelease(new ItemBox(), &ItemBox::initBox);
}

bool ItemBox::initBox() {
    if (!initItem(kBoxType)) return false;
    addBlinkingGlow("effect/glow_effect/img_boxglow.png");
    onSideAttack();
    return true;
}

void ItemBox::objectDie(bool flag) {
    (void)flag;
    // Without a store no box is counted, but the animation, sound and flag still follow. addCapped
    // does the adding, which keeps the stored count within its cap.
    if (DataManager* data = FieldHost::getInstance()->getDataManager()) {
        data->updateDataTable(
            DataManager::kBoxesKey,
            DataManager::addCapped(data->selectDataTable(DataManager::kBoxesKey), 1));
    }
    dieAnimation();
    FieldActions::playEffect("item.wav");
    // Only the inventory's glow hangs on it: no sync of its own.
    eng::Settings::getInstance()->setInt("getbox", 1, eng::Settings::Sync::Later);
}
