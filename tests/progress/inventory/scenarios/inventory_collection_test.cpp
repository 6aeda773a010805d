// The sword collection opened from the SWORD tab, played through touches on
// the real game scene and store: the sections by rank, black shapes under
// question marks for the swords not owned, choosing by tap (a drag chooses
// nothing), selecting (stored, closes the collection, carried into the
// next run), back, the ultimate sword and the sword-count achievements.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollView.h"
#include "progress/inventory/InventoryStat.h"
#include "run/Player.h"
#include "tests/progress/inventory/scenarios/sword_world.h"
#include "tests/screens/pictures.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the sword collection from outside and reads the outcome from its nodes, the store and the
// recorded platform calls. The fixture's openAt fills the store first and then opens the sword
// panel and the collection, so ownership and the equipped number are in place before the
// collection is built. Tests then scroll a sword into view, tap it, and tell apart two states: the
// viewed sword, which is just the choice on screen, and the stored sword, which changes when the
// select button is pressed. Parameter tables cover the places, the drag limit and the achievement
// counts.
const std::string kCollectionPictures = "inventory/inventory_sword/collection/";

class Collection : public SwordWorld {
protected:
    // The owned list leaves out sword 0, which a player has in any case. A collection that failed
    // to open is reported here but still returned as null, because EXPECT does not stop the test.
    InventoryCollection* openAt(const std::vector<int>& owned, int selected = 0) {
        ownSwords(owned);
        setLevel(DataManager::kSelectedSwordKey, selected);
        openSword();
        // Drops the calls recorded so far, so that a later takeJavaCalls shows what opening the
        // collection caused and nothing older.
        takeJavaCalls();
        InventoryCollection* collection = openCollection();
        EXPECT_NE(collection, nullptr);
        return collection;
    }
    // Brings a sword into the middle of the visible area.
    void scrollTo(InventoryCollection* collection, int number) {
        const float y = collection->getSwordSprite(number)->getPositionY();
        // The list's lower edge is at 340 on screen, so a sword shows at 340 + offset + its height
        // in the content. Sword 28, at height 926, gets the offset 74 and lands at 340 + 74 + 926
        // = 1340, well between the edges 340 and 2005.
        collection->getScrollView()->setContentOffset({0, 1000 - y});
    }
    // Where a sword is on screen now.
    eng::Vec2 onScreen(InventoryCollection* collection, int number) {
        // Zero relative to the anchor is the sword's own position, turned into screen points. The
        // answer holds until the list scrolls again.
        return collection->getSwordSprite(number)->convertToWorldSpaceAR({0, 0});
    }
    // The order matters: the scroll moves the sword, so its place on screen is asked for
    // afterwards, and a step then lets a frame pass before the caller looks at the result.
    void tapSword(InventoryCollection* collection, int number) {
        scrollTo(collection, number);
        const eng::Vec2 at = onScreen(collection, number);
        td().tap(at.x, at.y);
        step();
    }
    // A sword sprite has its number as tag and its question mark has the number plus 100, so the
    // mark of sword 28 is found under 128 and the two ranges cannot meet. Null means that the
    // sword is owned.
    eng::Node* questionMark(InventoryCollection* collection, int number) {
        return collection->getContent()->getChildByTag(number + 100);
    }
};

