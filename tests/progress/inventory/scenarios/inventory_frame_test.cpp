// The inventory frame on the home screen, played through touches on the real
// game scene: sliding in with the jewel counts, the panel holder one frame
// later, the touch rules by height, the tab timings, the opening hints, the
// price check, the lock and the back key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "progress/inventory/InventoryHeart.h"
#include "progress/inventory/InventoryStat.h"
#include "run/Player.h"
#include "screens/kit/ToastManager.h"
#include "tests/progress/inventory/scenarios/inventory_world.h"
#include "tests/screens/pictures.h"

namespace {

// Checks the inventory frame by what a touch, a key or elapsed time changes in its nodes. Each
// test puts jewels, levels or the box flag into storage before the home screen opens, since the
// counts and hints are worked out at opening. Time is then stepped to just before and just after a
// limit, which pins the limit without reading any timer. What counts as open changes at once on a
// press, while the panel node leaves the scene later, so tests hold a reference to nodes they look
// at after they have gone.
class InventoryFrame : public InventoryWorld {};

TEST_F(InventoryFrame, SlidesInWithTheSevenCountsAndBuildsItsHolderOneFrameLater) {
    // The seven amounts differ, 11 to 77, so a label that showed the count of another kind would
    // be noticed.
    for (int kind = 1; kind <= 7; ++kind) setJewel(kind, kind * 11);
    eng::Settings::getInstance()->setInt("getbox", 1);  // and every tab glows
    openScene();
    td().tap(621, 693);  // TAP, no frame yet
    InventoryView* inventory = frame();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->getLocalZOrder(), InventoryView::kDepth);
    EXPECT_EQ(inventory->getPanelHolder(), nullptr) << "the holder waits for the next tick";
    step();
    ASSERT_NE(inventory->getPanelHolder(), nullptr);
    EXPECT_EQ(inventory->getPanelHolder()->getParent(), scene());
    EXPECT_EQ(inventory->getPanelHolder()->getLocalZOrder(), InventoryView::kHolderDepth);
    // Panels are drawn only below 1464, which hides a panel that is still waiting higher up.
    EXPECT_EQ(inventory->getPanelHolder()->getClippingRegion(), eng::Rect(0, 0, 1242, 1464));
    stepSeconds(0.5f);
    EXPECT_EQ(inventory->getPosition(), eng::Vec2(0, kFrameIn));
    for (int kind = 1; kind <= 7; ++kind) {
        EXPECT_EQ(inventory->getJewelLabel(kind)->getString(), std::to_string(kind * 11));
        // The labels are 162 apart, starting at 136: kind 7 stands at 136 + 6 * 162 = 1108.
        EXPECT_EQ(inventory->getJewelLabel(kind)->getPosition(),
                  eng::Vec2(136.0f + 162.0f * static_cast<float>(kind - 1), 300.0f));
    }
    EXPECT_EQ(inventory->getOpenTab(), InventoryView::kNoTab);
    for (int tag : {InventoryView::kStatGlowTag, InventoryView::kSwordGlowTag,
                    InventoryView::kItemsGlowTag}) {
        EXPECT_NE(inventory->getChildByTag(tag), nullptr) << "tag " << tag;
    }
    EXPECT_THAT(missingPictures(inventory), testing::IsEmpty());
}

TEST_F(InventoryFrame, PlayingSlidesTheFrameAwayAndTakesItsHolderWithIt) {
    openHome();
    InventoryView* inventory = frame();
    // The frame leaves the scene at the end of its slide and is still examined after that, so a
    // reference has to keep it alive.
    eng::RefPtr<eng::Node> keep(inventory);
    tapPlay();
    // The scene gives up the frame immediately, although the node stays on screen until its slide
    // has ended.
    EXPECT_EQ(frame(), nullptr);
    EXPECT_FALSE(inventory->hasTouchListener()) << "the frame stops listening at once";
    tapNode(inventory->getTabButton(InventoryView::kStatusTab));
    EXPECT_EQ(inventory->getOpenPanel(), nullptr) << "its tabs no longer open panels";
    EXPECT_EQ(view()->getPlayer()->getTexture()->getOpacity(), 255);
    stepSeconds(0.5f);
    EXPECT_EQ(inventory->getParent(), nullptr);
    for (eng::Node* child : scene()->getChildren()) {
        // The holder is a child of the scene and not of the frame, so removing the frame does not
        // take it away by itself. It is looked for by type among the scene's direct children.
        EXPECT_EQ(dynamic_cast<eng::ClippingRectangleNode*>(child), nullptr)
            << "the panel holder left with the frame";
    }
}

