/*
 * Draws the calls that open a frame once into a texture and puts one copy of it in their place
 * while they stay the same. apply() turns the frame's calls into keys, then either reuses the
 * current picture or looks for the opening shared with lastFrame_ and composes a new one. A
 * picture therefore needs two frames in a row that open alike, and it serves until its keys, the
 * clear colour or the pixel size differ.
 */
#include "engine/render/ComposedOpening.h"

#include <algorithm>

namespace eng {

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

ComposedOpening::~ComposedOpening() {
    if (picture_ != nullptr) SDL_DestroyTexture(picture_);
}

// Turned quads are never alike: their corners are not in the key.
bool ComposedOpening::Key::operator==(const Key& o) const {
    return kind == o.kind && kind != DrawCall::Kind::Geometry && texture == o.texture &&
           generation == o.generation && flip == o.flip && blendMode == o.blendMode &&
           colour == o.colour && clipped == o.clipped && sameRect(source, o.source) &&
           (!clipped || sameRect(clip, o.clip)) && sameRect(target, o.target);
}

ComposedOpening::Key ComposedOpening::keyOf(const DrawCall& c) {
    return Key{c.kind,   c.texture.get(), c.generation, c.flip, c.blendMode,
               c.colour, c.clipped,       c.source,     c.clip, c.target};
}

size_t ComposedOpening::sharedOpening(const std::vector<Key>& keys) const {
    const size_t most = std::min(keys.size(), lastFrame_.size());
    size_t alike = 0;
    while (alike < most && keys[alike] == lastFrame_[alike]) ++alike;
    // The calls after the picture expect no clip in force before them.
    size_t end = 0;
    bool clipping = false;
    // The opening may end only where no clip is open. If draw, Clip, draw are alike and the next
    // call differs, end stays 1; if a NoClip after them is alike too, end becomes 4.
    for (size_t i = 0; i < alike; ++i) {
        if (keys[i].kind == DrawCall::Kind::Clip) clipping = true;
        if (keys[i].kind == DrawCall::Kind::NoClip) clipping = false;
        if (!clipping) end = i + 1;
    }
    return end;
}

bool ComposedOpening::opensWithPicture(const std::vector<Key>& keys, Color4B clear, int w,
                                       int h) const {
    // An empty pictured_ means the texture's content is not to be used, even though the texture
    // exists. The size check must come before std::equal, which reads pictured_.size() keys.
    return picture_ != nullptr && !pictured_.empty() && pictureWide_ == w && pictureHigh_ == h &&
           pictureClear_ == clear && keys.size() >= pictured_.size() &&
           std::equal(pictured_.begin(), pictured_.end(), keys.begin());
}

void ComposedOpening::apply(std::vector<DrawCall>& calls, Color4B clear, int pixelsWide,
                            int pixelsHigh, Size design,
                            const std::function<void(size_t)>& drawOpening) {
    // Taken before any replacement, so lastFrame_ describes the frame's own calls and not the copy
    // put in their place.
    std::vector<Key> keys;
    keys.reserve(calls.size());
    for (const DrawCall& call : calls) keys.push_back(keyOf(call));
    if (opensWithPicture(keys, clear, pixelsWide, pixelsHigh)) {
        ++reuses_;
        replaceOpening(calls, pictured_.size(), design);
        lastFrame_ = std::move(keys);
        return;
    }
    // Dropped before compose() draws over the texture; if no new picture comes about, pictured_
    // stays empty and the next frame cannot match old keys.
    forget();
    const size_t shared = sharedOpening(keys);
    const size_t drawing = size_t(std::count_if(calls.begin(), calls.begin() + long(shared),
                                                [](const DrawCall& c) { return c.isDrawing(); }));
    if (drawing >= kLeastDrawingCalls &&
        compose(shared, clear, pixelsWide, pixelsHigh, design, drawOpening)) {
        pictured_.assign(keys.begin(), keys.begin() + long(shared));
        // Keys compare textures by address, so the pictured ones are held to keep an address from
        // passing to another texture. This must precede replaceOpening(), which erases these
        // calls.
        for (size_t i = 0; i < shared; ++i) {
            if (calls[i].texture) holding_.push_back(calls[i].texture);
        }
        replaceOpening(calls, shared, design);
    }
    lastFrame_ = std::move(keys);
}

// Into a target of the screen's resolution, with the screen's mapping of
// design points onto pixels, starting from the clear colour as the screen
// does; switching back gives the screen its own mapping and clip again.
bool ComposedOpening::compose(size_t count, Color4B clear, int w, int h, Size design,
                              const std::function<void(size_t)>& drawOpening) {
    if (!SDL_RenderTargetSupported(renderer_)) return false;
    if (picture_ != nullptr && (pictureWide_ != w || pictureHigh_ != h)) {
        SDL_DestroyTexture(picture_);
        picture_ = nullptr;
    }
    if (picture_ == nullptr) {
        picture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (picture_ == nullptr) return false;
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
        pictureWide_ = w;
        pictureHigh_ = h;
    }
    if (SDL_SetRenderTarget(renderer_, picture_) != 0) return false;
    // A picture 1280 pixels wide for a design width of 640 gets a horizontal scale of 2.
    SDL_RenderSetScale(renderer_, float(w) / design.width, float(h) / design.height);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    drawOpening(count);
    SDL_SetRenderTarget(renderer_, nullptr);
    pictureClear_ = clear;
    return true;
}

void ComposedOpening::replaceOpening(std::vector<DrawCall>& calls, size_t count,
                                     Size design) const {
    DrawCall copy;
    copy.kind = DrawCall::Kind::Composed;
    copy.opaque = true;
    copy.picture = picture_;
    // In design points, not pixels: the screen's own scale stretches it over the whole output.
    copy.target = SDL_FRect{0.0f, 0.0f, design.width, design.height};
    calls.erase(calls.begin(), calls.begin() + long(count));
    calls.insert(calls.begin(), std::move(copy));
}

// The texture itself is kept, so compose() can draw into it again if the size still fits.
void ComposedOpening::forget() {
    pictured_.clear();
    holding_.clear();
}

}  // namespace eng
