/*
 * Opens a treasure box in the store and shows what came out of it. initWithFrame finds the store,
 * makes one roll and hands over to createSword or createJewel; the one chosen draws the details
 * into prize_, has the store take them, and only then builds pictures and text from prize_. The
 * particle bursts and the cloud copy follow a successful opening. When the store refuses,
 * initWithFrame returns false before any picture of the prize exists.
 */
#include "progress/inventory/RandomBoxItemView.h"

#include <string>

#include "core/GameNames.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "progress/DataManager.h"
#include "progress/inventory/InventoryCollection.h"
#include "progress/inventory/InventoryView.h"
#include "run/Player.h"
#include "screens/kit/StaticFunction.h"

namespace {

const eng::Color4B kVeil{22, 30, 43, 186};
const eng::Vec2 kPrizeAt{621.0f, 683.0f};
constexpr float kSwordScale = 2.0f;
const eng::Vec2 kSwordTitleAt{621.0f, 333.0f};
constexpr float kSwordTitleSize = 75.0f;
const eng::Vec2 kRankAt{621.0f, 263.0f};
constexpr float kRankSize = 98.0f;
// The jewels and their "+ amount" stand as one group centred here.
const eng::Vec2 kJewelGroupAt{641.0f, 683.0f};
constexpr float kJewelScale = 1.5f;
constexpr float kJewelTextGap = 90.0f;
constexpr float kJewelTextSize = 220.0f;
constexpr float kJewelGroupHeight = 10.0f;
// The particle bursts: speed, emission rate and depth.
constexpr float kBurstSpeed = 200.0f;
constexpr float kBurstRate = 350.0f;
constexpr int kBurstDepth = 100;

std::string jewelPicture(int kind) {
    return "jewels/img_jewel" + std::to_string(kind) + ".png";
}

}  // namespace

RandomBoxItemView* RandomBoxItemView::create(InventoryView* inventoryView) {
    return eng::initAndAutorelease(new RandomBoxItemView(), &RandomBoxItemView::initWithFrame,
                                   inventoryView);
}

bool RandomBoxItemView::initWithFrame(InventoryView* inventoryView) {
    if (!eng::Node::init()) return false;
    frame_ = inventoryView;
    store_ = InventoryView::storeFor(inventoryView);
    if (store_ == nullptr) return false;
    addChild(eng::LayerColor::create(kVeil, kWidth, kHeight));

    // The key and the box leave the store together with the prize.
    const bool opened = BoxPrize::isSwordRoll(BoxPrize::drawRoll()) ? createSword() : createJewel();
    // Must stay ahead of the effect and the cloud copy, so that progress is mirrored only when the
    // opening was stored.
    if (!opened) return false;
    createEffect();
    store_->mirrorToCloud();
    return true;
}

// --- the prize ------------------------------------------------------------------------------

bool RandomBoxItemView::createSword() {
    prize_ = {BoxPrize::Kind::Sword, BoxPrize::drawSword(), 0, 0};
    // A sword already owned is shown all the same and adds nothing.
    if (!store_->openBoxForSword(prize_.sword)) return false;
    // This call is given the store and not the sword, so it has to follow openBoxForSword, which
    // puts the new sword there.
    InventoryCollection::unlockSwordAchievements(*store_);
    showSword();
    return true;
}

bool RandomBoxItemView::createJewel() {
    prize_ = BoxPrize::drawJewels();
    if (!store_->openBoxForJewels(prize_.jewelKind, prize_.jewelAmount)) return false;
    showJewels();
    // The labels take the stored counts, so the refresh comes after the opening. A view built
    // without a frame has no labels to refresh.
    if (frame_ != nullptr) frame_->refreshJawelData();
    return true;
}

void RandomBoxItemView::showSword() {
    picture_ = eng::Sprite::create(Player::swordPictureFor(prize_.sword));
    picture_->setScale(kSwordScale);
    picture_->setPosition(kPrizeAt);
    addChild(picture_, kPrizeDepth);

    eng::Label* title = eng::Label::createWithTTF("SWORD", kDisplayFont, kSwordTitleSize);
    title->setPosition(kSwordTitleAt);
    addChild(title);

    text_ = eng::Label::createWithTTF(BoxPrize::rankName(prize_.sword), kDisplayFont, kRankSize);
    text_->setPosition(kRankAt);
    addChild(text_);
}

void RandomBoxItemView::showJewels() {
    eng::Node* group = eng::Node::create();
    picture_ = eng::Sprite::create(jewelPicture(prize_.jewelKind));
    picture_->setScale(kJewelScale);
    // Anchored at the middle of its left edge, the picture grows to the right from x 0 when
    // scaled.
    picture_->setAnchorPoint({0.0f, 0.5f});
    group->addChild(picture_);

    const float width = picture_->getContentSize().width;
    text_ = eng::Label::createWithTTF("+ " + std::to_string(prize_.jewelAmount), kDisplayFont,
                                      kJewelTextSize);
    text_->setAnchorPoint({0.0f, 0.5f});
    text_->setPositionX(width + kJewelTextGap);
    group->addChild(text_);

    // The anchor works on the content size, and a plain node does not take one from its children,
    // so the size must be set here for the group to be centred. The children stay at y 0 of the
    // group, half its height below the anchor: their middle line lies at 683 - 5 = 678.
    group->setContentSize(
        {width * kJewelScale + kJewelTextGap + text_->getContentSize().width, kJewelGroupHeight});
    group->setAnchorPoint({0.5f, 0.5f});
    group->setPosition(kJewelGroupAt);
    addChild(group, kPrizeDepth);
}

void RandomBoxItemView::createEffect() {
    schedule(
        [this](float) {
            // Both kinds of prize get their bursts at x 621, the sword's place; the jewel group is
            // centred 20 further right.
            StaticFunction::playParticle(this, kPrizeAt, kBurstSpeed, kBurstRate, kBurstDepth);
        },
        kEffectInterval, "create effect");
}
