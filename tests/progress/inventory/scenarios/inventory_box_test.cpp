// Opening a treasure box on the SWORD tab, played on the manual clock: the
// key that flies, the box that opens at 2.0 s, the white flash from 2.25 s
// and the prize at 2.75 s; what the store holds at every frame of the show
// and when the game stops in the middle of it; the touches the show
// ignores and the one that ends the prize; and the prize itself, a sword
// with its rank or jewels of one kind.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameScene.h"
#include "engine/director/Director.h"
#include "engine/platform/Random.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystem.h"
#include "progress/BoxPrize.h"
#include "tests/progress/inventory/scenarios/sword_world.h"
#include "tests/screens/pictures.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Plays the opening of a treasure box frame by frame and checks at chosen moments what the panel
// shows and what the store holds. Time is counted in frames from the press of the use-key button,
// so the results do not depend on the speed of the machine. The tests of the show press the button
// and step through it, while those of the prize look for a suitable random seed and have the panel
// give the prize at once. Two helpers describe the only states the store may be in: everything as
// before the press, or the key and the box gone and the prize there.
class BoxOpening : public SwordWorld {
protected:
    // One key and two boxes, the panel open, and the use-key button pressed.
    void pressUseKey(int keysHeld = 1) {
        setKeys(keysHeld);
        setBoxes(2);
        openSword();
        // Noted right before the tap, so that the press is time zero for sincePress() and
        // stepUntil().
        pressFrame_ = engine()->getTotalFrames();
        tapNode(sword()->getUseKeyButton());
    }
    // The manual clock runs at 60 frames a second: 165 frames after the press read as 2.75 s.
    float sincePress() const {
        return static_cast<float>(engine()->getTotalFrames() - pressFrame_) / 60.0f;
    }
    // Stops at the first frame that reaches the time, so it can end up to one frame late: 1.98 s
    // is reached at frame 119, which is 1.983 s. It does nothing if the time has already passed,
    // so calls must go forward.
    void stepUntil(float seconds) {
        while (sincePress() < seconds) step();
    }
    // The store as it was before the press.
    void expectUntouched(const std::string& when) {
        // Fits only a show started by pressUseKey() with its default of one key and its two boxes.
        EXPECT_EQ(keys(), 1) << when;
        EXPECT_EQ(boxes(), 2) << when;
        EXPECT_THAT(swords(), ElementsAre(0)) << when;
        EXPECT_EQ(jewelTotal(), 0) << when;
    }
    // The store once the box gave `prize`.
    void expectOpened(const BoxPrize& prize, const std::string& when) {
        EXPECT_EQ(keys(), 0) << when;
        EXPECT_EQ(boxes(), 1) << when;
        if (prize.kind == BoxPrize::Kind::Sword) {
            EXPECT_THAT(swords(), ElementsAre(0, prize.sword)) << when;
            EXPECT_EQ(jewelTotal(), 0) << when;
        } else {
            EXPECT_THAT(swords(), ElementsAre(0)) << when;
            EXPECT_EQ(jewel(prize.jewelKind), prize.jewelAmount) << when;
            // The total over all kinds equals the one amount, which rules out jewels added to
            // another kind as well.
            EXPECT_EQ(jewelTotal(), prize.jewelAmount) << when;
        }
    }
    // A seed under which the next box gives a prize that `wanted` accepts.
    static uint32_t seedFor(const std::function<bool(const BoxPrize&)>& wanted) {
        // There is no upper limit, so `wanted` must accept a prize that draw() can really give, or
        // the search never ends. The generator is left one draw beyond the seed, so a caller has
        // to seed it again.
        for (uint32_t seed = 1;; ++seed) {
            eng::Random::getInstance()->seed(seed);
            if (wanted(BoxPrize::draw())) return seed;
        }
    }
    // The prize of that seed, given on the open panel at once.
    RandomBoxItemView* givePrize(const std::function<bool(const BoxPrize&)>& wanted) {
        // Seeding once more rewinds the generator to the point where the search found the prize,
        // so the panel's own draw gives the same one. Nothing may draw a random number between
        // these two lines.
        eng::Random::getInstance()->seed(seedFor(wanted));
        sword()->createRandomItem();
        return sword()->getPrizeView();
    }

    uint64_t pressFrame_ = 0;
};

