#pragma once
// RecordingRenderer: a Renderer that draws nothing and remembers what it was
// asked to draw, for tests of drawing order, transforms and colours without
// a window or surface.

#include <vector>

#include "engine/render/Renderer.h"

namespace testsupport {

class RecordingRenderer : public eng::Renderer {
public:
    struct Call {
        enum class Kind { TEXTURE, FILL, CLEAR } kind;
        eng::Rect dest;
        eng::Transform world;
        eng::Color4B colour;
    };

    void drawTexture(const eng::Texture&, const eng::Rect&, const eng::Rect& dest,
                     const eng::Transform& world, eng::Color4B colour, bool, bool) override {
        calls.push_back({Call::Kind::TEXTURE, dest, world, colour});
    }
    void fillRect(const eng::Rect& dest, const eng::Transform& world,
                  eng::Color4B colour) override {
        calls.push_back({Call::Kind::FILL, dest, world, colour});
    }
    void pushClipRect(const eng::Rect&) override { ++clipDepth; }
    void popClipRect() override { --clipDepth; }
    void clear(eng::Color4B colour) override {
        calls.push_back({Call::Kind::CLEAR, {}, {}, colour});
    }

    std::vector<Call> calls;
    int clipDepth = 0;
};

}  // namespace testsupport
