#pragma once
// TestDirector: the harness every test drives the engine with. It resets
// the director, runs a fresh scene, steps frames of exactly 1/60 s on a
// manual clock, injects touches and keys in design coordinates (origin
// bottom left, y up) and finds nodes in the running scene. Its destructor
// resets the director again, so a test leaves nothing behind.
//
//   TestDirector td;                        // an empty running scene
//   td.scene()->addChild(button);
//   td.tap(621, 1104);
//   td.stepSeconds(0.5f);
//   EXPECT_EQ(td.findByName("toast"), nullptr);

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"

namespace eng {
class Director;
class Node;
class Scene;
}  // namespace eng

namespace testsupport {

// The longest a test waits in real time for what happens outside the manual
// clock: an answer over a socket, a sound the device plays, another thread
// or process. It only ends a wait that would never end, so it is far beyond
// what the slowest loaded machine takes; no test measures speed with it.
constexpr double kRealTimeLimit = 30.0;

// Steps frames of 1/60 s (the director's main loop) while real time passes,
// a millisecond's sleep after each, until `done` holds; false if `seconds`
// of real time went by first. `done` is checked before the first frame.
bool stepUntil(const std::function<bool()>& done, double seconds = kRealTimeLimit);

class TestDirector {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Resets the director and runs an empty scene (or none).
    explicit TestDirector(bool withScene = true);
    ~TestDirector();
    TestDirector(const TestDirector&) = delete;
    TestDirector& operator=(const TestDirector&) = delete;

    eng::Director* director() const;
    // The running scene; during a cross-fade, the scene being faded in.
    eng::Scene* scene() const;
    // Runs the scene at once, replacing the current one without a fade.
    void runScene(eng::Scene* scene);

    // Frames of exactly 1/60 s (Director::mainLoop).
    void step(int frames = 1);
    // As many frames as fit in `seconds` (rounded to the nearest frame).
    void stepSeconds(float seconds);
    // Frames until `done` holds, waiting for the world outside (stepUntil).
    bool stepUntil(const std::function<bool()>& done, double seconds = kRealTimeLimit) {
        return testsupport::stepUntil(done, seconds);
    }

    // Touches in design coordinates.
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    // Down and up at the same point (touch id 0), without a frame between.
    void tap(float x, float y);
    // A key press and release.
    void pressKey(eng::KeyCode key);

    // Depth-first search of the running scene (this frame's tree).
    eng::Node* findByName(const std::string& name) const;
    eng::Node* findByTag(int tag) const;

private:
    eng::Director* director_;
};

}  // namespace testsupport