TEST_F(BoxOpening, TheStoreGivesUpTheKeyAndTheBoxOnlyWithThePrizeAt2_75Seconds) {
    pressUseKey();
    InventorySword* panel = sword();
    EXPECT_EQ(panel->getKeyLabel()->getString(), "x 0") << "the label spends the key at once";
    EXPECT_TRUE(panel->getKeyLabel()->isVisible()) << "the stored key is still there";
    EXPECT_TRUE(panel->hasTouchCancel());
    EXPECT_TRUE(frame()->isViewLocked());

    while (sincePress() < 3.0f) {
        const float t = sincePress();
        const std::string when = "at " + std::to_string(t) + " s";
        // The bounds leave out just one frame. Frame 164 (2.733 s) must still show the old store
        // and frame 166 (2.767 s) the prize; only frame 165, at 2.75 s, goes unchecked. Between
        // the two states no mixture is accepted.
        if (t < 2.74f) {
            expectUntouched(when);
            ASSERT_EQ(panel->getPrizeView(), nullptr) << when;
        } else if (t > 2.76f) {
            ASSERT_NE(panel->getPrizeView(), nullptr) << when;
            expectOpened(panel->getPrizeView()->getPrize(), when);
        }
        step();
    }
    EXPECT_EQ(panel->getPrizeView()->getPosition(), eng::Vec2(0, 118));
    EXPECT_EQ(panel->getBoxLabel()->getString(), "x 1");
    EXPECT_TRUE(panel->getFreeKeyButton()->isVisible()) << "no key left: the free key is offered";
    EXPECT_FALSE(panel->getUseKeyButton()->isEnabled());
    EXPECT_THAT(missingPictures(panel), IsEmpty());
}

TEST_F(BoxOpening, TheKeyFliesTheBoxOpensAndTheFlashGrowsOverTheScreen) {
    pressUseKey();
    InventorySword* panel = sword();
    const std::string box = "inventory/inventory_sword/img_treasurebox.png";
    // The moments are chosen a little before and after each change, since stepUntil() may be a
    // frame late: the box is still closed just before 2.0 s and shows its first opening picture by
    // 2.05 s.
    stepUntil(1.98f);
    EXPECT_EQ(panel->getBoxIcon()->getImageName(), box);
    EXPECT_EQ(panel->getFlash(), nullptr);
    stepUntil(2.05f);
    EXPECT_EQ(panel->getBoxIcon()->getImageName(), "boxopen/img_boxopen1.png");
    stepUntil(2.15f);
    EXPECT_EQ(panel->getBoxIcon()->getImageName(), "boxopen/img_boxopen2.png");
    stepUntil(2.23f);
    EXPECT_EQ(panel->getFlash(), nullptr);
    stepUntil(2.27f);
    eng::Sprite* flash = panel->getFlash();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getParent(), scene()) << "the flash covers the frame too";
    EXPECT_EQ(flash->getLocalZOrder(), InventorySword::kFlashDepth);
    EXPECT_EQ(flash->getPosition(), eng::Vec2(280, 482 + kPanelY));
    EXPECT_LT(flash->getScale(), 10.0f);
    EXPECT_EQ(panel->getBoxIcon()->getImageName(), "boxopen/img_boxopen3.png");
    stepUntil(2.78f);
    EXPECT_FLOAT_EQ(flash->getScale(), 100.0f);
    EXPECT_EQ(flash->getOpacity(), 255);
    stepUntil(3.4f);
    EXPECT_EQ(flash->getOpacity(), 0) << "faded out by 3.35 s";
    EXPECT_EQ(panel->getBoxIcon()->getImageName(), "boxopen/img_boxopen3.png");
    EXPECT_TRUE(panel->hasTouchCancel());
    // The flash has faded by 3.35 s and the lock lasts one second more, so it ends at about 4.35
    // s.
    stepUntil(4.4f);
    EXPECT_EQ(panel->getFlash(), nullptr);
    EXPECT_FALSE(panel->hasTouchCancel()) << "the show ends 1 s after the flash faded";
    EXPECT_FALSE(frame()->isViewLocked());
}

TEST_F(BoxOpening, TouchesAndTheBackKeyWaitForTheShowThenOneTouchEndsThePrize) {
    // Two keys and two boxes, so the button is enabled again after the first prize and a touch
    // that gets through would really start another opening.
    pressUseKey(2);
    InventorySword* panel = sword();
    stepUntil(1.0f);
    tapCollectionButton();
    EXPECT_EQ(panel->getCollection(), nullptr) << "a touch during the show does nothing";
    td().pressKey(eng::KeyCode::BACK);
    td().tap(40, 1800);  // above the frame's tabs: would close the panel
    step();
    EXPECT_EQ(frame()->getOpenPanel(), panel) << "the frame stays locked";
    // The prize has been visible since 2.75 s, but the show still holds the touches until about
    // 4.35 s, so this tap must not end it.
    stepUntil(4.0f);
    tapNode(panel->getUseKeyButton());
    ASSERT_NE(panel->getPrizeView(), nullptr) << "the prize stays while the show ends";

    stepUntil(4.4f);
    ASSERT_TRUE(panel->getUseKeyButton()->isEnabled()) << "a key and a box are left";
    // Two quick touches on the use-key button: the first ends the prize,
    // the second finds the end layer on its way out and does nothing.
    const eng::Vec2 button = panel->getUseKeyButton()->convertToWorldSpaceAR({0, 0});
    // Both taps come before the next step, so the second arrives while the end layer is still
    // being removed. The button beneath must not receive it, because it would spend the second
    // key.
    td().tap(button.x, button.y);
    td().tap(button.x, button.y);
    step();
    EXPECT_EQ(panel->getPrizeView(), nullptr);
    EXPECT_EQ(panel->getBoxIcon()->getImageName(), "inventory/inventory_sword/img_treasurebox.png");
    EXPECT_FALSE(panel->hasTouchCancel()) << "the second touch started no opening";
    EXPECT_EQ(panel->getChildByName(InventorySword::kEndLayerName), nullptr);
    td().tap(button.x, button.y);
    step();
    EXPECT_TRUE(panel->hasTouchCancel()) << "the next touch opens the next box";
}

