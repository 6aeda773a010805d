#include "engine/render/DrawQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace eng {

namespace {

// The pixels a rectangle of target points fills, along one axis, at `scale`
// pixels per point: SDL's software renderer truncates the corner and the
// size on their own, a GPU fills the pixels whose centres are inside. The
// pixels both fill for sure, and those either may touch (one more each
// side for a rectangle thinner than a pixel, which still gets one).
struct Span {
    float lo, hi;  // in points
};

void pixelEnds(float at, float length, float scale, int& truncLo, int& truncHi, int& centreLo,
               int& centreHi) {
    const float lo = at * scale;
    const float hi = (at + length) * scale;
    truncLo = int(lo);
    truncHi = truncLo + int(hi - lo);
    centreLo = int(std::ceil(lo - 0.5f));
    centreHi = int(std::ceil(hi - 0.5f));
}

Span filledForSure(float at, float length, float scale) {
    int tl, th, cl, ch;
    pixelEnds(at, length, scale, tl, th, cl, ch);
    return {float(std::max(tl, cl)) / scale, float(std::min(th, ch)) / scale};
}

Span touchedAtMost(float at, float length, float scale) {
    int tl, th, cl, ch;
    pixelEnds(at, length, scale, tl, th, cl, ch);
    return {float(std::min(tl, cl) - 1) / scale, float(std::max(th, ch) + 1) / scale};
}

CoverageGrid::Area span(Span x, Span y) {
    return {x.lo, y.lo, std::max(0.0f, x.hi - x.lo), std::max(0.0f, y.hi - y.lo)};
}

// Both within the clip, itself narrowed (or widened) by `by` points.
CoverageGrid::Area within(CoverageGrid::Area a, const SDL_Rect& clip, float by) {
    const float left = std::max(a.x, float(clip.x) + by);
    const float top = std::max(a.y, float(clip.y) + by);
    const float right = std::min(a.x + a.w, float(clip.x + clip.w) - by);
    const float bottom = std::min(a.y + a.h, float(clip.y + clip.h) - by);
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace

DrawQueue::Entry& DrawQueue::add(Kind kind, int blendMode, const SDL_Rect* clip) {
    Entry& entry = entries_.emplace_back();
    entry.kind = kind;
    entry.blendMode = blendMode;
    entry.clipped = clip != nullptr;
    if (clip != nullptr) entry.clip = *clip;
    return entry;
}

void DrawQueue::copy(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                     int flip, Color4B colour, int blendMode, const SDL_Rect* clip, bool opaque) {
    Entry& entry = add(Kind::Copy, blendMode, clip);
    entry.opaque = opaque;
    entry.flip = flip;
    entry.colour = colour;
    entry.texture = const_cast<Texture*>(&texture);
    entry.generation = texture.getGeneration();
    entry.source = source;
    entry.target = target;
}

void DrawQueue::fill(const SDL_FRect& target, Color4B colour, int blendMode, const SDL_Rect* clip,
                     bool opaque) {
    Entry& entry = add(Kind::Fill, blendMode, clip);
    entry.opaque = opaque;
    entry.colour = colour;
    entry.target = target;
}

void DrawQueue::geometry(const Texture* texture, const SDL_Vertex vertices[4], int blendMode,
                         const SDL_Rect* clip) {
    Entry& entry = add(Kind::Geometry, blendMode, clip);
    entry.texture = const_cast<Texture*>(texture);
    entry.firstVertex = vertices_.size();
    vertices_.insert(vertices_.end(), vertices, vertices + 4);
    float left = vertices[0].position.x, right = left;
    float top = vertices[0].position.y, bottom = top;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        top = std::min(top, vertices[i].position.y);
        bottom = std::max(bottom, vertices[i].position.y);
    }
    entry.target = SDL_FRect{left, top, right - left, bottom - top};
}

void DrawQueue::clip(const SDL_Rect* rect) {
    add(rect != nullptr ? Kind::Clip : Kind::NoClip, 0, nullptr);
    if (rect != nullptr) entries_.back().source = *rect;
}

// Back to front: a call is hidden when the opaque calls after it cover every
// pixel it may touch.
void DrawQueue::markHidden(size_t from, size_t to, Size area, float pixelsPerPoint) {
    const float s = pixelsPerPoint;
    const float pixel = 1.0f / s;
    grid_.reset(area.width, area.height);
    for (size_t i = to; i-- > from;) {
        Entry& entry = entries_[i];
        if (!entry.isDrawing()) continue;
        const SDL_FRect& t = entry.target;
        CoverageGrid::Area touched = span(touchedAtMost(t.x, t.w, s), touchedAtMost(t.y, t.h, s));
        if (entry.clipped) touched = within(touched, entry.clip, -pixel);
        entry.hidden = grid_.hides(touched);
        if (entry.hidden || !entry.opaque) continue;
        CoverageGrid::Area filled = span(filledForSure(t.x, t.w, s), filledForSure(t.y, t.h, s));
        if (entry.clipped) filled = within(filled, entry.clip, pixel);
        grid_.cover(filled);
    }
}

void DrawQueue::startOnClearedScreen(Color4B colour) {
    onClearedScreen_ = true;
    clearColour_ = colour;
}

// An opaque fill over the whole area that opens a frame (a backdrop colour)
// and shows becomes the colour of its clear: one fill of the screen instead
// of two. (One that does not show is left out like any other.)
void DrawQueue::foldOpeningFill(Size area, float pixelsPerPoint, Color4B& clearColour) {
    if (entries_.empty()) return;
    const Entry& first = entries_.front();
    const SDL_FRect& t = first.target;
    const bool whole =
        t.x <= 0.0f && t.y <= 0.0f && t.x + t.w >= area.width && t.y + t.h >= area.height;
    if (first.kind != Kind::Fill || first.clipped || !first.opaque || !whole) return;
    markHidden(0, entries_.size(), area, pixelsPerPoint);
    if (first.hidden) return;
    clearColour = first.colour;
    entries_.erase(entries_.begin());
}

uint64_t DrawQueue::flush(Size area, int pixelsWide, int pixelsHigh,
                          const ClearScreen& clearScreen) {
    const float pixelsPerPoint = float(std::max(1, pixelsWide)) / area.width;
    uint64_t left = 0;
    if (onClearedScreen_) {
        onClearedScreen_ = false;
        Color4B colour = clearColour_;
        foldOpeningFill(area, pixelsPerPoint, colour);
        opening_.apply(entries_, colour, pixelsWide, pixelsHigh, area, [&](size_t count) {
            markHidden(0, count, area, pixelsPerPoint);
            drawRange(0, count);
        });
        clearScreen(colour, !entries_.empty() && entries_.front().kind == Kind::Composed);
    }
    if (entries_.empty()) return left;
    markHidden(0, entries_.size(), area, pixelsPerPoint);
    for (const Entry& entry : entries_) left += entry.hidden ? 1 : 0;
    drawRange(0, entries_.size());
    entries_.clear();
    vertices_.clear();
    stretched_.endFlush();
    return left;
}

void DrawQueue::drawRange(size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        if (!entries_[i].hidden) draw(entries_[i]);
    }
}

