// Touch and key dispatch: front-most node first, claiming on began,
// swallowing, several touches by id, listeners that go with their nodes,
// and changes to the tree or the listeners while an event is delivered.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerController.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestDirector.h"

using eng::EventListenerTouchOneByOne;
using eng::Vec2;
using testsupport::TestDirector;

namespace {

// Sends touches, keys and controller buttons through a director's dispatcher and compares the
// order in which listeners log them. Tests build named nodes, attach listeners that write to one
// shared log, drive the input and check the log. A listener's answer to began decides whether it
// gets the rest of that touch, and its node's place in the tree decides when its turn comes.
// Removed nodes may live on until a step drains the pool, so tests about destruction step before
// they count listeners.
class TouchTest : public ::testing::Test {
protected:
    // A node with a listener that logs "<name>:<phase>" and claims when told.
    EventListenerTouchOneByOne* listen(eng::Node* node, bool claims, bool swallows = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        // Swallowing takes effect when the listener also claims the touch; setting it on a
        // listener that refuses changes nothing for those behind.
        listener->setSwallowTouches(swallows);
        // The callbacks capture a copy of the name, so logging does not reach back into the node.
        // It is read here once, so the name must be set before this call.
        std::string name = node->getName();
        listener->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
            log.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](eng::Touch* t, eng::Event*) {
            // Moved and ended carry the touch id so that tests with several fingers can tell them
            // apart; began and cancelled do not.
            log.push_back(name + ":moved" + std::to_string(t->getId()));
        };
        listener->onTouchEnded = [this, name](eng::Touch* t, eng::Event*) {
            log.push_back(name + ":ended" + std::to_string(t->getId()));
        };
        listener->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) {
            log.push_back(name + ":cancelled");
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        // Returned so that a test can replace a callback or change a setting after the listener is
        // registered.
        return listener;
    }
    // Names the node before returning it, because listen() reads the name when it is called.
    eng::Node* add(eng::Node* parent, const std::string& name, int z = 0) {
        auto* node = eng::Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }

    std::vector<std::string> log;  // outlives td: its reset cancels open touches
    TestDirector td;
};

TEST_F(TouchTest, FrontMostNodeHearsFirst) {
    eng::Node* back = add(td.scene(), "back", 0);
    eng::Node* front = add(td.scene(), "front", 5);
    eng::Node* underBack = add(back, "underBack", -1);  // drawn before its parent
    eng::Node* onBack = add(back, "onBack", 0);
    eng::Node* sameZLater = add(td.scene(), "sameZLater", 0);  // after "back", same z
    // The order of registration differs from the order expected below, so the result has to come
    // from the tree. Nobody claims or swallows, which lets the touch pass through all five.
    for (eng::Node* n : {back, front, underBack, onBack, sameZLater}) listen(n, false);

    td.touchDown(0, 10, 10);
    // This is the drawing order reversed: underBack, back, onBack, sameZLater and front are drawn
    // in that order, and the last one drawn hears first.
    EXPECT_EQ(log, (std::vector<std::string>{"front:began", "sameZLater:began", "onBack:began",
                                             "back:began", "underBack:began"}));
}

TEST_F(TouchTest, ClaimerAloneGetsMovesAndEnd) {
    listen(add(td.scene(), "low"), false);
    listen(add(td.scene(), "high", 1), true);
    td.touchDown(0, 1, 1);
    td.touchMove(0, 2, 2);
    td.touchUp(0, 3, 3);
    // The high node claims without swallowing, so the low one still hears began. It refuses, and
    // so gets neither the move nor the end.
    EXPECT_EQ(log,
              (std::vector<std::string>{"high:began", "low:began", "high:moved0", "high:ended0"}));
}

TEST_F(TouchTest, TouchCarriesItsLocations) {
    auto* listener = listen(add(td.scene(), "n"), true);
    Vec2 start, previous, location;
    // Replaces the logging callback that listen() installed. It runs for both moves, and the
    // values of the second remain.
    listener->onTouchMoved = [&](eng::Touch* t, eng::Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
    };
    td.touchDown(0, 10, 20);
    td.touchMove(0, 30, 40);
    td.touchMove(0, 50, 60);
    // The start stays at the first contact, while the previous location follows one event behind
    // the current one.
    EXPECT_EQ(start, Vec2(10, 20));
    EXPECT_EQ(previous, Vec2(30, 40));
    EXPECT_EQ(location, Vec2(50, 60));
}