struct StopCase {
    const char* name;
    float seconds;  // after the press
};

class StoppedShow : public BoxOpening, public testing::WithParamInterface<StopCase> {};

// The game scene goes away (the process ends, or the scene is replaced):
// the store holds either the key, the box and no prize, or the prize alone.
TEST_P(StoppedShow, LeavesTheKeyAndTheBoxOrThePrizeNeverHalf) {
    pressUseKey();
    stepUntil(GetParam().seconds);
    const bool prizeShown = sword()->getPrizeView() != nullptr;
    // Copied as a value while the view exists, because the view belongs to the scene that is
    // replaced on the next line.
    const BoxPrize prize = prizeShown ? sword()->getPrizeView()->getPrize() : BoxPrize{};
    td().runScene(GameScene::createScene());
    step();
    // The prize comes at 2.75 s, which divides the cases: the stops at 0.05, 0.8, 2.1 and 2.6 s
    // must leave the store untouched, those at 2.9 and 4.6 s must leave it with the prize.
    if (GetParam().seconds < 2.75f) {
        ASSERT_FALSE(prizeShown);
        expectUntouched("after the stop");
        // Goes through the title to the SWORD tab again, so the button and the label are those of
        // a new panel that has read the store afresh.
        tapTitle();
        stepSeconds(0.5f);
        openTab(InventoryView::kSwordTab);
        EXPECT_TRUE(sword()->getUseKeyButton()->isEnabled()) << "the key and the box wait";
        EXPECT_EQ(sword()->getKeyLabel()->getString(), "x 1");
    } else {
        ASSERT_TRUE(prizeShown);
        expectOpened(prize, "after the stop");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StoppedShow,
    testing::Values(StopCase{"JustPressed", 0.05f}, StopCase{"KeyInFlight", 0.8f},
                    StopCase{"BoxOpening", 2.1f}, StopCase{"FlashGrowing", 2.6f},
                    StopCase{"PrizeUnderTheFlash", 2.9f}, StopCase{"PrizeShown", 4.6f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the prize ------------------------------------------------------------------------------

TEST_F(BoxOpening, ASwordPrizeShowsTheSwordAndItsRankAndJoinsTheCollection) {
    setKeys(1);
    setBoxes(1);
    openSword();
    // Any sword from 22 to 24 will do, since all of them must show the same rank. The seed decides
    // which one comes, so the expected picture and row are built from its number.
    RandomBoxItemView* prize = givePrize([](const BoxPrize& p) {
        return p.kind == BoxPrize::Kind::Sword && p.sword >= 22 && p.sword <= 24;
    });
    ASSERT_NE(prize, nullptr);
    const int number = prize->getPrize().sword;
    EXPECT_THAT(swords(), ElementsAre(0, number));
    EXPECT_EQ(keys(), 0);
    EXPECT_EQ(boxes(), 0);

    eng::Sprite* picture = prize->getPrizePicture();
    EXPECT_EQ(picture->getImageName(), "swordcollection_ui/" + std::to_string(number) + ".png");
    EXPECT_EQ(picture->getScale(), 2.0f);
    EXPECT_EQ(picture->getPosition(), eng::Vec2(621, 683));
    EXPECT_EQ(picture->getLocalZOrder(), RandomBoxItemView::kPrizeDepth);
    EXPECT_EQ(prize->getPrizeText()->getString(), "LEGENDARY");
    EXPECT_EQ(prize->getPrizeText()->getPosition(), eng::Vec2(621, 263));
    EXPECT_EQ(prize->getPrizeText()->getFontSize(), 98.0f);
    bool titled = false;
    for (eng::Node* child : prize->getChildren()) {
        if (child->getText() == "SWORD") titled = child->getPosition() == eng::Vec2(621, 333);
    }
    EXPECT_TRUE(titled) << "\"SWORD\" stands above the rank";
    // The veil must be the first child. The cast gives null for a node of another type, which the
    // ASSERT catches before the pointer is used.
    auto* veil = dynamic_cast<eng::LayerColor*>(prize->getChildren().front());
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->getColor(), eng::Color3B(22, 30, 43));
    EXPECT_EQ(veil->getOpacity(), 186);
    EXPECT_EQ(veil->getContentSize(), eng::Size(1242, 1366));

    // Bursts of particles every 0.3 s while it is shown.
    stepSeconds(0.32f);
    EXPECT_NE(childOfType<eng::ParticleSystem>(prize), nullptr);
    EXPECT_THAT(takeUnlocks(), IsEmpty()) << "two swords earn no achievement";
}

TEST_F(BoxOpening, ASwordAlreadyOwnedIsShownAndOnlyTheKeyAndTheBoxAreSpent) {
    const uint32_t seed =
        seedFor([](const BoxPrize& p) { return p.kind == BoxPrize::Kind::Sword; });
    eng::Random::getInstance()->seed(seed);
    const int number = BoxPrize::draw().sword;
    ownSwords({number});
    setKeys(1);
    setBoxes(3);
    openSword();
    // The seed is set a second time because draw() above has used it to learn the number, and
    // opening the panel in between might have drawn more.
    eng::Random::getInstance()->seed(seed);
    sword()->createRandomItem();
    ASSERT_NE(sword()->getPrizeView(), nullptr);
    EXPECT_EQ(sword()->getPrizeView()->getPrize().sword, number);
    EXPECT_EQ(sword()->getPrizeView()->getPrizeText()->getString(), BoxPrize::rankName(number));
    EXPECT_THAT(swords(), ElementsAre(0, number)) << "no second row for an owned sword";
    EXPECT_EQ(keys(), 0);
    EXPECT_EQ(boxes(), 2);
}

TEST_F(BoxOpening, TheTenthSwordFromABoxEarnsTheCollectorAchievement) {
    // Together with sword 0 these make nine. The prize is limited to numbers above 8, so it cannot
    // be one of them and is surely the tenth.
    ownSwords({1, 2, 3, 4, 5, 6, 7, 8});  // nine with the starting sword
    setKeys(1);
    setBoxes(1);
    openSword();
    // Takes away the calls recorded during the setup, so that the check below sees only what the
    // prize itself caused.
    takeJavaCalls();
    ASSERT_NE(
        givePrize([](const BoxPrize& p) { return p.kind == BoxPrize::Kind::Sword && p.sword > 8; }),
        nullptr);
    EXPECT_THAT(takeUnlocks(), ElementsAre(unlockCall(InventoryCollection::kTenSwordsAchievement)));
}

TEST_F(BoxOpening, AJewelPrizeAddsItsAmountAndTheFrameCountsItAtOnce) {
    // Begins at 5 and not at 0, so a prize that replaced the count instead of adding to it would
    // be noticed: an amount of 7 must give 12.
    setJewel(3, 5);
    setKeys(1);
    setBoxes(1);
    openSword();
    RandomBoxItemView* prize = givePrize(
        [](const BoxPrize& p) { return p.kind == BoxPrize::Kind::Jewels && p.jewelKind == 3; });
    ASSERT_NE(prize, nullptr);
    const int amount = prize->getPrize().jewelAmount;
    EXPECT_GE(amount, 7);
    EXPECT_LE(amount, 13);
    EXPECT_EQ(jewel(3), 5 + amount);
    EXPECT_EQ(frame()->getJewelLabel(3)->getString(), std::to_string(5 + amount));
    EXPECT_EQ(keys(), 0);
    EXPECT_EQ(boxes(), 0);

    EXPECT_EQ(prize->getPrizePicture()->getImageName(), "jewels/img_jewel3.png");
    EXPECT_EQ(prize->getPrizePicture()->getScale(), 1.5f);
    EXPECT_EQ(prize->getPrizeText()->getString(), "+ " + std::to_string(amount));
    EXPECT_EQ(prize->getPrizeText()->getFontSize(), 220.0f);
    // The picture and its amount stand as one group centred at (641, 683).
    eng::Node* group = prize->getPrizePicture()->getParent();
    EXPECT_EQ(group->getPosition(), eng::Vec2(641, 683));
    EXPECT_EQ(group->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    const float width = prize->getPrizePicture()->getContentSize().width;
    // For a picture 100 wide, the text stands at x = 190 and the group is 100 * 1.5 + 90 = 240
    // wide plus the width of the text. The scale of 1.5 enters only the group's width.
    EXPECT_EQ(prize->getPrizeText()->getPositionX(), width + 90);
    EXPECT_FLOAT_EQ(group->getContentSize().width,
                    width * 1.5f + 90 + prize->getPrizeText()->getContentSize().width);
}

}  // namespace
