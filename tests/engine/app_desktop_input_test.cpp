// The window's events as the game sees them: the mouse is finger 0 in design
// coordinates, letterbox bars and SDL's finger events are ignored, Escape and
// Backspace are the back key, F11 and Alt+Enter toggle fullscreen, losing the
// focus is not going to the background (minimising is), and game controllers
// (a virtual one through SDL) come and go with their buttons and stick.

#include <SDL_events.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/DesktopInput.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerController.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerMouse.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestDirector.h"
#include "tests/support/controller/VirtualController.h"

namespace {

using eng::KeyCode;
using eng::Vec2;

// Feeds SDL events to one DesktopInput and compares what comes out with an expected list of text
// lines. The fixture hangs touch, key and controller listeners on a node of a test scene and hands
// DesktopInput a set of callbacks for quit, focus and the like. Listeners and callbacks write into
// the same log, so a test checks the order between them as well as their content. An event goes
// from send() into DesktopInput::handle() and comes back through a listener or a callback.
// Comparing the whole log also proves that nothing extra arrived.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The held-button state of the event is not filled in, so whether a move belongs to a finger must
// come from the presses DesktopInput saw before it.
SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// No scancode is filled in, so the key is known by its symbol alone. Tests that need Shift or Alt
// set keysym.mod on the result.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// Records what reaches a touch and a keyboard listener in the running scene,
// and the lifecycle calls, as one readable log.
class DesktopInputTest : public ::testing::Test {
protected:
    // Everything is attached to one node that is already in the running scene, and one frame is
    // stepped before a test sends its first event. Key and button codes are logged as plain
    // integers, so an expected line is built from the same int cast.
    void SetUp() override {
        auto* node = eng::Node::create();
        td_.scene()->addChild(node);
        auto* touches = eng::EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            log("began", t);
            return true;
        };
        touches->onTouchMoved = [this](eng::Touch* t, eng::Event*) { log("moved", t); };
        touches->onTouchEnded = [this](eng::Touch* t, eng::Event*) { log("ended", t); };
        // Logs no finger id or position, unlike the other three touch callbacks, so the expected
        // line is the bare word.
        touches->onTouchCancelled = [this](eng::Touch*, eng::Event*) {
            log_.push_back("cancelled");
        };
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, eng::Event*) {
            log_.push_back("press " + std::to_string(int(k)));
        };
        keys->onKeyReleased = [this](KeyCode k, eng::Event*) {
            log_.push_back("release " + std::to_string(int(k)));
        };
        auto* pad = eng::EventListenerController::create();
        pad->onButtonPressed = [this](eng::ControllerButton b, eng::Event*) {
            log_.push_back("pad press " + std::to_string(int(b)));
        };
        pad->onButtonReleased = [this](eng::ControllerButton b, eng::Event*) {
            log_.push_back("pad release " + std::to_string(int(b)));
        };
        // Tenths, cut toward zero: a stick pushed fully up, (0, 1), is logged as "stick 0,10", and
        // a centred one as "stick 0,0".
        pad->onStickMoved = [this](Vec2 d, eng::Event*) {
            log_.push_back("stick " + std::to_string(int(d.x * 10)) + "," +
                           std::to_string(int(d.y * 10)));
        };
        auto* dispatcher = td_.director()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touches, node);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, node);
        dispatcher->addEventListenerWithSceneGraphPriority(pad, node);
        td_.step();
    }

    // The casts drop the fraction instead of rounding, so a design y of 207.5 appears as 207.
    // Expected values in the tests must be cut the same way.
    void log(const char* what, eng::Touch* t) {
        Vec2 p = t->getLocation();
        log_.push_back(std::string(what) + " " + std::to_string(t->getId()) + " " +
                       std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }

    void send(const SDL_Event& e) { input_.handle(e); }

    testsupport::TestDirector td_;
    std::vector<std::string> log_;
    // Declared last, so it is built after the director and the log and destroyed before them; a
    // callback that fires while it is being torn down still finds log_ alive. The callbacks are
    // designated initialisers, which must stay in the order in which the struct declares its
    // fields.
    eng::DesktopInput input_{eng::Size(1242, 2208),
                             {.quit = [this] { log_.push_back("quit"); },
                              .enterBackground = [this] { log_.push_back("background"); },
                              .enterForeground = [this] { log_.push_back("foreground"); },
                              .resized = [this] { log_.push_back("resized"); },
                              .focusLost = [this] { log_.push_back("focus lost"); },
                              .focusGained = [this] { log_.push_back("focus gained"); },
                              .toggleFullscreen = [this] { log_.push_back("fullscreen"); }}};
};

using Log = std::vector<std::string>;

TEST_F(DesktopInputTest, TheLeftButtonIsFingerZeroInDesignCoordinates) {
    send(button(SDL_MOUSEBUTTONDOWN, 100, 2000));
    send(motion(300, 1000));
    // x 1500 is past the 1242 wide picture. A finger that began inside still gets its end, with
    // the position passed on unclamped, so a drag off the edge cannot leave a touch hanging.
    send(button(SDL_MOUSEBUTTONUP, 1500, 1000));  // lifted beyond the picture
    EXPECT_EQ(log_, (Log{"began 0 100,207", "moved 0 300,1207", "ended 0 1500,1207"}))
        << "y flips: logical y 2000 of 2208 is design y 207.5";
}