uint64_t DrawQueue::discard() {
    uint64_t dropped = 0;
    for (const Entry& entry : entries_) dropped += entry.isDrawing() ? 1 : 0;
    onClearedScreen_ = false;
    entries_.clear();
    vertices_.clear();
    return dropped;
}

// An opaque call blended normally leaves exactly its own pixels: it is made
// as a plain copy or fill, which costs no blending per pixel.
int DrawQueue::effectiveBlendMode(const Entry& entry) {
    return entry.opaque && entry.blendMode == SDL_BLENDMODE_BLEND ? int(SDL_BLENDMODE_NONE)
                                                                  : entry.blendMode;
}

// Pixel for pixel on the output (the window's scale included): such a
// picture is sampled exactly, any other smoothly, so a magnified flash or a
// design shown in a smaller window is not blocky.
bool DrawQueue::isDrawnAtItsSize(const Entry& entry) const {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    return std::fabs(entry.target.w * scaleX - float(entry.source.w)) < 0.5f &&
           std::fabs(entry.target.h * scaleY - float(entry.source.h)) < 0.5f;
}

void DrawQueue::draw(const Entry& entry) {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    switch (entry.kind) {
        case Kind::Copy: {
            SDL_Texture* sdlTexture = entry.texture->getSdlTexture(renderer_);
            if (sdlTexture == nullptr) return;
            const int blendMode = effectiveBlendMode(entry);
            const bool smooth = !isDrawnAtItsSize(entry);
            if (smooth && entry.flip == SDL_FLIP_NONE &&
                stretched_.copy(*entry.texture, entry.source, entry.target, entry.colour, blendMode,
                                entry.clipped ? &entry.clip : nullptr)) {
                return;
            }
            entry.texture->applyModulation(entry.colour, blendMode);
            entry.texture->applyScaleMode(smooth);
            if (entry.flip == SDL_FLIP_NONE) {
                SDL_RenderCopyF(renderer_, sdlTexture, &entry.source, &entry.target);
            } else {
                SDL_RenderCopyExF(renderer_, sdlTexture, &entry.source, &entry.target, 0.0, nullptr,
                                  SDL_RendererFlip(entry.flip));
            }
            return;
        }
        case Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BlendMode(effectiveBlendMode(entry)));
            SDL_SetRenderDrawColor(renderer_, entry.colour.r, entry.colour.g, entry.colour.b,
                                   entry.colour.a);
            SDL_RenderFillRectF(renderer_, &entry.target);
            return;
        case Kind::Geometry: {
            SDL_Texture* sdlTexture = nullptr;
            if (entry.texture) {
                sdlTexture = entry.texture->getSdlTexture(renderer_);
                if (sdlTexture == nullptr) return;
                // Vertex colours carry the modulation here.
                entry.texture->applyModulation(Color4B(255, 255, 255, 255), entry.blendMode);
                entry.texture->applyScaleMode(true);  // turned, no pixel lands on a pixel
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BlendMode(entry.blendMode));
            }
            SDL_RenderGeometry(renderer_, sdlTexture, &vertices_[entry.firstVertex], 4, kIndices,
                               6);
            return;
        }
        case Kind::Composed: {
            SDL_SetTextureBlendMode(entry.picture, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(renderer_, entry.picture, nullptr, &entry.target);
            return;
        }
        case Kind::Clip:
            SDL_RenderSetClipRect(renderer_, &entry.source);
            return;
        case Kind::NoClip:
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
    }
}

}  // namespace eng
