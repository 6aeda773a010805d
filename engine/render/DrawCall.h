#pragma once
// DrawCall: one call of a frame's drawing as the DrawQueue holds it, in
// target points (y down), with the clip in force and what it paints.

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace eng {

struct DrawCall {
    // Composed: a picture of calls drawn earlier (ComposedOpening's).
    enum class Kind : uint8_t { Copy, Fill, Geometry, Composed, Clip, NoClip };

    Kind kind = Kind::Copy;
    bool opaque = false;  // paints every pixel of its target opaque
    bool hidden = false;  // what comes after hides it
    int flip = 0;
    int blendMode = 0;
    Color4B colour;
    RefPtr<Texture> texture;
    uint32_t generation = 0;         // the texture's, when queued
    SDL_Texture* picture = nullptr;  // Composed
    bool clipped = false;
    SDL_Rect source{};       // Copy: source pixels; Clip: the clip
    SDL_Rect clip{};         // the clip in force, when clipped
    SDL_FRect target{};      // Geometry: the quad's bounding box
    size_t firstVertex = 0;  // Geometry

    bool isDrawing() const { return kind < Kind::Clip; }
};

}  // namespace eng