TEST_F(DesktopInputTest, IgnoresLetterboxBarsOtherButtonsAndFingerEvents) {
    send(button(SDL_MOUSEBUTTONDOWN, -174, 1000));  // the left bar
    // The press in the bar began no touch, so this move and the release after it have no finger to
    // act on, although both lie inside the picture.
    send(motion(10, 1000));
    send(button(SDL_MOUSEBUTTONUP, 10, 1000));
    // Rows run from 0 to 2207, so 2208 is the first one outside; this pins the edge exactly.
    send(button(SDL_MOUSEBUTTONDOWN, 600, 2208));  // just below the picture
    send(button(SDL_MOUSEBUTTONUP, 600, 2208));
    send(button(SDL_MOUSEBUTTONDOWN, 600, 600, SDL_BUTTON_RIGHT));
    send(button(SDL_MOUSEBUTTONUP, 600, 600, SDL_BUTTON_RIGHT));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    send(finger);
    finger.type = SDL_FINGERUP;
    send(finger);
    // The streamed front() is evaluated only when the check fails, and then the log has an entry,
    // so the empty log of a passing run is never read.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

// Eight events give six lines: the repeated Escape adds no second press, and F5 adds nothing.
// Escape and Backspace both log code 6. The keys after the first Escape are never released here,
// so no release lines follow them.
TEST_F(DesktopInputTest, MapsKeysAndTreatsEscapeAndBackspaceAsBack) {
    send(key(SDL_KEYDOWN, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_ESCAPE, /*repeat=*/true));
    send(key(SDL_KEYUP, SDLK_ESCAPE));
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    send(key(SDL_KEYDOWN, SDLK_a));
    send(key(SDL_KEYDOWN, SDLK_2));
    send(key(SDL_KEYDOWN, SDLK_LEFT));
    send(key(SDL_KEYDOWN, SDLK_F5));  // no code for it
    EXPECT_EQ(log_,
              (Log{"press 6", "release 6", "press 6", "press " + std::to_string(int(KeyCode::A)),
                   "press " + std::to_string(int(KeyCode::KEY_2)),
                   "press " + std::to_string(int(KeyCode::LEFT_ARROW))}));
}

// The modifier decides between two codes for the same symbol: Tab with left Shift held gives
// BACK_TAB, and Tab alone gives TAB.
TEST_F(DesktopInputTest, ShiftTabIsBackTabAndThePageKeysHaveCodes) {
    SDL_Event shiftTab = key(SDL_KEYDOWN, SDLK_TAB);
    shiftTab.key.keysym.mod = KMOD_LSHIFT;
    send(shiftTab);
    send(key(SDL_KEYDOWN, SDLK_TAB));
    for (SDL_Keycode k : {SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_HOME, SDLK_END}) {
        send(key(SDL_KEYDOWN, k));
    }
    auto press = [](KeyCode k) { return "press " + std::to_string(int(k)); };
    EXPECT_EQ(log_, (Log{press(KeyCode::BACK_TAB), press(KeyCode::TAB), press(KeyCode::PAGE_UP),
                         press(KeyCode::PAGE_DOWN), press(KeyCode::HOME), press(KeyCode::END)}));
}

TEST_F(DesktopInputTest, TheWheelTurnsAtWhereTheMouseLastMoved) {
    auto* wheel = eng::EventListenerMouse::create();
    // Doubling before the cast keeps half notches visible: 1.5 is logged as 3, where a plain cast
    // would show 1.
    wheel->onMouseScroll = [this](Vec2 at, float notches, eng::Event*) {
        log_.push_back("wheel " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) +
                       " " + std::to_string(int(notches * 2)));
    };
    td_.director()->getEventDispatcher()->addEventListenerWithFixedPriority(wheel, 1);
    // A wheel event here carries no position, so this move supplies it: logical y 1000 becomes
    // design y 1207.5, logged as 1207. With no button held, the move itself logs no touch.
    send(motion(300, 1000));
    SDL_Event turn{};
    turn.type = SDL_MOUSEWHEEL;
    turn.wheel.preciseY = 1.5f;
    send(turn);
    // The same event is reused, so the flipped direction also holds for the third send. Only the
    // sign of the notches changes, from 3 to -3.
    turn.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    send(turn);
    turn.wheel.preciseY = 0.0f;  // sideways only
    send(turn);
    EXPECT_EQ(log_, (Log{"wheel 300,1207 3", "wheel 300,1207 -3"}))
        << "away from the player is up the page, and a flipped wheel turns the other way";
}

