#pragma once
// StretchCache: on SDL's software renderer, the pictures drawn at another
// size than their pixels', kept already stretched to the pixels they cover,
// so that drawing one again is a blit of the same size.
//
// For a smooth (linear) copy at another size, the software renderer
// stretches the source rectangle into a temporary surface of the size the
// copy covers (SDL_SoftStretchLinear) and blits that with the copy's colour,
// alpha and blend mode; a copy without blending or modulation is stretched
// straight into the target, the same pixels. The cache keeps that surface:
// the same stretch of the same pixels, then the same blit, so the picture
// is the same pixel for pixel. What SDL does otherwise is left to it:
//   - a copy that crosses the clip inside the target: SDL cuts the source
//     in proportion before it stretches (one that crosses the target's own
//     edge is stretched whole, then cut: cached);
//   - a mirrored copy (another path), a nearest-pixel one, a viewport that
//     does not cover the whole target (a window with bars), any other
//     renderer.
//
// A picture is made on the second copy of the same pixels at the same size
// (a size that changes every frame never makes one), and let go when no copy
// used it for a while or the pictures would exceed their budget. Keys hold
// the texture's serial and generation: new pixels, or another texture at a
// dead one's address, never meet an old picture.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/base/Types.h"

namespace eng {

class Texture;

class StretchCache {
public:
    // Pictures kept at most, in bytes, and flushes a picture is kept unused.
    static constexpr size_t kBudgetBytes = size_t(8) << 20;
    static constexpr uint64_t kKeptFlushes = 120;

    explicit StretchCache(SDL_Renderer* renderer);
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    // Makes the copy (target in the renderer's logical points, the texture's
    // SDL texture already made, `clip` the clip in force or null) from a
    // stretched picture and returns true; false, having drawn nothing, when
    // it is one for SDL to make.
    bool copy(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
              Color4B colour, int blendMode, const SDL_Rect* clip);
    // A queue's drawing is made: pictures long unused are let go.
    void endFlush();

    // Off: every copy is SDL's (the pictures kept are let go).
    void setEnabled(bool enabled);
    bool isActive() const { return enabled_ && software_; }
    uint64_t getCopies() const { return copies_; }
    size_t getBytes() const { return bytes_; }

private:
    struct Key {
        uint64_t serial;
        uint32_t generation;
        int x, y, w, h;              // source pixels
        int pixelsWide, pixelsHigh;  // covered on the target
        bool operator==(const Key& other) const;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        SDL_Texture* picture = nullptr;  // null: seen once, not made yet
        uint64_t lastUsed = 0;
        size_t bytes = 0;
    };

    bool coversAsSdlWouldStretchIt(const SDL_FRect& target, int w, int h, const SDL_Rect* clip,
                                   float scaleX, float scaleY) const;
    bool make(const Texture& texture, const Key& key, Entry& entry);
    bool makeRoom(size_t bytes);
    void drop(Entry& entry);

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool enabled_ = true;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t flushes_ = 0;
    uint64_t copies_ = 0;
    size_t bytes_ = 0;
};

}  // namespace eng
