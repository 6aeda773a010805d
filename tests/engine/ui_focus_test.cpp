// The keyboard and controller focus: where it may rest (what a finger could
// tap, on the screen that takes touches), how arrows, Tab, the d-pad and the
// stick move it, presses that tap the focused button, and when it shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/director/Director.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/ScrollView.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestDirector.h"

namespace {

using eng::ControllerButton;
using eng::KeyCode;
using eng::Vec2;

// Three buttons: A top left, B top right, C below between them.
class FocusTest : public ::testing::Test {
protected:
    // The menu sits at the origin, so an item's position is also its place on the screen, which
    // the tests' literal points rely on. The closing step runs one frame with the buttons in the
    // scene before a test sends its first key.
    void SetUp() override {
        a_ = button("A", {300, 1500});
        b_ = button("B", {900, 1500});
        c_ = button("C", {600, 800});
        menu_ = eng::Menu::create(a_, b_, c_);
        menu_->setPosition(0, 0);
        td_.scene()->addChild(menu_);
        td_.step();
    }

    // Each press appends the name to pressed_, so a test can read both the order and the repeats.
    // The item belongs to no menu yet; the caller has to add it to one.
    eng::MenuItem* button(const std::string& name, Vec2 at) {
        auto* item = eng::MenuItem::create([this, name](eng::Ref*) { pressed_.push_back(name); });
        item->setName(name);
        item->setContentSize({200, 100});
        item->setPosition(at);
        return item;
    }
    // The focus is read only after a step, so the frame that follows the key has run by then.
    void key(KeyCode k) {
        td_.pressKey(k);
        td_.step();
    }
    // Press and release both go out before the step, so one call is one complete press within a
    // single frame.
    void pad(ControllerButton b) {
        dispatcher()->dispatchControllerButton(b, true);
        dispatcher()->dispatchControllerButton(b, false);
        td_.step();
    }
    eng::EventDispatcher* dispatcher() const { return td_.director()->getEventDispatcher(); }
    // A missing focus reads as "none" rather than an empty string, so it stays visible when names
    // are joined together.
    std::string focused() const {
        eng::Node* node = focus_.getFocused();
        return node != nullptr ? node->getName() : "none";
    }
    // The buttons the focus lands on, one name a press of `k`.
    std::string pressesLandOn(int presses, KeyCode k = KeyCode::TAB) {
        // Names are joined without a separator: stops at A, C and A give "ACA", and three presses
        // that land nowhere give "nonenonenone".
        std::string order;
        for (int i = 0; i < presses; ++i) {
            key(k);
            order += focused();
        }
        return order;
    }
    // A modal screen on the overlay holding the given buttons.
    eng::Node* modalScreen(std::vector<eng::MenuItem*> items) {
        // Stands in for a popup: a node whose modal listener claims each touch, with a menu as its
        // child. Because the listener hangs on the screen and not on the menu, the menu can be
        // removed while the modal screen stays up. The last step lets the focus react, so callers
        // can check it without sending a key.
        eng::Node* screen = eng::Node::create();
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->setModal(true);
        listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
        auto* menu = eng::Menu::createWithArray(items);
        menu->setPosition(0, 0);
        screen->addChild(menu);
        td_.director()->getOverlay()->addChild(screen);
        td_.step();
        return screen;
    }

