#include "run/ItemBox.h"

#include "app/GameDirector.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Sprite.h"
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
    auto* glow = FieldActions::spriteFromFile("effect/glow_effect/img_boxglow.png");
    glow->setPosition(picture_->getPosition() + eng::Vec2{0.0f, -22.0f});
    glow->setAnchorPoint(picture_->getAnchorPoint());
    glow->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f)})));
    addChild(glow);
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
