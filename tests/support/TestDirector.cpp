/*
 * Drives the one shared eng::Director by hand: frames advance when a test steps them, and touches
 * and keys go straight to the event dispatcher between frames. The director is reset at
 * construction and destruction, so two harnesses alive at once would disturb each other. Lookups
 * start from scene() and give null when nothing runs.
 */
#include "tests/support/TestDirector.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace testsupport {

bool stepUntil(const std::function<bool()>& done, double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the time limit, so one that came true during the last frame
    // still counts.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        eng::Director::getInstance()->mainLoop(TestDirector::kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TestDirector::TestDirector(bool withScene) : director_(eng::Director::getInstance()) {
    director_->reset();
    if (withScene) director_->runWithScene(eng::Scene::create());
}

TestDirector::~TestDirector() {
    director_->reset();
}

eng::Director* TestDirector::director() const {
    return director_;
}

eng::Scene* TestDirector::scene() const {
    eng::Scene* running = director_->getRunningScene();
    // During a fade the running scene is the transition itself, so searches would otherwise start
    // from it and not from the incoming scene.
    if (auto* fade = dynamic_cast<eng::TransitionFade*>(running)) return fade->getInScene();
    return running;
}

void TestDirector::runScene(eng::Scene* scene) {
    if (director_->getRunningScene() == nullptr) {
        director_->runWithScene(scene);
        return;
    }
    director_->replaceScene(scene);
    // Replacing costs one frame of the manual clock, whereas running a first scene above steps
    // none.
    step(1);
}

void TestDirector::step(int frames) {
    for (int i = 0; i < frames; ++i) director_->mainLoop(kFrame);
}

void TestDirector::stepSeconds(float seconds) {
    // Rounds because the float quotient can land just below a whole number, and truncation would
    // then lose a frame: 0.5 s gives 30 frames.
    step(static_cast<int>(std::lround(seconds / kFrame)));
}

void TestDirector::touchDown(int id, float x, float y) {
    director_->getEventDispatcher()->dispatchTouchBegan(id, {x, y});
}

void TestDirector::touchMove(int id, float x, float y) {
    director_->getEventDispatcher()->dispatchTouchMoved(id, {x, y});
}

void TestDirector::touchUp(int id, float x, float y) {
    director_->getEventDispatcher()->dispatchTouchEnded(id, {x, y});
}

void TestDirector::touchCancel(int id, float x, float y) {
    director_->getEventDispatcher()->dispatchTouchCancelled(id, {x, y});
}

void TestDirector::tap(float x, float y) {
    touchDown(0, x, y);
    touchUp(0, x, y);
}

void TestDirector::pressKey(eng::KeyCode key) {
    director_->getEventDispatcher()->dispatchKeyPressed(key);
    director_->getEventDispatcher()->dispatchKeyReleased(key);
}

eng::Node* TestDirector::findByName(const std::string& name) const {
    eng::Scene* root = scene();
    return root != nullptr ? root->findDescendantByName(name) : nullptr;
}

eng::Node* TestDirector::findByTag(int tag) const {
    eng::Scene* root = scene();
    return root != nullptr ? root->findDescendantByTag(tag) : nullptr;
}

}  // namespace testsupport