// --- touches by height ----------------------------------------------------------------------

struct HeightCase {
    const char* name;
    int tab;  // the tab open before the touch
    float y;
    bool passesOn;  // the touch reaches the scene below the frame
    bool closes;
};

class TouchesByHeight : public InventoryWorld, public testing::WithParamInterface<HeightCase> {};

// Three outcomes are told apart: the touch reaches the scene below, the frame swallows it and
// nothing changes, or the frame swallows it and closes the open panel.
TEST_P(TouchesByHeight, PassSwallowOrClose) {
    const HeightCase& c = GetParam();
    openHome();
    if (c.tab != InventoryView::kNoTab) openTab(c.tab);
    // A listener under the frame hears what the frame lets through.
    int heard = 0;
    eng::Node* below = eng::Node::create();
    // Depth 0 puts the probe below the frame. With scene graph priority the node in front is asked
    // first, so the probe hears a touch just when the frame has let it go.
    scene()->addChild(below, 0);
    auto* probe = eng::EventListenerTouchOneByOne::create();
    probe->onTouchBegan = [&heard](eng::Touch*, eng::Event*) {
        ++heard;
        return true;
    };
    engine()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(probe, below);

    td().tap(kFreeX, c.y);
    step();
    EXPECT_EQ(heard, c.passesOn ? 1 : 0);
    // No panel may be open after a closing touch or when none was open before; in the remaining
    // cases the panel has to survive the touch.
    EXPECT_EQ(frame()->getOpenPanel() == nullptr, c.closes || c.tab == InventoryView::kNoTab);
    if (c.closes) {
        EXPECT_EQ(frame()->getOpenTab(), InventoryView::kNoTab);
        EXPECT_EQ(frame()->getPanelHeight(), InventoryView::kNoPanelHeight);
    } else {
        EXPECT_EQ(frame()->getOpenTab(), c.tab);
    }
}

