#pragma once
// GameWorld: the world of a scenario test of the game scene. The real game
// scene runs in the headless director on a manual clock (frames of 1/60 s);
// the real managers and data store live in a temporary directory (one per
// test program: the store keeps the first directory it opens); the random
// engine is seeded; a RecordingJavaSide stands in for the phone; the web
// services point at a closed local port. Before each
// test the store and the settings are put in the state prepareInstall()
// describes; by default a fresh install whose first-run tutorial counts as
// seen, so runs start without it.
//
//   class HudDisplay : public GameWorld {};
//   TEST_F(HudDisplay, ...) { startRun(); holdJoystick(0, 200); step(); ... }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "bridge/JavaSide.h"
#include "engine/scene/Node.h"
#include "hud/GameUI.h"
#include "hud/GameView.h"
#include "progress/DataManager.h"
#include "tests/support/TestDirector.h"

class SoundManager;

namespace eng {
class Director;
}  // namespace eng

class GameWorld : public ::testing::Test {
protected:
    static constexpr float kJoystickX = 1242.0f - 410.0f;  // the default layout: right side
    static constexpr float kJoystickY = 440.0f;
    // Where the web services are while a test runs none of its own.
    static constexpr const char* kNoServices = "http://127.0.0.1:9";

    // `javaAnswer` is what every Java call returns (empty: the caller's fallback).
    explicit GameWorld(JavaValue javaAnswer = {});

    void SetUp() override;
    void TearDown() override;

    // Called by SetUp once the managers and the store are open, before the
    // director starts: empties the store, counts the first-run tutorial as
    // seen and the update hint as not yet counted, and fills the
    // achievement table. A fixture that needs other flags overrides it.
    virtual void prepareInstall();

    // Opens a game scene at the title (call after setting up the store).
    void openScene();
    GameScene* scene() const;
    GameUI* ui() const;
    GameView* view() const;
    DataManager* store() const;
    SoundManager* sound() const;
    eng::Director* engine() const;
    testsupport::TestDirector& td() { return *td_; }

    void step(int frames = 1) { td_->step(frames); }
    void stepSeconds(float seconds) { td_->stepSeconds(seconds); }

    // Title -> home: the TAP button.
    void tapTitle();
    // Home -> run: the PLAY button; the run's input is live 0.55 s later.
    void tapPlay();
    // A run under way: title, home, play, and the run's input is live.
    void startRun();
    // A finger on the joystick pushed toward (dx, dy) from its centre.
    void holdJoystick(float dx, float dy, int id = 0);
    // A tap at the centre of `node`, then a frame.
    void tapNode(eng::Node* node);

    // The first child of `parent` that is a View, or null.
    template <typename View>
    static View* childOfType(const eng::Node* parent) {
        for (eng::Node* child : parent->getChildren()) {
            if (auto* view = dynamic_cast<View*>(child)) return view;
        }
        return nullptr;
    }

    // The Java calls so far ("method(arg,arg)"), which are then forgotten.
    std::vector<std::string> takeJavaCalls();
    // How many of the Java calls so far were of `method`.
    size_t javaCalls(const std::string& method) const;

private:
    JavaValue javaAnswer_;
    std::unique_ptr<testsupport::TestDirector> td_;
    std::shared_ptr<std::vector<std::string>> javaCalls_ =
        std::make_shared<std::vector<std::string>>();
    std::unique_ptr<JavaSide> previousSide_;
};