// Two states are followed separately, focus and background. A focus gain that arrives while the
// window is minimised neither ends the background nor logs a line; RESTORED is what brings the
// foreground back. The two gains sent before the second check therefore leave a single "focus
// gained" in the log.
TEST_F(DesktopInputTest, MinimisingIsTheBackgroundAndLosingTheFocusIsNot) {
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));  // still minimised
    EXPECT_TRUE(input_.isInBackground());
    send(window(SDL_WINDOWEVENT_RESTORED));
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(input_.isInBackground());
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input_.isInBackground()) << "a window behind another still shows the game";
    send(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(log_, (Log{"focus lost", "background", "foreground", "focus gained", "focus lost",
                         "focus gained"}));
}

// The touch is cancelled before the focus callback runs, so game code reacting to the lost focus
// no longer has a finger down. The later button release finds no touch and logs nothing. Logical y
// 1104 is design y 1103.5, hence 1103.
TEST_F(DesktopInputTest, GoingAwayCancelsAHeldFinger) {
    send(button(SDL_MOUSEBUTTONDOWN, 600, 1104));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    send(button(SDL_MOUSEBUTTONUP, 600, 1104));
    EXPECT_EQ(log_, (Log{"began 0 600,1103", "cancelled", "focus lost"}))
        << "the release after coming back belongs to no touch";
}

// The shortcuts are swallowed: neither F11 nor Enter with Alt held also logs a key press, and the
// release of F11 logs nothing. Enter reaches the listener only when sent without the modifier.
TEST_F(DesktopInputTest, F11AndAltEnterToggleFullscreenAndPlainEnterIsAKey) {
    send(key(SDL_KEYDOWN, SDLK_F11));
    send(key(SDL_KEYUP, SDLK_F11));
    SDL_Event altEnter = key(SDL_KEYDOWN, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    send(altEnter);
    send(key(SDL_KEYDOWN, SDLK_RETURN));
    EXPECT_EQ(log_,
              (Log{"fullscreen", "fullscreen", "press " + std::to_string(int(KeyCode::ENTER))}));
}

TEST(DesktopStick, HasADeadZoneAndPointsUp) {
    // 3000 of 32767 is about 0.09 on each axis, inside the dead zone, so a stick that does not
    // rest exactly at its centre gives no direction.
    EXPECT_EQ(eng::DesktopInput::stickDirection(3000, -3000), Vec2()) << "resting";
    // The negative end of the range is one step longer than the positive end, yet full tilt must
    // come out as exactly 1 either way.
    EXPECT_EQ(eng::DesktopInput::stickDirection(0, -32768), Vec2(0, 1)) << "pushed up (SDL: -y)";
    EXPECT_EQ(eng::DesktopInput::stickDirection(32767, 0), Vec2(1, 0));
    // 16000 of 32767 is about 0.49 per axis. The check asks for more than 0.4 and for the right
    // signs, not for an exact value, so the treatment of the dead zone may shift the result a
    // little.
    const Vec2 diagonal = eng::DesktopInput::stickDirection(16000, 16000);
    EXPECT_GT(diagonal.x, 0.4f);
    EXPECT_LT(diagonal.y, -0.4f) << "right and down";
}

// A controller through SDL's own path: plugged in, pressed, tilted, unplugged.
TEST_F(DesktopInputTest, AVirtualControllerIsOpenedHeardAndReleasedWhenItGoes) {
    testsupport::VirtualController pad;
    ASSERT_TRUE(pad.isPluggedIn()) << SDL_GetError();
    // Passes SDL's pending events to DesktopInput. It must run after each change to the pad,
    // because the pad's actions reach the log only through these events.
    auto pump = [this] {
        testsupport::VirtualController::pump([this](const SDL_Event& e) { send(e); });
    };
    pump();
    EXPECT_EQ(input_.getControllerCount(), 1u) << "the pad present at start is opened";

    const std::string a = std::to_string(int(eng::ControllerButton::A));
    const std::string left = std::to_string(int(eng::ControllerButton::DPAD_LEFT));
    pad.press(SDL_CONTROLLER_BUTTON_A);
    pump();
    pad.release(SDL_CONTROLLER_BUTTON_A);
    pump();
    EXPECT_EQ(log_, (Log{"pad press " + a, "pad release " + a}));

    // From here the D-pad button and the stick are both left held on purpose, so that unplugging
    // has something to release.
    log_.clear();
    pad.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pump();
    pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pump();
    EXPECT_EQ(log_, (Log{"pad press " + left, "stick 0,10"})) << "the stick pushed up";

    log_.clear();
    pad.unplug();
    pump();
    EXPECT_EQ(input_.getControllerCount(), 0u);
    // The order of the two releases is left open. Button A was let go earlier, so a second release
    // of it would be an extra element and fail the match.
    EXPECT_THAT(log_, testing::UnorderedElementsAre("pad release " + left, "stick 0,0"))
        << "unplugging releases what the pad held";
}

TEST_F(DesktopInputTest, ReportsResizeAndQuit) {
    // The resized callback takes no arguments, so the log shows that the change was reported but
    // not the 800 by 1000 size.
    send(window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 1000));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    EXPECT_EQ(log_, (Log{"resized", "quit"}));
}

}  // namespace
