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
// read. Textures are held by the queue until they are drawn. On the software
// renderer, pictures drawn scaled come from a StretchCache.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/ComposedOpening.h"
#include "engine/render/CoverageGrid.h"
#include "engine/render/DrawCall.h"
#include "engine/render/StretchCache.h"

namespace eng {

class Texture;

class DrawQueue {
public:
    explicit DrawQueue(SDL_Renderer* renderer)
        : renderer_(renderer), opening_(renderer), stretched_(renderer) {}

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

    bool empty() const { return entries_.empty() && !onClearedScreen_; }

    // What follows starts a frame on a screen cleared to `colour`: its
    // opening, when unchanged from the last frames, is drawn from one
    // picture composed once (see ComposedOpening).
    void startOnClearedScreen(Color4B colour);

    // Makes the queued drawing on an area of width x height points, shown
    // at pixelsWide x pixelsHigh; returns how many calls were left out. A
    // frame on a cleared screen is cleared first through clearScreen(colour,
    // covered), where covered says a composed picture hides the whole area.
    using ClearScreen = std::function<void(Color4B colour, bool covered)>;
    uint64_t flush(Size area, int pixelsWide, int pixelsHigh, const ClearScreen& clearScreen);

    // Frames whose opening was drawn from its composed picture.
    uint64_t getComposedReuses() const { return opening_.getReuses(); }
    // Scaled copies made from pictures kept stretched (software renderer).
    StretchCache& getStretchCache() { return stretched_; }
    // Forgets the queued drawing (about to be drawn over whole); returns how
    // many calls were dropped. The clip set on SDL is then the caller's.
    uint64_t discard();

private:
    using Kind = DrawCall::Kind;
    using Entry = DrawCall;

    Entry& add(Kind kind, int blendMode, const SDL_Rect* clip);
    void markHidden(size_t from, size_t to, Size area, float pixelsPerPoint);
    void drawRange(size_t from, size_t to);
    void foldOpeningFill(Size area, float pixelsPerPoint, Color4B& clearColour);
    void draw(const Entry& entry);
    static int effectiveBlendMode(const Entry& entry);
    bool isDrawnAtItsSize(const Entry& entry) const;

    SDL_Renderer* renderer_;
    std::vector<Entry> entries_;
    std::vector<SDL_Vertex> vertices_;
    CoverageGrid grid_;
    ComposedOpening opening_;
    StretchCache stretched_;
    bool onClearedScreen_ = false;
    Color4B clearColour_;
};

}  // namespace eng
