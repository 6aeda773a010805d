#pragma once
// DrawQueue: the drawing of one frame (or one layer) held back until it is
// finished, then made on the SDL renderer in the order it was asked for,
// leaving out every copy and fill that opaque drawing after it hides
// entirely (a backdrop under the field's tiles, a picture under an opaque
// panel) or that lands wholly outside the drawing area. What is drawn is
// the same pixel for pixel; only what nobody would see is skipped.
//
// SdlRenderer owns one and fills it with what its nodes draw, already in
// target points (y down) with the clip in force; it flushes the queue when
// the frame ends, before a layer changes the target and before pixels are
// read. Textures are held by the queue until they are drawn.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/CoverageGrid.h"

namespace eng {

class Texture;

class DrawQueue {
public:
    explicit DrawQueue(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `clip` is the clip in force (null for none); `opaque` says the call
    // paints every pixel of its target with an opaque one.
    void copy(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target, int flip,
              Color4B colour, int blendMode, const SDL_Rect* clip, bool opaque);
    void fill(const SDL_FRect& target, Color4B colour, int blendMode, const SDL_Rect* clip,
              bool opaque);
    // A quad of four vertices (corners clockwise); a null texture fills it.
    void geometry(const Texture* texture, const SDL_Vertex vertices[4], int blendMode,
                  const SDL_Rect* clip);
    // The clip from here on; null for none.
    void clip(const SDL_Rect* rect);

    bool empty() const { return entries_.empty(); }

    // Makes the queued drawing on an area of width x height points, shown
    // at `pixelsPerPoint`; returns how many calls were left out.
    uint64_t flush(float width, float height, float pixelsPerPoint);
    // Forgets the queued drawing (about to be drawn over whole); returns how
    // many calls were dropped. The clip set on SDL is then the caller's.
    uint64_t discard();

private:
    enum class Kind : uint8_t { Copy, Fill, Geometry, Clip, NoClip };

    struct Entry {
        Kind kind = Kind::Copy;
        bool opaque = false;
        bool hidden = false;
        int flip = 0;
        int blendMode = 0;
        Color4B colour;
        RefPtr<Texture> texture;
        bool clipped = false;
        SDL_Rect source{};       // Copy: source pixels; Clip: the clip
        SDL_Rect clip{};         // the clip in force, when clipped
        SDL_FRect target{};      // Geometry: the quad's bounding box
        size_t firstVertex = 0;  // Geometry
    };

    Entry& add(Kind kind, int blendMode, const SDL_Rect* clip);
    void markHidden(float width, float height, float pixelsPerPoint);
    void draw(const Entry& entry);
    static int effectiveBlendMode(const Entry& entry);
    static bool isDrawing(const Entry& entry) { return entry.kind < Kind::Clip; }

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    std::vector<SDL_Vertex> vertices_;
    CoverageGrid grid_;
};

}  // namespace eng
