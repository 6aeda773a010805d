// The director: scene switches at the end of a frame, the cross-fade, pause
// (the game clock stops, input and main-thread work go on), tasks from other
// threads, frame listeners, capture requests and the show-all mapping of the
// window onto the 1242 x 2208 design area.

#include "engine/director/Director.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestDirector.h"

using eng::Vec2;
using testsupport::RecordingRenderer;
using testsupport::TestDirector;

namespace {

// Drives a director frame by frame and checks what it reports between the frames. Most tests hand
// it some work, such as a scene, a task or a pause, step a number of frames of 1/60 second and
// then read the state, because scene switches and posted tasks take effect while a frame runs and
// not at the call. The last part feeds window sizes through the mapping between window pixels and
// design coordinates, in both directions.
TEST(DirectorScenes, ReplaceSwitchesAtTheEndOfTheFrame) {
    TestDirector td;
    eng::Scene* first = td.scene();
    auto* second = eng::Scene::create();
    bool secondRunningInsideTheFrame = true;
    // The zero delay makes the timer fire within the single step below, so replaceScene is called
    // from inside a frame. The flag starts as true so that the test fails if the callback does not
    // run.
    first->scheduleOnce(
        [&](float) {
            td.director()->replaceScene(second);
            secondRunningInsideTheFrame = second->isRunning();
        },
        0.0f, "go");
    td.step(1);
    EXPECT_FALSE(secondRunningInsideTheFrame);
    EXPECT_EQ(td.director()->getRunningScene(), second);
    EXPECT_TRUE(second->isRunning());
}

TEST(DirectorScenes, CrossFadeRunsBothScenesThenKeepsTheNewOne) {
    TestDirector td;
    // These references keep both scenes alive across the switch, so the old one can still be asked
    // whether it is running after the director has let it go.
    eng::RefPtr<eng::Scene> oldScene = td.scene();
    eng::RefPtr<eng::Scene> newScene = eng::Scene::create();
    // Through black: the colour cover is what the recording renderer sees.
    auto* fade = eng::TransitionFade::create(0.5f, newScene.get(), eng::Color3B::black());
    td.director()->replaceScene(fade);
    // This frame ends with the switch to the fade, so the drawing below sees the fade at its very
    // start.
    td.step(1);
    EXPECT_EQ(td.director()->getRunningScene(), fade);
    EXPECT_TRUE(newScene->isRunning()) << "the new scene enters when the fade starts";
    EXPECT_TRUE(oldScene->isRunning()) << "the old one is shown until the middle";

    RecordingRenderer renderer;
    td.director()->drawScene(renderer);
    ASSERT_FALSE(renderer.calls.empty());
    EXPECT_EQ(renderer.calls.back().kind, RecordingRenderer::Call::Kind::FILL);
    EXPECT_LT(renderer.calls.back().colour.a, 40) << "barely covered at the start";

    td.step(14);  // a quarter second: fully covered
    // Clearing first means that back() cannot return a call left from the earlier drawing. The
    // fade lasts 30 frames with its middle at 15, and 14 have passed: a cover growing evenly to
    // 255 would be near 238, hence the bound of 230.
    renderer.calls.clear();
    td.director()->drawScene(renderer);
    EXPECT_GT(renderer.calls.back().colour.a, 230);

    // 14 + 16 = 30 frames make up the full half second, after which the fade has handed over to
    // the new scene.
    td.step(16);
    EXPECT_EQ(td.director()->getRunningScene(), newScene.get());
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_TRUE(newScene->isRunning());
}

TEST(DirectorScenes, NoInputDuringTheFade) {
    TestDirector td;
    auto* scene = eng::Scene::create();
    int touches = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, since the count is above zero once it has
    // been raised.
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++touches > 0; };
    td.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    td.director()->replaceScene(eng::TransitionFade::create(0.5f, scene));
    td.step(10);
    td.tap(5, 5);
    EXPECT_EQ(touches, 0);
    // With the 10 frames before, 40 have passed, which covers the 30 of the fade and the one that
    // switches to it.
    td.step(30);
    td.tap(5, 5);
    EXPECT_EQ(touches, 1);
}

TEST(DirectorPause, StopsTheClockButNotInputTasksOrFrameListeners) {
    TestDirector td;
    auto* node = eng::Node::create();
    td.scene()->addChild(node);
    // 60 units in one second is one unit a frame, so the x position shows how many frames of game
    // time have passed.
    node->runAction(eng::MoveBy::create(1.0f, {60, 0}));
    int timer = 0, frames = 0, tasks = 0, touches = 0;
    node->schedule([&](float) { ++timer; }, "t");
    // The address of this variable is the key for adding and removing the frame listener; its
    // value does not matter.
    int owner = 0;
    td.director()->addFrameListener(&owner, [&](float) { ++frames; });
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) { return ++touches > 0; };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    td.director()->pause();
    EXPECT_TRUE(td.director()->isPaused());
    td.director()->runOnMainThread([&] { ++tasks; });
    td.step(10);
    td.tap(1, 1);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    EXPECT_EQ(timer, 0);
    // Ten steps give ten calls, so the tap adds no frame of its own.
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(touches, 1);

    td.director()->resume();
    td.step(30);
    // The 30 frames after resuming move the node by 30; the 10 paused ones are not caught up.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(timer, 30);
    td.director()->removeFrameListener(&owner);
    td.step(1);
    // 10 paused and 30 resumed frames make 40. The step after the removal adds nothing.
    EXPECT_EQ(frames, 40);
}