TEST_F(Collection, AStartingPlayerSeesSwordZeroInColourChosenAndAlreadyEquipped) {
    InventoryCollection* collection = openAt({});
    EXPECT_EQ(collection->getParent(), scene());
    EXPECT_EQ(collection->getLocalZOrder(), InventorySword::kCollectionDepth);
    EXPECT_FALSE(frame()->isVisible()) << "the inventory waits hidden";
    EXPECT_FALSE(frame()->getPanelHolder()->isVisible());
    EXPECT_TRUE(frame()->isViewLocked());
    EXPECT_THAT(missingPictures(collection), IsEmpty());

    EXPECT_EQ(collection->getSwordSprites().size(), 28u) << "0 to 28 but 15";
    EXPECT_EQ(collection->getSwordSprite(15), nullptr);
    // Colour follows ownership and opacity follows the choice. Sword 0 is both owned and chosen
    // here, so it is white at 255, while the others are black at 102, which is 40 percent of 255.
    for (eng::Sprite* sword : collection->getSwordSprites()) {
        const int number = sword->getTag();
        if (number == 0) {
            EXPECT_EQ(sword->getColor(), eng::Color3B::white());
            EXPECT_EQ(sword->getOpacity(), 255);
            EXPECT_EQ(questionMark(collection, 0), nullptr);
        } else {
            EXPECT_EQ(sword->getColor(), eng::Color3B::black()) << "sword " << number;
            EXPECT_EQ(sword->getOpacity(), 102) << "sword " << number;
            // ASSERT rather than EXPECT, because the next two lines go through this pointer.
            ASSERT_NE(questionMark(collection, number), nullptr) << "sword " << number;
            EXPECT_EQ(questionMark(collection, number)->getOpacity(), 90);
            EXPECT_EQ(questionMark(collection, number)->getPosition(), sword->getPosition());
        }
    }
    // Visibility and enabling are separate: the button shows for an owned sword, and it is
    // disabled while that sword is the one already equipped.
    EXPECT_TRUE(collection->getSelectButton()->isVisible());
    EXPECT_FALSE(collection->getSelectButton()->isEnabled()) << "sword 0 is equipped already";
    EXPECT_EQ(collection->getSelectButton()->getImageName(),
              kCollectionPictures + "btn_select_off.png");
    EXPECT_EQ(collection->getDamageText()->getString(), "Critical Damage +5");
    EXPECT_EQ(collection->getDamageText()->getPosition(),
              collection->getSwordSprite(0)->getPosition() - eng::Vec2(0, 100));
    const eng::ScrollView* list = collection->getScrollView();
    // The view is 2005 - 340 = 1665 points high and the content 5872, so the offset -4207 puts the
    // top of the content level with the top of the view. An offset of 0 would show the bottom,
    // with the ultimate sword.
    EXPECT_EQ(list->getContentOffset(), eng::Vec2(0, (2005 - 340) - 5872))
        << "the top of the list shows first";
    EXPECT_FLOAT_EQ(list->getPositionY() + list->getViewSize().height, 2005);
    const eng::Rect button = eng::FocusNavigator::worldRect(*collection->getSelectButton());
    EXPECT_GT(list->getPositionY(), button.maxY()) << "the list runs under the select button";
}

// Heights count upwards from the bottom of the content, so the table writes each one as 5872 less
// the distance from the top.
struct PlaceCase {
    const char* name;
    int sword;
    eng::Vec2 at;  // in the content, 5872 points high
};

class SwordPlaces : public Collection, public testing::WithParamInterface<PlaceCase> {};

// Columns are at x 271, 621 and 971, and rows in the normal and unique boxes are 290 apart, the
// first 295 below the top of its box. Sword 5 ends the fourth normal row: 295 + 3 * 290 = 1165
// from the top, so y is 4707. The super legendary swords stand one to a row, 365 apart: sword 27
// is 2900 + 2 * 365 + 342 = 3972 from the top, so y is 1900.
TEST_P(SwordPlaces, FollowTheirSectionAndRank) {
    InventoryCollection* collection = openAt({});
    EXPECT_EQ(collection->getSwordSprite(GetParam().sword)->getPosition(), GetParam().at);
}