// One row of the truth table: the lower listener misses began when the upper one both claims and
// swallows, and hears it in the other three combinations.
struct SwallowCase {
    std::string name;
    bool upperClaims;
    bool upperSwallows;
    bool lowerSeesBegan;
};

// Joins the touch fixture with the parameter interface, so the test has the log and the director
// as well as GetParam().
class SwallowTest : public TouchTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTest, LowerListenerSeesTheBeganOnlyWhenNotSwallowed) {
    const SwallowCase& c = GetParam();
    listen(add(td.scene(), "lower"), true);
    listen(add(td.scene(), "upper", 1), c.upperClaims, c.upperSwallows);
    td.touchDown(0, 5, 5);
    bool lowerSaw = std::find(log.begin(), log.end(), "lower:began") != log.end();
    EXPECT_EQ(lowerSaw, c.lowerSeesBegan);
    // Cleared so that the search below looks at nothing but what the touch's end adds.
    log.clear();
    td.touchUp(0, 5, 5);
    bool lowerEnded = std::find(log.begin(), log.end(), "lower:ended0") != log.end();
    // The lower listener claims whatever it hears, so it gets the end exactly when it heard began.
    EXPECT_EQ(lowerEnded, c.lowerSeesBegan) << "the lower listener claimed when it saw it";
}

