#pragma once
// A running scene shaped like the game's: an engine scene whose main layer
// is the child named "running_scene". Frames are stepped at 1/60 s; assets
// (the font) come from the generated asset tree.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class UiKitWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr const char* kFont = "fonts/SadanaSquare.ttf";

    void SetUp() override {
        if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) {
            eng::FileUtils::getInstance()->setSearchPaths({assets});
        }
        director()->reset();
        director()->setDesignResolutionSize(1242, 2208);
        scene_ = makeScene();
        director()->runWithScene(scene_);
        step();
    }

    void TearDown() override {
        director()->reset();
        eng::AutoreleasePool::getInstance().clear();
    }

    static eng::Director* director() { return eng::Director::getInstance(); }

    // A new scene with its main layer; the caller runs it.
    eng::Scene* makeScene() {
        eng::Scene* scene = eng::Scene::create();
        layer_ = eng::Layer::create();
        scene->addChild(layer_, 0, "running_scene");
        return scene;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(kFrame);
    }
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    eng::Node* layer() const { return layer_; }

private:
    eng::Scene* scene_ = nullptr;
    eng::Node* layer_ = nullptr;  // owned by its scene
};
