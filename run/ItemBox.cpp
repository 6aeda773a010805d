#include "run/ItemBox.h"

#include "app/GameDirector.h"
#include "engine/platform/Settings.h"
#include "progress/DataManager.h"
#include "run/FieldActions.h"

namespace {

const char* const kBoxCountKey = "QWEWSDW";  // stored treasure boxes

}  // namespace

ItemBox* ItemBox::create() {
    auto* box = new ItemBox();
    if (!box->initBox()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool ItemBox::initBox() {
    if (!initItem(300)) return false;
    addBlinkingGlow("effect/glow_effect/img_boxglow.png");
    onSideAttack();
    return true;
}

void ItemBox::objectDie(bool flag) {
    (void)flag;
    if (DataManager* data = GameDirector::getInstance()->getDataManager()) {
        data->updateDataTable(kBoxCountKey, data->selectDataTable(kBoxCountKey) + 1);
    }
    dieAnimation();
    FieldActions::playEffect("item.wav");
    eng::Settings::getInstance()->setInt("getbox", 1);
}