TEST(DirectorTasks, RunOnMainThreadFromOtherThreads) {
    TestDirector td;
    // Four threads raise this while the main thread reads it, so it has to be atomic. The plain
    // counter below needs no lock because the tasks that change it run on the main thread.
    std::atomic<int> posted{0};
    int ran = 0;  // only touched on this (the main) thread
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                td.director()->runOnMainThread([&ran] { ++ran; });
                // Raised after the task is queued, so a count of 1000 means that every task is
                // already in the director's hands.
                ++posted;
            }
        });
    }
    while (posted < 1000) td.step(1);
    for (auto& thread : threads) thread.join();
    // The last tasks may have been posted after the loop's final step had run its queue; this step
    // picks them up.
    td.step(1);
    EXPECT_EQ(ran, 1000);
}

TEST(DirectorTasks, FrameListenerMayRemoveItself) {
    TestDirector td;
    int owner = 0;
    int calls = 0;
    td.director()->addFrameListener(&owner, [&](float) {
        ++calls;
        // The listener is taken out from inside its own call, while the director is delivering the
        // frame. The two further steps show that it stays out.
        td.director()->removeFrameListener(&owner);
    });
    td.step(3);
    EXPECT_EQ(calls, 1);
}

TEST(DirectorCapture, RequestsWaitForThePlatformLoop) {
    TestDirector td;
    std::string reported;
    td.director()->captureScreen("shots/a.png", [&](bool ok, const std::string& path) {
        reported = (ok ? "ok " : "failed ") + path;
    });
    EXPECT_TRUE(td.director()->hasPendingCapture());
    // The test plays the platform loop here: it takes the request and calls the callback itself.
    // Taking empties the slot, so the second take below finds nothing.
    auto request = td.director()->takePendingCapture();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->path, "shots/a.png");
    request->callback(true, request->path);
    EXPECT_EQ(reported, "ok shots/a.png");
    EXPECT_FALSE(td.director()->takePendingCapture().has_value());
}

TEST(DirectorDefaults, FrameIntervalDesignSizeAndFlags) {
    TestDirector td;
    eng::Director* d = td.director();
    EXPECT_FLOAT_EQ(d->getAnimationInterval(), 1.0f / 60);
    EXPECT_EQ(d->getWinSize(), eng::Size(1242, 2208));
    EXPECT_EQ(d->getVisibleSize(), eng::Size(1242, 2208));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 0));
    d->stopAnimation();
    EXPECT_FALSE(d->isAnimating());
    d->end();
    EXPECT_TRUE(d->isEnding());
    td.step(3);
    // Frames are still counted after stopAnimation() and end(): both set state that can be read
    // back, and stepping goes on.
    EXPECT_EQ(d->getTotalFrames(), 3u);
}

struct MappingCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    std::string name;
    eng::Size frame;
    eng::Rect viewport;  // expected, in frame pixels
};

class ShowAllMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(ShowAllMappingTest, WholeDesignAreaCentredWithBars) {
    const MappingCase& c = GetParam();
    TestDirector td;
    eng::Director* d = td.director();
    // The scale is the smaller of width / 1242 and height / 2208. For 1000 x 1104 that is 0.5,
    // giving a 621 x 1104 viewport with side bars of (1000 - 621) / 2 = 189.5.
    d->setFrameSize(c.frame.width, c.frame.height);
    eng::Rect viewport = d->getViewportRect();
    EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 0.01f);
    EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 0.01f);
    EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 0.01f);
    EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 0.01f);

    // The viewport's top-left pixel is the design area's top-left corner (y up).
    Vec2 design;
    // Frame y grows downwards and design y upwards, so the viewport's smallest y maps to the
    // greatest design y, 2208.
    EXPECT_TRUE(d->convertFrameToDesign(viewport.origin, &design));
    EXPECT_NEAR(design.x, 0.0f, 0.01f);
    EXPECT_NEAR(design.y, 2208.0f, 0.01f);
    Vec2 centre{viewport.midX(), viewport.midY()};
    EXPECT_TRUE(d->convertFrameToDesign(centre, &design));
    EXPECT_NEAR(design.x, 621.0f, 0.01f);
    EXPECT_NEAR(design.y, 1104.0f, 0.01f);
    // The design point found for the centre is sent back, which checks that the two conversions
    // undo each other along x.
    Vec2 frameAgain = d->convertDesignToFrame(design);
    EXPECT_NEAR(frameAgain.x, centre.x, 0.01f);

    // Points just outside the viewport (on a bar, if any) are refused.
    EXPECT_FALSE(d->convertFrameToDesign({viewport.minX() - 1, centre.y}, &design));
    EXPECT_FALSE(d->convertFrameToDesign({centre.x, viewport.maxY() + 1}, &design));
}

INSTANTIATE_TEST_SUITE_P(
    Director, ShowAllMappingTest,
    ::testing::Values(MappingCase{"ExactDesignSize", {1242, 2208}, {0, 0, 1242, 2208}},
                      MappingCase{"HalfSize", {621, 1104}, {0, 0, 621, 1104}},
                      MappingCase{"WiderWindowHasSideBars", {1000, 1104}, {189.5f, 0, 621, 1104}},
                      MappingCase{
                          "TallerWindowHasTopAndBottomBars", {621, 1304}, {0, 100, 621, 1104}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