INSTANTIATE_TEST_SUITE_P(
    Touch, SwallowTest,
    ::testing::Values(SwallowCase{"ClaimedAndSwallowed", true, true, false},
                      SwallowCase{"ClaimedNotSwallowed", true, false, true},
                      SwallowCase{"SwallowingButNotClaimed", false, true, true},
                      SwallowCase{"NeitherClaimedNorSwallowed", false, false, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(TouchTest, SeveralTouchesGoToTheirOwnClaimers) {
    eng::Node* left = add(td.scene(), "left");
    eng::Node* right = add(td.scene(), "right", 1);
    listen(left, true);
    auto* rightListener = listen(right, true, true);
    // The right node only claims touches on the right half.
    rightListener->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        // Logged before the position is checked, so a refused touch leaves a line too; the clear
        // below removes it.
        log.push_back("right:began");
        return t->getLocation().x > 621;
    };
    // Touch 1 at x = 100 is refused on the right and goes on to the left node. Touch 2 at x = 1000
    // is past 621, so the right node claims and swallows it and the left one does not hear it.
    td.touchDown(1, 100, 100);
    td.touchDown(2, 1000, 100);
    log.clear();
    td.touchMove(2, 1001, 100);
    td.touchMove(1, 101, 100);
    td.touchUp(1, 101, 100);
    td.touchUp(2, 1001, 100);
    // The moves and ends come in an order different from the touches' start, which shows that
    // claims are kept by touch id.
    EXPECT_EQ(log, (std::vector<std::string>{"right:moved2", "left:moved1", "left:ended1",
                                             "right:ended2"}));
    EXPECT_EQ(td.director()->getEventDispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(TouchTest, InactiveNodesHearNothingButDirectorPauseDoesNotStopInput) {
    eng::Node* node = add(td.scene(), "n");
    listen(node, true);
    node->pause();
    td.tap(1, 1);
    EXPECT_TRUE(log.empty()) << "paused node";
    node->resume();

    td.director()->pause();
    td.tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:ended0"})) << "director paused";
    td.director()->resume();

    log.clear();
    // Holds the node while it is out of the tree, where its parent no longer keeps it alive.
    eng::RefPtr<eng::Node> keep(node);
    // Removing without cleanup keeps the listener registered but silent, so adding the node again
    // is enough to bring it back.
    node->removeFromParentAndCleanup(false);
    td.tap(1, 1);
    EXPECT_TRUE(log.empty()) << "not in the running scene";
    td.scene()->addChild(node);
    td.tap(1, 1);
    EXPECT_EQ(log.size(), 2u) << "back in the scene, its listener is back";
}

TEST_F(TouchTest, ListenerGoesWithItsNode) {
    eng::Node* node = add(td.scene(), "n");
    listen(node, true);
    eng::EventDispatcher* dispatcher = td.director()->getEventDispatcher();
    EXPECT_EQ(dispatcher->getListenerCount(), 1u);
    node->removeFromParent();
    td.step(1);  // drains the pool: the node is destroyed
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
    td.tap(1, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, RemovingNodesAndListenersDuringDispatchIsSafe) {
    eng::Node* lower = add(td.scene(), "lower");
    eng::Node* upper = add(td.scene(), "upper", 1);
    listen(lower, true);
    auto* upperListener = listen(upper, false);
    // Began reaches this listener first. It changes the tree and the listener list while the
    // dispatcher is still going through them, and even drops the listener whose callback is
    // running.
    upperListener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        log.push_back("upper:began");
        lower->removeFromParent();  // destroys the lower node and its listener
        td.director()->getEventDispatcher()->removeEventListener(upperListener);
        upper->removeFromParent();  // and itself
        return false;
    };
    td.touchDown(0, 1, 1);
    td.touchUp(0, 1, 1);
    // The lower node would have been next for this same began and would have claimed it, but it
    // has left the tree by then.
    EXPECT_EQ(log, std::vector<std::string>{"upper:began"});
    EXPECT_EQ(td.scene()->getChildrenCount(), 0u);
    td.step(1);  // the removed nodes were only held by the pool until now
    EXPECT_EQ(td.director()->getEventDispatcher()->getListenerCount(), 0u);
}

TEST_F(TouchTest, ClaimerRemovedMidTouchGetsNoMoreEvents) {
    eng::Node* node = add(td.scene(), "n");
    listen(node, true);
    td.touchDown(0, 1, 1);
    node->removeFromParent();
    // The step destroys the node between began and the move, so the dispatcher has to cope with a
    // claimer that is gone. The log shows that no cancel is sent either.
    td.step(1);
    td.touchMove(0, 2, 2);
    td.touchUp(0, 2, 2);
    EXPECT_EQ(log, std::vector<std::string>{"n:began"});
}

TEST_F(TouchTest, SceneSwitchCancelsTouchesInProgress) {
    listen(add(td.scene(), "n"), true);
    td.touchDown(0, 1, 1);
    td.runScene(eng::Scene::create());
    // The claimer hears the cancel although its scene is being replaced, which gives it a chance
    // to undo what began had started.
    EXPECT_EQ(log, (std::vector<std::string>{"n:began", "n:cancelled"}));
}

TEST(KeyboardTest, BackKeyIsCodeSixAndReachesLiveListeners) {
    EXPECT_EQ(static_cast<int>(eng::KeyCode::BACK), 6);
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    std::vector<std::string> log;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](eng::KeyCode key, eng::Event*) {
        log.push_back("down" + std::to_string(static_cast<int>(key)));
    };
    listener->onKeyReleased = [&](eng::KeyCode key, eng::Event*) {
        log.push_back("up" + std::to_string(static_cast<int>(key)));
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    td.pressKey(eng::KeyCode::BACK);
    // One pressKey() delivers both the press and the release.
    EXPECT_EQ(log, (std::vector<std::string>{"down6", "up6"}));
    node->removeFromParent();
    td.step(1);
    td.pressKey(eng::KeyCode::BACK);
    EXPECT_EQ(log.size(), 2u) << "the listener went with its node";
}

TEST(KeyboardTest, FrontListenerCanStopPropagation) {
    TestDirector td;
    std::string log;
    for (int z : {0, 1}) {
        auto* node = eng::Node::create();
        td.scene()->addChild(node, z);
        auto* listener = eng::EventListenerKeyboard::create();
        // The z value is captured by copy because the loop variable changes, while the log is
        // shared by reference.
        listener->onKeyPressed = [&log, z](eng::KeyCode, eng::Event* e) {
            log += std::to_string(z);
            if (z == 1) e->stopPropagation();
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    td.pressKey(eng::KeyCode::SPACE);
    // The node with z = 1 is in front and hears first. Without the stop, the log would read "10".
    EXPECT_EQ(log, "1");
}

TEST_F(TouchTest, TheOverlayHearsFirstAndAlsoDuringAFade) {
    // Even a z of 100 does not lift a node above the overlay: z orders nodes within the scene, and
    // the overlay is heard before it.
    listen(add(td.scene(), "scene", 100), true, true);
    listen(add(td.director()->getOverlay(), "overlay"), false);
    td.tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"overlay:began", "scene:began", "scene:ended0"}));

    log.clear();
    td.director()->replaceScene(eng::TransitionFade::create(1.0f, eng::Scene::create()));
    // The first step switches to the fade and the second is inside it, far from the end of its 60
    // frames.
    td.step(2);
    td.tap(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"overlay:began"}))
        << "a fade holds the scenes' input back, not the overlay's";
}

// Who hears a key and a controller button while a modal screen is up.
class ModalTest : public TouchTest {
protected:
    // Gives the node a key listener and a controller listener that log its name, the second with
    // ":pad" added, so that one list shows who heard which.
    void hear(eng::Node* node) {
        const std::string name = node->getName();
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this, name](eng::KeyCode, eng::Event*) { log.push_back(name); };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
        auto* pad = eng::EventListenerController::create();
        pad->onButtonPressed = [this, name](eng::ControllerButton, eng::Event*) {
            log.push_back(name + ":pad");
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(pad, node);
    }
    // Sends one key and then one button press straight to the dispatcher, without running a frame.
    // The log is cleared first, so each result stands alone, with the key lines ahead of the pad
    // lines.
    std::vector<std::string> pressed() {
        log.clear();
        td.director()->getEventDispatcher()->dispatchKeyPressed(eng::KeyCode::KEY_1);
        td.director()->getEventDispatcher()->dispatchControllerButton(eng::ControllerButton::A,
                                                                      true);
        return log;
    }
};

TEST_F(ModalTest, KeysAndButtonsStopWhereTouchesStop) {
    eng::Node* behind = add(td.scene(), "behind");
    eng::Node* screen = add(td.scene(), "screen", 5);
    eng::Node* underScreen = add(screen, "under", -1);  // drawn before the screen, but its own
    eng::Node* front = add(td.scene(), "front", 9);
    for (eng::Node* node : {behind, screen, underScreen, front}) hear(node);
    auto* dispatcher = td.director()->getEventDispatcher();
    EXPECT_EQ(pressed(),
              (std::vector<std::string>{"front", "screen", "under", "behind", "front:pad",
                                        "screen:pad", "under:pad", "behind:pad"}));
    EXPECT_EQ(dispatcher->getModalNode(), nullptr);

    // Modality is set on a touch listener, yet it also bounds the separate key and controller
    // listeners: what lies behind its node goes quiet.
    EventListenerTouchOneByOne* modal = listen(screen, true, true);
    modal->setModal(true);
    EXPECT_EQ(pressed(), (std::vector<std::string>{"front", "screen", "under", "front:pad",
                                                   "screen:pad", "under:pad"}));
    EXPECT_EQ(dispatcher->getModalNode(), screen);
    EXPECT_TRUE(dispatcher->isBehindModal(behind));
    // Being behind is not a matter of drawing order alone. The node under the screen is drawn
    // before it but belongs to its subtree, so it still hears.
    EXPECT_FALSE(dispatcher->isBehindModal(underScreen));
    EXPECT_FALSE(dispatcher->isBehindModal(front));

    // No step follows, so the modal hold ends when the screen leaves the tree and does not wait
    // for the pool to destroy it. The child goes along with it, and the node behind hears again.
    screen->removeFromParent();
    EXPECT_EQ(pressed(), (std::vector<std::string>{"front", "behind", "front:pad", "behind:pad"}))
        << "the modal screen's listeners went with it";
}

}  // namespace