    // Members are built in this order and destroyed in reverse, so the navigator is created after
    // the test director and is gone before it. Keep these two lines in order.
    testsupport::TestDirector td_;
    eng::FocusNavigator focus_;  // after the director's reset
    // Plain pointers that keep nothing alive: a test that takes one of these nodes out of the
    // scene should not use it afterwards.
    eng::Menu* menu_ = nullptr;
    eng::MenuItem* a_ = nullptr;
    eng::MenuItem* b_ = nullptr;
    eng::MenuItem* c_ = nullptr;
    std::vector<std::string> pressed_;
};

TEST_F(FocusTest, TheFirstMoveLeavesTheStartingButtonAndEachGoesToTheNearestThatWay) {
    EXPECT_EQ(focused(), "none") << "hidden until keys are used";
    key(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(focused(), "B") << "the first move starts from the first in reading order";
    key(KeyCode::DOWN_ARROW);
    EXPECT_EQ(focused(), "C");
    key(KeyCode::DOWN_ARROW);
    EXPECT_EQ(focused(), "C") << "nothing below: it stays";
    // From C at (600, 800), both A and B are 700 up and 300 to the side, a true tie.
    pad(ControllerButton::DPAD_UP);
    EXPECT_EQ(focused(), "A") << "A and B are as near; the first in reading order wins";
    dispatcher()->dispatchControllerStick({0.9f, 0.1f});
    dispatcher()->dispatchControllerStick({1.0f, 0.0f});
    td_.step();
    EXPECT_EQ(focused(), "B") << "a push of the stick moves once";
    dispatcher()->dispatchControllerStick({});
    dispatcher()->dispatchControllerStick({0.0f, -1.0f});
    td_.step();
    EXPECT_EQ(focused(), "C") << "back to rest, pushed again";
    EXPECT_TRUE(pressed_.empty()) << "moving presses nothing";
}

TEST_F(FocusTest, AButtonInLineWinsOverANearerOneOffTheLine) {
    // With the sideways step doubled, C costs 200 + 2 x 250 = 700 and B costs 600, so B wins,
    // although C is nearer in a straight line (about 320 against 600).
    c_->setPosition(500, 1250);  // 200 right of A and 250 below it; B is 600 right of A
    td_.step();
    // With the focus hidden, the first Tab lands on the starting button itself, while a first
    // arrow already moves away from it.
    key(KeyCode::TAB);
    ASSERT_EQ(focused(), "A");
    key(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(focused(), "B") << "a step off the line counts twice a step along it";
}

TEST_F(FocusTest, TabGoesInReadingOrderAndWraps) {
    EXPECT_EQ(pressesLandOn(4), "ABCA");
    // Carries on from the A where the four presses above ended, so the first step back wraps round
    // to C.
    EXPECT_EQ(pressesLandOn(3, KeyCode::BACK_TAB), "CBA") << "Shift+Tab goes back the same way";
}

TEST_F(FocusTest, EnterSpaceAAndStartPressTheFocusedButtonWithATap) {
    std::vector<std::string> tapsSeen;
    auto* watcher = eng::EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed, so the watcher notes where each tap falls and
    // the button still receives it.
    watcher->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        tapsSeen.push_back(std::to_string(int(t->getLocation().x)));
        return false;
    };
    dispatcher()->addEventListenerWithFixedPriority(watcher, -1);
    key(KeyCode::ENTER);
    EXPECT_EQ(pressed_, (std::vector<std::string>{"A"})) << "hidden focus: the starting button";
    // Enter has already made A the current stop, so this Tab goes on to B; the next three presses
    // all tap B, at x 900.
    key(KeyCode::TAB);
    key(KeyCode::SPACE);
    pad(ControllerButton::A);
    pad(ControllerButton::START);
    EXPECT_EQ(pressed_, (std::vector<std::string>{"A", "B", "B", "B"}));
    EXPECT_EQ(tapsSeen, (std::vector<std::string>{"300", "900", "900", "900"}))
        << "a press is a tap at the button's centre, the path a finger takes";
}

TEST_F(FocusTest, APreferredButtonIsWhereTheFocusStarts) {
    // C is last in reading order, so only the preference can make it the starting button in place
    // of A.
    c_->setFocusPreferred(true);
    key(KeyCode::ENTER);
    EXPECT_EQ(pressed_, (std::vector<std::string>{"C"}));
}

struct HiddenCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the fixture's
    // menu and B are passed in instead.
    void (*hide)(eng::Menu* menu, eng::MenuItem* b);
    const char* tabOrder;  // three presses of Tab
};

class NotTappable : public FocusTest, public testing::WithParamInterface<HiddenCase> {};

TEST_P(NotTappable, IsSkipped) {
    // The button is put out of reach before any key is used, so the first Tab still starts at A;
    // "ACA" is then A, C and the wrap back to A.
    GetParam().hide(menu_, b_);
    td_.step();
    EXPECT_EQ(pressesLandOn(3), GetParam().tabOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotTappable,
    testing::Values(
        HiddenCase{"Disabled", [](eng::Menu*, eng::MenuItem* b) { b->setEnabled(false); }, "ACA"},
        HiddenCase{"Hidden", [](eng::Menu*, eng::MenuItem* b) { b->setVisible(false); }, "ACA"},
        HiddenCase{"OffScreen", [](eng::Menu*, eng::MenuItem* b) { b->setPosition(3000, 1500); },
                   "ACA"},
        HiddenCase{"Removed", [](eng::Menu*, eng::MenuItem* b) { b->removeFromParent(); }, "ACA"},
        HiddenCase{"DisabledMenu", [](eng::Menu* menu, eng::MenuItem*) { menu->setEnabled(false); },
                   "nonenonenone"}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture drawn over B (200 x 100 around (900, 1500)): what hides all of
// it takes it out of reach, what leaves any of it in sight does not.
struct ShadeCase {
    const char* name;
    // The lambdas must return exactly eng::Node*, since one returning eng::Sprite* does not
    // convert to this pointer type; hence the casts in the table. Each call builds a fresh
    // picture.
    eng::Node* (*cover)();  // placed over B's centre unless it says otherwise
    // 1 puts the picture over the menu, -1 beneath it.
    int z;                  // beside the menu
    const char* tabOrder;   // three presses of Tab
};

// A w x h picture, opaque but for a w/2 x h/2 hole of alpha `hole` in its middle.
eng::Sprite* overlay(int w, int h, uint8_t hole = 255) {
    // Starts as solid white; the loop then changes only the alpha byte of the middle pixels. With
    // the default of 255 it changes nothing. For 400 x 200 and a hole of 0, columns 100 to 299 and
    // rows 50 to 149 become see-through: 200 x 100, just the size of B.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
    for (int y = h / 4; y < h * 3 / 4; ++y) {
        for (int x = w / 4; x < w * 3 / 4; ++x)
            rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3] = hole;
    }
    auto* sprite = eng::Sprite::createWithTexture(
        eng::Texture::createWithImage(eng::Image(w, h, std::move(rgba))));
    sprite->setPosition(900, 1500);
    return sprite;
}

class CoveredButton : public FocusTest, public testing::WithParamInterface<ShadeCase> {};

TEST_P(CoveredButton, IsAStopOnlyWhileSomeOfItShows) {
    // The cover is added next to the menu and not inside it, so its z against the menu decides
    // which is drawn on top.
    td_.scene()->addChild(GetParam().cover(), GetParam().z);
    td_.step();
    EXPECT_EQ(pressesLandOn(3), GetParam().tabOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CoveredButton,
    testing::Values(
        ShadeCase{"UnderAnOpaquePicture", [] { return static_cast<eng::Node*>(overlay(240, 140)); },
                  1, "ACA"},
        ShadeCase{"UnderAColourLayer",
                  [] {
                      eng::Node* layer = eng::LayerColor::create({20, 20, 20, 255}, 400, 300);
                      // The position is the layer's lower left corner: it spans 700..1100 by
                      // 1400..1700 and so holds all of B (800..1000 by 1450..1550).
                      layer->setPosition(700, 1400);
                      return layer;
                  },
                  1, "ACA"},
        ShadeCase{"UnderAPictureTurnedAndScaled",
                  [] {
                      eng::Sprite* sprite = overlay(40, 40);
                      // 40 pixels become 320, so the picture reaches 160 from its centre along its
                      // own axes. Seen along those axes, turned by 30 degrees, B's corners lie at
                      // most about 112 and 93 out, so all of B is hidden.
                      sprite->setScale(8.0f);
                      sprite->setRotation(30.0f);
                      return static_cast<eng::Node*>(sprite);
                  },
                  1, "ACA"},
        ShadeCase{"HalfCovered",
                  [] {
                      eng::Sprite* sprite = overlay(120, 140);
                      // The picture spans x 780..900 and B spans 800..1000, so B's right half
                      // stays in sight.
                      sprite->setPosition(840, 1500);  // the left half and a little more
                      return static_cast<eng::Node*>(sprite);
                  },
                  1, "ABC"},
        ShadeCase{"SeenThroughAHole", [] { return static_cast<eng::Node*>(overlay(400, 200, 0)); },
                  1, "ABC"},
        ShadeCase{"UnderAPictureNotQuiteOpaque",
                  [] {
                      eng::Sprite* sprite = overlay(240, 140);
                      // Even 250 of 255 lets a little of B through, so the picture does not count
                      // as hiding it.
                      sprite->setOpacity(250);
                      return static_cast<eng::Node*>(sprite);
                  },
                  1, "ABC"},
        ShadeCase{"OverThePictureItIsDrawnOn",
                  [] { return static_cast<eng::Node*>(overlay(240, 140)); }, -1, "ABC"},
        ShadeCase{"UnderAPictureClippedAway",
                  [] {
                      // The clip ends at y 1000 and B begins at 1450, so nothing of the picture is
                      // drawn over the button.
                      eng::Node* clip = eng::ClippingRectangleNode::create({0, 0, 1242, 1000});
                      clip->addChild(overlay(240, 140));
                      return clip;
                  },
                  1, "ABC"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FocusTest, AToggleIsOneButtonNotItsStates) {
    auto* on = eng::MenuItem::create();
    auto* off = eng::MenuItem::create();
    auto* toggle = eng::MenuItemToggle::createWithCallback(nullptr, on, off);
    toggle->setName("T");
    toggle->setContentSize({200, 100});
    // Below C, so the toggle comes last in reading order and the fifth Tab wraps to A. If its two
    // states were stops as well, the order would show extra entries.
    toggle->setPosition(600, 300);
    menu_->addChild(toggle);
    td_.step();
    EXPECT_EQ(pressesLandOn(5), "ABCTA");
}

TEST_F(FocusTest, AModalScreenKeepsTheFocusAndShowsItAtOnceWhenKeysAreInUse) {
    // Puts the keys in use before the popup opens; without this the popup would come up with no
    // focus showing.
    key(KeyCode::TAB);
    eng::MenuItem* yes = button("Yes", {400, 1100});
    eng::MenuItem* no = button("No", {800, 1100});
    no->setFocusPreferred(true);
    eng::Node* screen = modalScreen({yes, no});
    EXPECT_EQ(focused(), "No") << "on the popup's preferred button, without a key";
    key(KeyCode::LEFT_ARROW);
    EXPECT_EQ(focused(), "Yes");
    // A and B both lie higher up than Yes, so the arrow would have somewhere to go if the modal
    // screen did not hold the focus.
    key(KeyCode::UP_ARROW);
    EXPECT_EQ(focused(), "Yes") << "the buttons behind the popup are out of reach";
    key(KeyCode::ENTER);
    EXPECT_EQ(pressed_, (std::vector<std::string>{"Yes"}));

    screen->removeFromParent();
    td_.step();
    EXPECT_EQ(focused(), "none") << "back on the scene the focus waits to be asked for";
}

TEST_F(FocusTest, APreferredButtonEnabledLateTakesTheFocusUntilThePlayerMovesIt) {
    key(KeyCode::TAB);
    eng::MenuItem* back = button("Back", {400, 1100});
    eng::MenuItem* okay = button("Okay", {800, 1100});
    okay->setFocusPreferred(true);
    // While the preferred button cannot be pressed, the focus falls back to the first in reading
    // order, Back.
    okay->setEnabled(false);  // waits for the device
    modalScreen({back, okay});
    EXPECT_EQ(focused(), "Back");
    okay->setEnabled(true);
    td_.step();
    EXPECT_EQ(focused(), "Okay") << "the guide's main button, once it can be pressed";
    key(KeyCode::LEFT_ARROW);
    // Replays the late enabling, with a frame for each change. The difference from the first time
    // is that the player has moved the focus since, and that must outweigh the preference.
    okay->setEnabled(false);
    td_.step();
    okay->setEnabled(true);
    td_.step();
    EXPECT_EQ(focused(), "Back") << "the player's own choice stays";
}

TEST_F(FocusTest, ThePopupThatFollowsOnTheSameModalScreenGetsTheRingWhenItComesUp) {
    key(KeyCode::TAB);
    eng::MenuItem* gotIt = button("GotIt", {400, 1100});
    eng::MenuItem* back = button("Back", {800, 1100});
    eng::Node* screen = modalScreen({gotIt, back});
    key(KeyCode::RIGHT_ARROW);
    ASSERT_EQ(focused(), "Back");
    // The parent is the menu built by modalScreen. Its screen and modal listener stay, so A, B and
    // C remain out of reach and the focus has nowhere to go.
    back->getParent()->removeFromParent();  // answered: the popup goes, the dimming stays
    td_.step();
    EXPECT_EQ(focused(), "none") << "nothing to focus while the next popup waits";
    eng::MenuItem* agree = button("Agree", {800, 1100});
    eng::Menu* next = eng::Menu::create(button("Disagree", {400, 1100}), agree);
    next->setPosition(0, 0);
    // Disagree comes first in reading order, so the preference is what brings the ring to Agree.
    agree->setFocusPreferred(true);
    screen->addChild(next);
    td_.step();
    EXPECT_EQ(focused(), "Agree") << "the ring comes back with the popup, on its main button";
}

TEST_F(FocusTest, AButtonOnItsWayIsSkippedUntilItStops) {
    b_->runAction(eng::MoveBy::create(1.0f, {100, 0}));  // the horse's reward box, say
    // The move is under way before the first Tab and lasts through all three presses, each of
    // which takes one more frame.
    td_.step(2);
    EXPECT_EQ(pressesLandOn(3), "ACA") << "the ring landed on a moving button";
    td_.step(60);
    key(KeyCode::TAB);  // from A
    EXPECT_EQ(focused(), "B") << "once still it is a stop again";
}

TEST_F(FocusTest, TheRingRidesAlongWithAMovingButton) {
    // The focus is already on A when the move starts, so it stays there; a moving button is passed
    // over only as a new stop.
    key(KeyCode::TAB);
    a_->runAction(eng::MoveBy::create(1.0f, {300, 0}));
    td_.step(30);
    testsupport::RecordingRenderer renderer;
    // The ring is measured after the scene is drawn, halfway through the move, so the check is on
    // where it sits in the frame the player sees. The move is horizontal, so comparing the middle
    // x is enough.
    td_.director()->drawScene(renderer);
    const eng::Rect ring = static_cast<eng::DrawNode*>(td_.director()->getOverlay()->getChildByName(
                                                           eng::FocusNavigator::kRingName))
                               ->getShapesBounds();
    const eng::Rect drawn = eng::FocusNavigator::worldRect(*a_);
    EXPECT_FLOAT_EQ(ring.midX(), drawn.midX()) << "the ring lagged behind the button it surrounds";
}

TEST_F(FocusTest, AModalScreenOpenedWithTheMouseShowsNoFocus) {
    // A tap in the corner, clear of the buttons, makes touch the last input used before the popup
    // opens.
    td_.tap(5, 5);
    modalScreen({button("Yes", {400, 1100})});
    EXPECT_EQ(focused(), "none");
}

TEST_F(FocusTest, ATouchHidesTheRingAndTheRingSurroundsTheButton) {
    key(KeyCode::TAB);
    eng::Node* ring = td_.director()->getOverlay()->getChildByName(eng::FocusNavigator::kRingName);
    ASSERT_NE(ring, nullptr);
    ASSERT_TRUE(ring->isVisible());
    const eng::Rect bounds = static_cast<eng::DrawNode*>(ring)->getShapesBounds();
    // These are A's lower left and upper right corners, so the ring's bounds hold the whole
    // button; C's centre must lie outside them.
    EXPECT_TRUE(bounds.containsPoint({200, 1450}) && bounds.containsPoint({400, 1550}))
        << "around A (200..400, 1450..1550)";
    EXPECT_FALSE(bounds.containsPoint({600, 800}));
    // The ring node is hidden and not removed, so the pointer found above is still good for the
    // check after the tap.
    td_.tap(5, 5);
    td_.step();
    EXPECT_EQ(focused(), "none");
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(FocusTest, KeysTheGameStopsNeverMoveTheFocus) {
    auto* steering = eng::EventListenerKeyboard::create();
    // The navigator must act only on keys the game's listeners let through: a stopped arrow shows
    // no focus and a stopped Enter presses nothing.
    steering->onKeyPressed = [](KeyCode, eng::Event* e) { e->stopPropagation(); };
    dispatcher()->addEventListenerWithSceneGraphPriority(steering, menu_);
    key(KeyCode::RIGHT_ARROW);
    key(KeyCode::ENTER);
    EXPECT_EQ(focused(), "none");
    EXPECT_TRUE(pressed_.empty());
}

TEST_F(FocusTest, TheControllersBIsTheBackKeyAndAPressWithNothingToFocusTapsTheMiddle) {
    std::vector<std::string> heard;
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode k, eng::Event*) {
        if (k == KeyCode::BACK) heard.push_back("back");
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, menu_);
    pad(ControllerButton::B);
    EXPECT_EQ(heard, (std::vector<std::string>{"back"}));

    // With no button left, the press has no centre to tap and falls back to the middle of the 1242
    // x 2208 screen, (621, 1104).
    menu_->removeFromParent();
    auto* anywhere = eng::EventListenerTouchOneByOne::create();
    anywhere->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        heard.push_back(std::to_string(int(t->getLocation().x)) + "," +
                        std::to_string(int(t->getLocation().y)));
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(anywhere, td_.scene());
    pad(ControllerButton::A);
    EXPECT_EQ(heard, (std::vector<std::string>{"back", "621,1104"}));
}

TEST_F(FocusTest, AButtonScrolledOutOfSightIsScrolledIntoItAndPressed) {
    menu_->removeFromParent();
    auto* scroller = eng::ScrollView::create({1242, 1000});
    // The view covers y 500..1500 on the screen. At the top it shows content from 2000 to 3000, so
    // Top appears at 1300, while Middle's lower edge is at 250 and the list must rise by at least
    // 250 to show it whole.
    scroller->setPosition(0, 500);
    scroller->setInnerContainerSize({1242, 3000});
    auto* list = eng::Menu::create(button("Top", {621, 2800}), button("Middle", {621, 1800}),
                                   button("Bottom", {621, 800}));
    list->setPosition(0, 0);
    scroller->addChild(list);
    scroller->jumpToTop();
    td_.scene()->addChild(scroller);
    td_.step();
    key(KeyCode::DOWN_ARROW);
    ASSERT_EQ(focused(), "Middle") << "out of sight below, still in reach";
    const eng::Rect shown = eng::FocusNavigator::worldRect(*focus_.getFocused());
    EXPECT_GE(shown.minY(), 500.0f) << "scrolled up into the view";
    EXPECT_LE(shown.maxY(), 1500.0f);
    key(KeyCode::DOWN_ARROW);
    // Pressing is a tap at the button's centre, so Bottom can be pressed only if the move just
    // before has scrolled it into view.
    key(KeyCode::ENTER);
    EXPECT_EQ(pressed_, (std::vector<std::string>{"Bottom"}));
}

}  // namespace
