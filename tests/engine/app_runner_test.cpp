// The headless loop in process: the simulated clock (scripted input lands on
// the frame its time names), the frame limit, capture requests performed
// after a drawn frame, and drawing only the frames whose pictures are asked
// for.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/app/AppRunner.h"
#include "engine/app/Application.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestData.h"
#include "tests/support/TestDirector.h"

namespace {

using eng::Director;

// Counts how often the scene is drawn.
class CountingNode : public eng::Node {
public:
    // The counter belongs to the caller and must outlive each draw of the node. The node is
    // autoreleased, so it has to be added to a parent before the pool drains; the scene does that
    // below.
    static CountingNode* create(int* draws) {
        auto* node = new CountingNode();
        node->init();
        node->draws_ = draws;
        node->autorelease();
        return node;
    }
    // Paints nothing: the count alone shows whether the runner drew a frame or only stepped it.
    void draw(eng::Renderer&, const eng::Transform&) override { ++*draws_; }

private:
    int* draws_ = nullptr;
};

// Records, by frame number, the input it hears and the capture it asked for.
class RecordingApp : public eng::Application {
public:
    // Everything is armed on the node before the scene runs, so the listeners and the timer share
    // the node's life. The callbacks keep `this`, so the scene must not be stepped or drawn once
    // the app is gone.
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        auto* scene = eng::Scene::create();
        auto* node = CountingNode::create(&draws);
        scene->addChild(node);
        auto* touches = eng::EventListenerTouchOneByOne::create();
        // Returning true claims the touch. Only its beginning is recorded, so a down and up in the
        // same frame leave one entry.
        touches->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            touchFrames.push_back(Director::getInstance()->getTotalFrames());
            touchPoint = t->getLocation();
            return true;
        };
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](eng::KeyCode key, eng::Event*) {
            keyFrames.push_back(Director::getInstance()->getTotalFrames());
            lastKey = key;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, node);
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
        // After 0.2 s of game time: a picture of the screen.
        node->scheduleOnce(
            [this](float) {
                // This only asks for the picture. The inner callback reports the result later, and
                // the frame number is read there rather than when the timer fires.
                Director::getInstance()->captureScreen(
                    capturePath, [this](bool ok, const std::string& p) {
                        captureOk = ok;
                        capturedPath = p;
                        captureFrame = Director::getInstance()->getTotalFrames();
                    });
            },
            0.2f, "capture");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::string capturePath;
    std::vector<uint64_t> touchFrames;
    std::vector<uint64_t> keyFrames;
    eng::Vec2 touchPoint;
    eng::KeyCode lastKey{};
    // Starts false, so a capture whose callback never comes fails the test just as a failed one
    // does.
    bool captureOk = false;
    std::string capturedPath;
    uint64_t captureFrame = 0;
    int draws = 0;
};

// Each test adjusts options_ first and then calls run(), which hands them to a fresh runner.
class AppRunnerHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        app_.capturePath = dir_.file("capture.png");
        options_.headless = true;
        // 40 frames of 1/60 s are about 0.67 s of game time, enough to pass the capture at 0.2 s
        // and the last scripted input at 0.51 s.
        options_.frames = 40;
    }
    void writeScript(const std::string& text) {
        options_.inputPath = dir_.file("input.txt");
        // The temporary stream closes at the end of the statement, so the script is wholly on disk
        // before the runner opens it.
        std::ofstream(options_.inputPath) << text;
    }
    int run() {
        eng::AppRunner runner(app_, options_);
        return runner.run();
    }

    // Made without a scene because the app runs its own when it launches.
    testsupport::TestDirector td_{/*withScene=*/false};
    testsupport::TempDir dir_;
    RecordingApp app_;
    eng::AppOptions options_;
};

TEST_F(AppRunnerHeadless, RunsExactlyTheAskedFramesOnTheSimulatedClock) {
    // Times are in seconds from the start: 0.5 x 60 is frame 30 exactly, while 0.51 x 60 = 30.6
    // has to wait for frame 31. The touch is at the middle of the 1242 x 2208 design area.
    writeScript("0.5 down 2 621 1104\n0.5 up 2 621 1104\n# the back key\n0.51 key back\n");
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 40u);
    ASSERT_EQ(app_.touchFrames.size(), 1u);
    EXPECT_EQ(app_.touchFrames[0], 30u) << "0.5 s is the start of frame 30 (of 1/60 s)";
    EXPECT_EQ(app_.touchPoint, eng::Vec2(621, 1104));
    ASSERT_EQ(app_.keyFrames.size(), 1u);
    EXPECT_EQ(app_.keyFrames[0], 31u) << "the first frame at or after 0.51 s";
    EXPECT_EQ(app_.lastKey, eng::KeyCode::BACK);
}

TEST_F(AppRunnerHeadless, PerformsCapturesAndDrawsOnlyTheFramesAskedFor) {
    // The second of the two pictures: the capture is asked for by the scene while it runs, this
    // one by the options.
    options_.screenshotPath = dir_.file("last.png");
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(app_.captureOk);
    EXPECT_EQ(app_.capturedPath, app_.capturePath);
    EXPECT_EQ(app_.captureFrame, 12u) << "0.2 s of frames, saved right after the frame drawn";
    EXPECT_EQ(testsupport::pngSize(app_.capturePath), std::make_pair(1242, 2208));
    EXPECT_EQ(testsupport::pngSize(options_.screenshotPath), std::make_pair(1242, 2208));
    EXPECT_EQ(app_.draws, 2) << "one frame for the capture, one for the screenshot at exit";
}

TEST_F(AppRunnerHeadless, AFailedScreenshotIsNotANormalEnd) {
    // The folder does not exist, so the picture cannot be written. The result 1 differs from the 2
    // of a bad script.
    options_.screenshotPath = dir_.file("no/such/dir/last.png");
    EXPECT_EQ(run(), 1);
}

TEST_F(AppRunnerHeadless, ABadInputScriptEndsBeforeStarting) {
    // The first line is valid and only the second is not, so zero frames run shows that the whole
    // script is checked before the game starts.
    writeScript("0.5 down 0 1 1\n0.6 wiggle\n");
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
}

// gameStep keeps a step between 0 and 0.1 s and passes on what lies within.
TEST(AppRunnerWindow, AStalledFrameIsHandedToTheGameAsAShortStep) {
    EXPECT_FLOAT_EQ(eng::AppRunner::gameStep(1.0 / 60.0), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(eng::AppRunner::gameStep(0.1), 0.1f);
    EXPECT_FLOAT_EQ(eng::AppRunner::gameStep(3.0), 0.1f) << "a window drag of 3 s";
    EXPECT_FLOAT_EQ(eng::AppRunner::gameStep(-0.5), 0.0f) << "a clock that went back";

    // What the cap spares the game: a 1 s attack loop stalled for 3 s.
    testsupport::TestDirector td;
    int strikes = 0;
    auto* enemy = eng::Node::create();
    td.scene()->addChild(enemy);
    // The action and the timer below keep their own 1 s periods, so each could catch up on missed
    // time separately; both add to the same count.
    enemy->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(1.0f), eng::CallFunc::create([&] { ++strikes; })})));
    enemy->schedule([&](float) { ++strikes; }, 1.0f, "strike timer");
    // Stops just short of the first strike. The capped step then brings the time to 1.05 s, past
    // one period; the full 3 s would bring it to 3.95 s, past three.
    td.stepSeconds(0.95f);
    td.director()->mainLoop(eng::AppRunner::gameStep(3.0));
    EXPECT_EQ(strikes, 2) << "the loop and the timer strike once each, not three times";
}

}  // namespace
