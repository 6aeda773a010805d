#pragma once
// A running scene shaped like the game's: an engine scene whose main layer
// is the child named "running_scene", driven by the test director (frames of
// 1/60 s, injected touches). Assets (the font) come from the generated tree.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/GameNames.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestDirector.h"

class UiKitWorld : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) {
            eng::FileUtils::getInstance()->setSearchPaths({assets});
        }
        td_ = std::make_unique<testsupport::TestDirector>(false);
        td_->runScene(makeScene());
        step();
    }

    void TearDown() override {
        td_.reset();
        eng::AutoreleasePool::getInstance().clear();
    }

    eng::Director* director() const { return td_->director(); }
    testsupport::TestDirector& td() const { return *td_; }

    // A new scene with its main layer; the caller runs it.
    eng::Scene* makeScene() {
        eng::Scene* scene = eng::Scene::create();
        layer_ = eng::Layer::create();
        scene->addChild(layer_, 0, kRunningSceneLayerName);
        return scene;
    }

    void step(int frames = 1) { td_->step(frames); }
    void stepSeconds(float seconds) { td_->stepSeconds(seconds); }

    eng::Node* layer() const { return layer_; }

private:
    std::unique_ptr<testsupport::TestDirector> td_;
    eng::Node* layer_ = nullptr;  // owned by its scene
};
