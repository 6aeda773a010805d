#pragma once
// ComposedOpening: the opening of a frame that stays the same from frame to
// frame (the title's sky, mountains and ground: full-screen pictures that
// nothing moves) drawn once into a picture of its own and then copied in
// one piece, until any of its calls changes.
//
// The DrawQueue hands it each frame's calls that start on a cleared screen.
// The longest opening two frames in a row share (the same textures with the
// same pixels, places, colours, blending and clips) is composed on the
// second frame, and replaced by one opaque copy of the composed picture on
// every frame that opens with it again. The picture holds the clear colour
// under the calls, at the target's own resolution, so the copy is the same
// pixel for pixel; it keeps its textures alive while it stands for them.

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/DrawCall.h"

namespace eng {

class ComposedOpening {
public:
    explicit ComposedOpening(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ComposedOpening();
    ComposedOpening(const ComposedOpening&) = delete;
    ComposedOpening& operator=(const ComposedOpening&) = delete;

    // Replaces the opening of `calls` by its composed picture, composing it
    // first when this frame repeats the last one's opening; drawOpening(n)
    // draws the first n calls on the current target. The area is `design`
    // points shown at pixelsWide x pixelsHigh.
    void apply(std::vector<DrawCall>& calls, Color4B clear, int pixelsWide, int pixelsHigh,
               Size design, const std::function<void(size_t)>& drawOpening);

    uint64_t getReuses() const { return reuses_; }

    // Fewer drawing calls than this are not worth a picture of their own.
    static constexpr size_t kLeastDrawingCalls = 3;

private:
    struct Key {
        DrawCall::Kind kind;
        const Texture* texture;
        uint32_t generation;
        int flip, blendMode;
        Color4B colour;
        bool clipped;
        SDL_Rect source, clip;
        SDL_FRect target;
        bool operator==(const Key& other) const;
    };

    static Key keyOf(const DrawCall& call);
    // How many of the first calls the last frame opened with alike, cut
    // back to where no clip is in force.
    size_t sharedOpening(const std::vector<Key>& keys) const;
    bool opensWithPicture(const std::vector<Key>& keys, Color4B clear, int w, int h) const;
    bool compose(size_t count, Color4B clear, int w, int h, Size design,
                 const std::function<void(size_t)>& drawOpening);
    void replaceOpening(std::vector<DrawCall>& calls, size_t count, Size design) const;
    void forget();

    SDL_Renderer* renderer_;
    SDL_Texture* picture_ = nullptr;  // owned
    int pictureWide_ = 0;
    int pictureHigh_ = 0;
    Color4B pictureClear_;
    std::vector<Key> pictured_;             // the calls the picture holds
    std::vector<RefPtr<Texture>> holding_;  // their textures, kept alive
    std::vector<Key> lastFrame_;
    uint64_t reuses_ = 0;
};

}  // namespace eng