// Neighbouring heights pin the lower edges: with the items open 440 is swallowed and 439 closes,
// and with the status panel the edge is between 242 and 241. In this table a touch passes on just
// in the case at 1400 with no panel.
INSTANTIATE_TEST_SUITE_P(
    Heights, TouchesByHeight,
    testing::Values(
        HeightCase{"NoPanel1400PassesOn", InventoryView::kNoTab, 1400, true, false},
        HeightCase{"NoPanel1600IsSwallowed", InventoryView::kNoTab, 1600, false, false},
        HeightCase{"NoPanel1700IsSwallowed", InventoryView::kNoTab, 1700, false, true},
        HeightCase{"Items439Closes", InventoryView::kItemsTab, 439, false, true},
        HeightCase{"Items440IsSwallowed", InventoryView::kItemsTab, 440, false, false},
        HeightCase{"Items1000IsSwallowed", InventoryView::kItemsTab, 1000, false, false},
        HeightCase{"Items1685Closes", InventoryView::kItemsTab, 1685, false, true},
        HeightCase{"Status241Closes", InventoryView::kStatusTab, 241, false, true},
        HeightCase{"Status242IsSwallowed", InventoryView::kStatusTab, 242, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- tabs -----------------------------------------------------------------------------------

TEST_F(InventoryFrame, APanelSlidesDownUnderTheFrameAndTheOpenTabLooksRaised) {
    openHome();
    tapNode(frame()->getTabButton(InventoryView::kItemsTab));
    auto* items = openPanel<InventoryHeart>();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getParent(), frame()->getPanelHolder());
    // The height is set with the press itself, before the panel has slid into place.
    EXPECT_EQ(frame()->getPanelHeight(), InventoryView::kItemsPanelHeight);
    stepSeconds(0.5f);
    // The resting place is y 295, the upper edge of the holder's region at 1464 less 1169.
    EXPECT_EQ(items->getPosition(), eng::Vec2(0, 1464 - 1169));
    // The plain picture marks the open tab and the one ending in _prs a tab that has stepped back.
    // With no panel open the tabs return to the plain look.
    EXPECT_EQ(frame()->getTabButton(InventoryView::kItemsTab)->getImageName(),
              "inventory/btn_heart.png");
    EXPECT_EQ(frame()->getTabButton(InventoryView::kStatusTab)->getImageName(),
              "inventory/btn_stat_prs.png");
    EXPECT_EQ(frame()->getTabLabel(InventoryView::kItemsTab)->getOpacity(), 255);
    EXPECT_EQ(frame()->getTabLabel(InventoryView::kSwordTab)->getOpacity(), 61);
    EXPECT_FALSE(scene()->getTitleMenu()->isEnabled()) << "the play button waits";
    EXPECT_EQ(scene()->getTitleMenu()->getOpacity(), 76);
}

// The time line from the press: the old panel is still there at about 0.27 seconds and gone at
// 0.37, when the new one has begun to move. The tabs stay disabled beyond that, at 0.57, and are
// enabled again at 0.62.
TEST_F(InventoryFrame, SwitchingTabsLeavesInAThirdOfASecondAndEntersAfterIt) {
    openHome();
    openTab(InventoryView::kStatusTab);
    // Held because the stat panel is removed during the switch and its parent is read afterwards.
    eng::RefPtr<eng::Node> stat(openPanel<InventoryStat>());
    ASSERT_NE(stat, nullptr);

    tapNode(frame()->getTabButton(InventoryView::kItemsTab));  // one frame passes
    auto* items = openPanel<InventoryHeart>();
    ASSERT_NE(items, nullptr);
    EXPECT_FALSE(frame()->getTabButton(InventoryView::kStatusTab)->isEnabled());
    stepSeconds(0.25f);
    // 2208 is above the holder's clipping edge at 1464, so the waiting panel cannot be seen.
    EXPECT_EQ(items->getPositionY(), 2208.0f) << "the new panel waits while the old one leaves";
    EXPECT_NE(stat->getParent(), nullptr);
    stepSeconds(0.1f);
    EXPECT_EQ(stat->getParent(), nullptr) << "the stat panel has left";
    EXPECT_LT(items->getPositionY(), 2208.0f) << "the item panel is on its way";
    stepSeconds(0.2f);  // 0.57 s
    EXPECT_FALSE(frame()->getTabButton(InventoryView::kItemsTab)->isEnabled());
    stepSeconds(0.05f);  // 0.62 s
    EXPECT_TRUE(frame()->getTabButton(InventoryView::kItemsTab)->isEnabled());
    stepSeconds(0.3f);
    EXPECT_EQ(items->getPosition(), eng::Vec2(0, 295));
}

TEST_F(InventoryFrame, PressingTheOpenTabClosesItsPanelAndRestsTheTabsForAThirdOfASecond) {
    openHome();
    openTab(InventoryView::kItemsTab);
    eng::RefPtr<eng::Node> items(panel());
    tapNode(frame()->getTabButton(InventoryView::kItemsTab));
    EXPECT_EQ(frame()->getOpenPanel(), nullptr);
    EXPECT_EQ(frame()->getOpenTab(), InventoryView::kNoTab);
    EXPECT_EQ(frame()->getTabButton(InventoryView::kItemsTab)->getImageName(),
              "inventory/btn_heart.png");
    EXPECT_EQ(frame()->getTabLabel(InventoryView::kStatusTab)->getOpacity(), 255);
    EXPECT_TRUE(scene()->getTitleMenu()->isEnabled());
    stepSeconds(0.25f);
    // Closing without a new panel rests the tabs for a shorter time than switching: disabled after
    // 0.25 seconds, enabled after 0.35.
    EXPECT_FALSE(frame()->getTabButton(InventoryView::kStatusTab)->isEnabled());
    stepSeconds(0.1f);
    EXPECT_TRUE(frame()->getTabButton(InventoryView::kStatusTab)->isEnabled());
    EXPECT_EQ(items->getParent(), nullptr);
}

// --- the back key and the lock -------------------------------------------------------------------

TEST_F(InventoryFrame, BackClosesTheOpenPanelFirstAndCountsNoPress) {
    openHome();
    openTab(InventoryView::kStatusTab);
    td().pressKey(eng::KeyCode::BACK);
    // No step comes between the key and this check, so the panel has to count as closed at once,
    // before its slide has ended.
    EXPECT_EQ(frame()->getOpenPanel(), nullptr);
    EXPECT_EQ(frame()->getOpenTab(), InventoryView::kNoTab);
    EXPECT_EQ(scene()->getBackPresses(), 0);
    EXPECT_EQ(ToastManager::getInstance()->getToast(), nullptr);
    // Lets the panel finish leaving, so that the next press meets a settled frame and reaches the
    // scene.
    stepSeconds(0.5f);
    td().pressKey(eng::KeyCode::BACK);
    EXPECT_EQ(scene()->getBackPresses(), 1) << "with no panel open, back asks to quit";
}

TEST_F(InventoryFrame, WhileLockedNeitherTouchesNorBackMoveThePanel) {
    openHome();
    openTab(InventoryView::kItemsTab);
    frame()->setViewLocked(true);
    // With the items open a touch below 440 would normally close the panel, so 300 is a real
    // attempt. The same tap is repeated after unlocking and closes it, which shows that the lock
    // was what held it.
    td().tap(kFreeX, 300);
    step();
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_NE(frame()->getOpenPanel(), nullptr);
    EXPECT_EQ(frame()->getOpenTab(), InventoryView::kItemsTab) << "the raised tab stays too";
    // The locked frame keeps the back key to itself; the scene must not count it as a step towards
    // quitting.
    EXPECT_EQ(scene()->getBackPresses(), 0);
    frame()->setViewLocked(false);
    td().tap(kFreeX, 300);
    step();
    EXPECT_EQ(frame()->getOpenPanel(), nullptr);
}

TEST_F(InventoryFrame, TheHorseRewardShowsInTheCountsWhenItsJewelsHaveFlown) {
    openHome();
    ASSERT_TRUE(scene()->getTitleHorseBox({900.0f, 266.0f}));
    // The kind of the reward is not assumed: the loop looks for the first kind with a count. It
    // stops at 7 at the latest, and the ASSERT then rejects a kind that is empty.
    int kind = 1;
    while (kind < 7 && jewel(kind) == 0) ++kind;
    ASSERT_GE(jewel(kind), 3);
    // The store has the jewels from the start, but the label follows between 1.2 and 1.4 seconds
    // after the reward.
    stepSeconds(1.2f);
    EXPECT_EQ(frame()->getJewelLabel(kind)->getString(), "0") << "the jewels are still flying";
    stepSeconds(0.2f);
    EXPECT_EQ(frame()->getJewelLabel(kind)->getString(), std::to_string(jewel(kind)));
}

// --- the price check and the opening hints
// ----------------------------------------------------------

TEST_F(InventoryFrame, CheckDataCoversBothAmountsAndNeedsFourEntries) {
    setJewel(3, 18);
    setJewel(4, 4);
    openHome();
    EXPECT_TRUE(frame()->checkData({3, 18, 4, 4}));
    EXPECT_FALSE(frame()->checkData({3, 19, 4, 4}));
    EXPECT_FALSE(frame()->checkData({3, 18, 4, 5}));
    EXPECT_FALSE(frame()->checkData({3, 18, 4})) << "a short list is never covered";
    EXPECT_FALSE(frame()->checkData({}));
}

// The jewels start with kind 1 at index 0. The last three flags say which tabs are expected to
// glow.
struct HintCase {
    const char* name;
    int jewels[7];
    bool boxPicked;
    bool stat, sword, items;
};

class OpeningHints : public InventoryWorld, public testing::WithParamInterface<HintCase> {};

TEST_P(OpeningHints, GlowWhereSomethingCanBeDone) {
    const HintCase& c = GetParam();
    // The store and the flag are written before the home screen opens, because the glows are
    // decided at that moment.
    for (int kind = 1; kind <= 7; ++kind) setJewel(kind, c.jewels[kind - 1]);
    eng::Settings::getInstance()->setInt("getbox", c.boxPicked ? 1 : 0);
    openHome();
    EXPECT_EQ(frame()->getChildByTag(InventoryView::kStatGlowTag) != nullptr, c.stat);
    EXPECT_EQ(frame()->getChildByTag(InventoryView::kSwordGlowTag) != nullptr, c.sword);
    EXPECT_EQ(frame()->getChildByTag(InventoryView::kItemsGlowTag) != nullptr, c.items);
}

// With 14 and 10 the stats glow too, because their price of 1 and 1 is covered as well. Without
// any of kind 1 no stat can be paid, which leaves just the item hint. The sword glow depends on
// the box flag and not on the jewels.
INSTANTIATE_TEST_SUITE_P(
    Jewels, OpeningHints,
    testing::Values(HintCase{"Nothing", {0, 0, 0, 0, 0, 0, 0}, false, false, false, false},
                    // ARMOR 1 -> 2 and DAMAGE 1 -> 2: 1 of kind 1 and 1 of kind 2 each.
                    HintCase{
                        "FirstArmorOrDamage", {1, 1, 0, 0, 0, 0, 0}, false, true, false, false},
                    // GAIN H.P 1 -> 2: 14 of kind 1 and 10 of kind 2; STRAIGHT needs 10 and 5 too.
                    HintCase{"AnItemAndAStat", {14, 10, 0, 0, 0, 0, 0}, false, true, false, true},
                    // HORSE CARRIAGE 0 -> 1: 7 of kind 2 and 5 of kind 3, no stat.
                    HintCase{"OnlyAnItem", {0, 7, 5, 0, 0, 0, 0}, false, false, false, true},
                    HintCase{"ABoxWasPickedUp", {0, 0, 0, 0, 0, 0, 0}, true, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One affordable stat is enough: the high damage level puts DAMAGE out of reach, while ARMOR still
// costs 1 of kind 1 and 1 of kind 2.
TEST_F(InventoryFrame, ArmorAffordableButNotDamageStillGlowsStatus) {
    setLevel(DataManager::kDamageLevelKey, 17);  // 18 of kind 3 and 4 of kind 4: not held
    setJewel(1, 1);
    setJewel(2, 1);
    openHome();
    EXPECT_NE(frame()->getChildByTag(InventoryView::kStatGlowTag), nullptr);
}

TEST_F(InventoryFrame, TheBoxHintIsConsumedByOneOpening) {
    eng::Settings::getInstance()->setInt("getbox", 1);
    openHome();
    EXPECT_NE(frame()->getChildByTag(InventoryView::kSwordGlowTag), nullptr);
    // The fallback of -1 tells a flag that was written back as 0 from one that is not stored at
    // all.
    EXPECT_EQ(eng::Settings::getInstance()->getInt("getbox", -1), 0);
    openHome();
    EXPECT_EQ(frame()->getChildByTag(InventoryView::kSwordGlowTag), nullptr)
        << "no hint until another box is picked up";
}

TEST_F(InventoryFrame, TheFirstTabPressEndsEveryHint) {
    setJewels(100);
    eng::Settings::getInstance()->setInt("getbox", 1);
    openHome();
    eng::Label* items = frame()->getTabLabel(InventoryView::kItemsTab);
    // Steps into the middle of the tint. Ending the hints from here has to put the label back to
    // white as well as stop the action, or it would keep a half-tinted colour.
    stepSeconds(0.7f);
    EXPECT_NE(items->getColor(), eng::Color3B(255, 255, 255)) << "the label is tinting";
    openTab(InventoryView::kItemsTab);
    for (int tag : {InventoryView::kStatGlowTag, InventoryView::kSwordGlowTag,
                    InventoryView::kItemsGlowTag}) {
        EXPECT_EQ(frame()->getChildByTag(tag), nullptr) << "tag " << tag;
    }
    EXPECT_EQ(items->getColor(), eng::Color3B(255, 255, 255));
    EXPECT_EQ(items->getNumberOfRunningActions(), 0u);
}

}  // namespace