// The boxes are 1330, 1040, 470, 1280 and 1000 points high, 20 apart (50
// after the super legendary one).
INSTANTIATE_TEST_SUITE_P(
    Sections, SwordPlaces,
    testing::Values(PlaceCase{"FirstNormal", 0, {271, 5872 - 295}},
                    PlaceCase{"LastNormalEndsTheFourthRow", 5, {971, 5872 - (295 + 870)}},
                    PlaceCase{"FirstUnique", 1, {271, 5872 - (1350 + 295)}},
                    PlaceCase{"SecondRowOfUnique", 4, {271, 5872 - (1350 + 295 + 290)}},
                    PlaceCase{"Legendary", 24, {971, 5872 - (2410 + 295)}},
                    PlaceCase{"FirstSuperLegendary", 25, {621, 5872 - (2900 + 342)}},
                    PlaceCase{"LastSuperLegendary", 27, {621, 5872 - (2900 + 730 + 342)}},
                    PlaceCase{"Ultimate", 28, {621, 5872 - 4230 - 716}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Collection, TappingASwordNotOwnedShowsItsBonusButOffersNoSelect) {
    InventoryCollection* collection = openAt({});
    tapSword(collection, 23);
    EXPECT_EQ(collection->getViewedSword(), 23);
    EXPECT_FALSE(collection->getSelectButton()->isVisible());
    EXPECT_EQ(collection->getSwordSprite(23)->getOpacity(), 255);
    // Sword 0 fades although it is owned and still equipped, since full opacity belongs to the
    // viewed sword alone.
    EXPECT_EQ(collection->getSwordSprite(0)->getOpacity(), 102);
    EXPECT_EQ(questionMark(collection, 23)->getOpacity(), 255);
    EXPECT_EQ(collection->getDamageText()->getString(), "Critical Damage +15");
    // The gap under the sword is not fixed: 100 points for sword 0, 140 for sword 23 and 200 for
    // sword 28.
    EXPECT_EQ(collection->getDamageText()->getPosition(),
              collection->getSwordSprite(23)->getPosition() - eng::Vec2(0, 140));

    // A second choice is needed to see that the first one is undone, not just that the new one is
    // added.
    tapSword(collection, 28);
    EXPECT_EQ(questionMark(collection, 23)->getOpacity(), 90) << "the last choice fades back";
    EXPECT_EQ(collection->getDamageText()->getString(), "Critical Damage +25");
    EXPECT_EQ(collection->getDamageText()->getPosition(),
              collection->getSwordSprite(28)->getPosition() - eng::Vec2(0, 200));
}

struct DragCase {
    const char* name;
    float dy;  // how far the finger travelled up
    bool chooses;
};

class TapOrDrag : public Collection, public testing::WithParamInterface<DragCase> {};

// The limit is inclusive: 100 points still choose and 101 do not. It holds in both directions,
// which the case of -150 checks.
TEST_P(TapOrDrag, OnlyATouchThatStayedWithin100PointsChooses) {
    InventoryCollection* collection = openAt({});
    // Sword 11 is not the one viewed at the start, so a viewed number of 0 at the end means that
    // the touch changed nothing.
    scrollTo(collection, 11);
    const eng::Vec2 at = onScreen(collection, 11);
    collection->getScrollView()->setTouchEnabled(false);  // the sword stays under the finger
    // The finger starts dy below the sword and ends exactly on it. In each case the release hits
    // sword 11, so the distance travelled is what decides; for 101 the touch goes from 1239 to
    // 1340.
    td().touchDown(0, at.x, at.y - GetParam().dy);
    td().touchMove(0, at.x, at.y);
    td().touchUp(0, at.x, at.y);
    step();
    EXPECT_EQ(collection->getViewedSword(), GetParam().chooses ? 11 : 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, TapOrDrag,
                         testing::Values(DragCase{"Tap", 0, true}, DragCase{"Drag80", 80, true},
                                         DragCase{"Drag100", 100, true},
                                         DragCase{"Drag101", 101, false},
                                         DragCase{"Drag150", 150, false},
                                         DragCase{"DragDown150", -150, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Collection, ADragScrollsTheList) {
    InventoryCollection* collection = openAt({});
    const float before = collection->getScrollView()->getContentOffset().y;
    td().touchDown(0, 621, 800);
    // Moving the finger up carries the content up with it, so the offset grows from -4207 towards
    // 0. The test asks just for growth, not for an exact amount.
    td().touchMove(0, 621, 1100);
    td().touchMove(0, 621, 1400);
    td().touchUp(0, 621, 1400);
    step();
    EXPECT_GT(collection->getScrollView()->getContentOffset().y, before);
    EXPECT_EQ(collection->getViewedSword(), 0);
}

TEST_F(Collection, ATapAboveTheListChoosesNoSwordClippedAwayThere) {
    InventoryCollection* collection = openAt({});
    // Sword 26 stands under the title, above the visible part of the list.
    collection->getScrollView()->setContentOffset({0, 2080 - 340 - (5872 - (2900 + 365 + 342))});
    // Proves that sword 26 really is under the finger, at 340 - 525 + 2265 = 2080. That is 75
    // above the list's upper edge at 2005; without this check a tap that missed the sword would
    // pass the test too.
    ASSERT_EQ(onScreen(collection, 26), eng::Vec2(621, 2080));
    td().tap(621, 2080);
    step();
    EXPECT_EQ(collection->getViewedSword(), 0);
}

TEST_F(Collection, ATapBesideTheSelectButtonChoosesNoSwordHiddenUnderIt) {
    InventoryCollection* collection = openAt({});
    const float y = collection->getSwordSprite(28)->getPositionY();
    // Sword 28 is at 926 in the content, so the offset is 300 - 340 - 926 = -966 and the sword
    // lands at 300 on screen, 40 points below the lower edge of the list.
    collection->getScrollView()->setContentOffset({0, 300 - 340 - y});
    ASSERT_EQ(onScreen(collection, 28).y, 300);
    td().tap(onScreen(collection, 28).x, 300);
    step();
    EXPECT_EQ(collection->getViewedSword(), 0) << "a sword clipped away below the list";
}

TEST_F(Collection, SelectingAnOwnedSwordStoresItClosesAndCarriesIntoTheNextRun) {
    InventoryCollection* collection = openAt({7, 22});
    tapSword(collection, 7);
    EXPECT_TRUE(collection->getSelectButton()->isEnabled());
    EXPECT_EQ(collection->getSelectButton()->getImageName(),
              kCollectionPictures + "btn_select.png");
    // Selecting takes the collection out of the scene, and its parent is read afterwards, so the
    // test holds a reference to keep the node alive.
    eng::RefPtr<eng::Node> keep(collection);
    tapNode(collection->getSelectButton());
    EXPECT_EQ(level(DataManager::kSelectedSwordKey), 7);
    EXPECT_EQ(collection->getParent(), nullptr) << "selecting closes the collection";
    EXPECT_EQ(sword()->getCollection(), nullptr);
    EXPECT_TRUE(frame()->isVisible());
    EXPECT_TRUE(frame()->getPanelHolder()->isVisible());

    // For a second the panel takes no touch and the frame stays locked.
    stepSeconds(0.9f);
    EXPECT_TRUE(frame()->isViewLocked());
    EXPECT_TRUE(sword()->hasTouchCancel());
    // Brings the wait to 1.1 seconds, just past the one-second lock that was still on at 0.9.
    stepSeconds(0.2f);
    EXPECT_FALSE(frame()->isViewLocked());

    // The stat tab and the next run carry the new sword.
    openTab(InventoryView::kStatusTab);
    stepSeconds(0.4f);
    EXPECT_EQ(openPanel<InventoryStat>()->getSword()->getImageName(), "swordcollection_ui/7.png");
    // A second press on the open tab closes the stat panel. This has to come before playing,
    // because the title menu with the play button is disabled while a panel is open.
    tapNode(frame()->getTabButton(InventoryView::kStatusTab));
    stepSeconds(0.4f);
    tapPlay();
    stepSeconds(0.6f);
    EXPECT_EQ(view()->getPlayer()->getSwordNumber(), 7);
    EXPECT_EQ(view()->getPlayer()->getSwordPicture()->getImageName(), "swordcollection_ui/7.png");
}

TEST_F(Collection, TheBackButtonAndTheBackKeyCloseItWithoutChanging) {
    InventoryCollection* collection = openAt({7});
    tapSword(collection, 7);
    eng::RefPtr<eng::Node> keep(collection);
    tapNode(collection->getBackButton());
    EXPECT_EQ(collection->getParent(), nullptr);
    // Sword 7 was viewed but not selected, so the store still has 0.
    EXPECT_EQ(level(DataManager::kSelectedSwordKey), 0);
    // Waits out the second in which the sword panel takes no touch after a collection closes; an
    // earlier attempt to open it again would be ignored.
    stepSeconds(1.1f);

    InventoryCollection* again = openCollection();
    ASSERT_NE(again, nullptr);
    eng::RefPtr<eng::Node> keepAgain(again);
    td().pressKey(eng::KeyCode::LEFT_ARROW);  // a desktop steering key
    step();
    EXPECT_NE(again->getParent(), nullptr) << "only the back key closes";
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_EQ(again->getParent(), nullptr);
    // One press of the back key closes one layer, and the sword panel underneath stays open.
    EXPECT_EQ(frame()->getOpenPanel(), sword()) << "the back key closed only the collection";
}

TEST_F(Collection, TheThreeSuperLegendarySwordsBringTheUltimateOneOnce) {
    InventoryCollection* collection = openAt({25, 26, 27});
    // Taking the calls also empties the record, so the check for a second popup further down
    // counts from here.
    EXPECT_THAT(takeJavaCalls(), ::testing::Contains("onPopup(Got a Ultimate Sword !!)"));
    EXPECT_TRUE(store()->isHaveSword(28));
    // The grant comes before the pictures are made: the same opening that brings sword 28 already
    // shows it in colour and without a question mark.
    EXPECT_EQ(collection->getSwordSprite(28)->getColor(), eng::Color3B::white());
    EXPECT_EQ(questionMark(collection, 28), nullptr);
    tapNode(collection->getBackButton());
    stepSeconds(1.1f);

    openCollection();
    EXPECT_EQ(javaCalls("onPopup"), 0u) << "no second popup";
    EXPECT_THAT(swords(), ElementsAre(0, 25, 26, 27, 28));
}

struct AchievementCase {
    const char* name;
    std::vector<int> owned;  // with the starting sword
    std::vector<int> unlocked;
};

class SwordCountAchievements : public Collection,
                               public testing::WithParamInterface<AchievementCase> {};

// The unlocks are compared as a whole list in order, so an extra or repeated one fails as well as
// one left out.
TEST_P(SwordCountAchievements, UnlockWhenTheCollectionOpens) {
    openAt(GetParam().owned);
    std::vector<std::string> expected;
    for (int index : GetParam().unlocked) expected.push_back(unlockCall(index));
    EXPECT_EQ(takeUnlocks(), expected);
}

// Add one to each list for sword 0. Ten swords unlock 6 and 27 unlock 7 as well. TwentySeven owns
// 28 in place of 27, which leaves the super legendary set incomplete and grants nothing. The last
// case has 25, 26 and 27, so it starts at 27 swords and opening brings the 28th.
INSTANTIATE_TEST_SUITE_P(
    Counts, SwordCountAchievements,
    testing::Values(AchievementCase{"Nine", {1, 2, 3, 4, 5, 6, 7, 8}, {}},
                    AchievementCase{"Ten", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {6}},
                    AchievementCase{"TwentySix",
                                    {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                     14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26},
                                    {6}},
                    AchievementCase{"TwentySeven",
                                    {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                     14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 28},
                                    {6, 7}},
                    AchievementCase{"AllWithTheUltimateGrantedNow",
                                    {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                     14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27},
                                    {6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// With keys or a controller: the focus walks down through the swords,
// scrolling the list as it goes, and A chooses the sword it rests on.
TEST_F(Collection, TheFocusScrollsThroughTheSwordsAndChoosesOne) {
    eng::FocusNavigator focus;
    InventoryCollection* collection = openAt({22});
    const float top = collection->getScrollView()->getContentOffset().y;
    auto* pad = engine()->getEventDispatcher();
    eng::Node* focused = nullptr;
    // The bound of 40 presses ends the walk if the sword cannot be reached, and the ASSERT below
    // then reports it instead of the loop running on for ever.
    for (int i = 0; i < 40 && focused != collection->getSwordSprite(22); ++i) {
        pad->dispatchControllerButton(eng::ControllerButton::DPAD_DOWN, true);
        step();
        focused = focus.getFocused();
    }
    ASSERT_EQ(focused, collection->getSwordSprite(22)) << "the legendary sword is reached";
    EXPECT_GT(collection->getScrollView()->getContentOffset().y, top)
        << "the list scrolled down with the focus";
    pad->dispatchControllerButton(eng::ControllerButton::A, true);
    step();
    EXPECT_EQ(collection->getViewedSword(), 22) << "A chose it, as a tap would";

    // The select button is the next stop down, before the list scrolls on.
    pad->dispatchControllerButton(eng::ControllerButton::DPAD_DOWN, true);
    step();
    // Sword 22 is owned and not yet equipped, so choosing it has made the button visible and
    // enabled, and the focus can rest there.
    ASSERT_EQ(focus.getFocused(), collection->getSelectButton());
    pad->dispatchControllerButton(eng::ControllerButton::A, true);
    step();
    EXPECT_EQ(store()->selectDataTable(DataManager::kSelectedSwordKey), 22);
    EXPECT_EQ(sword()->getCollection(), nullptr) << "equipping closed the collection";
}

// Every sword a tap could choose is a stop of the focus, and each one it
// rests on shows whole, inside the list and clear of the select button.
TEST_F(Collection, TheFocusStopsOnEverySwordAndShowsItWhole) {
    eng::FocusNavigator focus;
    InventoryCollection* collection = openAt({7, 22, 25});
    const eng::ScrollView* list = collection->getScrollView();
    // The visible window of the list as a rectangle on screen, which makes it comparable with the
    // world rectangles of the focused nodes.
    const eng::Rect view =
        list->getNodeToWorldTransform().applyToRect(eng::Rect(eng::Vec2(), list->getViewSize()));
    std::set<eng::Node*> visited;
    // There are 28 swords and the back button to visit, so 40 presses leave some to spare.
    // Repeated stops do no harm because the visited nodes go into a set.
    for (int i = 0; i < 40; ++i) {
        td().pressKey(eng::KeyCode::TAB);
        step();
        eng::Node* focused = focus.getFocused();
        ASSERT_NE(focused, nullptr);
        visited.insert(focused);
        // The back button is outside the list, so the check below does not apply to it.
        if (focused == collection->getBackButton()) continue;
        const eng::Rect shown = eng::FocusNavigator::worldRect(*focused);
        // Both rectangles are upright, so if two opposite corners are inside the view the whole
        // sword is.
        EXPECT_TRUE(view.containsPoint(shown.origin) &&
                    view.containsPoint({shown.maxX(), shown.maxY()}))
            << "sword " << focused->getTag() << " only partly in the list";
    }
    for (eng::Sprite* sword : collection->getSwordSprites()) {
        EXPECT_EQ(visited.count(sword), 1u) << "sword " << sword->getTag() << " was skipped";
    }
}

}  // namespace
