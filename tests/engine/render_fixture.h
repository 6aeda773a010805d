#pragma once
// Shared by the drawing and widget tests: a running scene under a headless
// renderer at design size, pictures written to a temporary folder, and a
// frame step.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/platform/TemporaryDirectory.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/support/TestData.h"

namespace rendertest {

constexpr eng::Color4B kRed{255, 0, 0, 255};
constexpr eng::Color4B kGreen{0, 255, 0, 255};
constexpr eng::Color4B kBlue{0, 0, 255, 255};
constexpr eng::Color4B kBlack{0, 0, 0, 255};
constexpr eng::Color4B kWhite{255, 255, 255, 255};

// The face every text test draws with (Noto Sans Regular, found by the build).
inline std::string textFont() {
    return testsupport::testFontPath();
}

// A w x h picture whose left half is `left` and right half `right`.
inline eng::Image halvesImage(int w, int h, eng::Color4B left, eng::Color4B right) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const eng::Color4B c = x < w / 2 ? left : right;
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return eng::Image(w, h, std::move(rgba));
}

// Top half `top`, bottom half `bottom`.
inline eng::Image stackedImage(int w, int h, eng::Color4B top, eng::Color4B bottom) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const eng::Color4B c = y < h / 2 ? top : bottom;
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return eng::Image(w, h, std::move(rgba));
}

// Success when the engine's frame is the plain loop's byte for byte; else
// how many pixels differ.
inline ::testing::AssertionResult samePixels(const eng::Image& engine, const eng::Image& plain) {
    if (engine.getData() == plain.getData()) return ::testing::AssertionSuccess();
    size_t differing = 0;
    const size_t size = std::min(engine.getData().size(), plain.getData().size());
    for (size_t i = 0; i + 3 < size; i += 4) {
        differing += engine.getData()[i] != plain.getData()[i] ||
                     engine.getData()[i + 1] != plain.getData()[i + 1] ||
                     engine.getData()[i + 2] != plain.getData()[i + 2] ||
                     engine.getData()[i + 3] != plain.getData()[i + 3];
    }
    return ::testing::AssertionFailure() << differing << " pixels differ from the plain loop";
}

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        director_ = eng::Director::getInstance();
        director_->reset();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        dir_ = scratch_.path();
        renderer_ = eng::SdlRenderer::createHeadless();
        ASSERT_NE(renderer_, nullptr);
        scene_ = eng::Scene::create();
        director_->runWithScene(scene_);
    }

    void TearDown() override {
        director_->reset();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        renderer_.reset();
    }

    // Writes the picture as a PNG in the test's folder; returns its full path.
    std::string writePng(const std::string& name, const eng::Image& image) {
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(image.saveToPng(path)) << path;
        return path;
    }

    // One picture of the running scene (on black).
    void draw() {
        director_->drawScene(*renderer_);
        renderer_->present();
    }

    eng::Color4B pixel(float x, float y) { return renderer_->readPixel({x, y}); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director_->mainLoop(1.0f / 60.0f);
    }

    eng::Director* director_ = nullptr;
    eng::Scene* scene_ = nullptr;
    std::unique_ptr<eng::SdlRenderer> renderer_;
    eng::TemporaryDirectory scratch_{"render-test-"};
    std::filesystem::path dir_;
};

}  // namespace rendertest

namespace eng {
inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace eng
