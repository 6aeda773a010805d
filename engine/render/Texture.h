#pragma once
// Texture: a picture ready to draw, with its size in pixels.
//
// It keeps the decoded pixels as an SDL surface and makes the SDL_Texture
// for a renderer lazily, on the first draw, so textures can be made (and
// sprites sized) where no renderer exists, as in logic-only tests. Shared by
// reference counting: the texture cache, sprites, sprite frames and labels
// retain the textures they show.

#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Image;
class PendingPixels;

class Texture : public Ref {
public:
    // Autoreleased; nullptr for an empty image.
    static Texture* createWithImage(const Image& image);
    // Takes ownership of the surface (any format); nullptr when it is null.
    static Texture* createWithSurface(SDL_Surface* surface);
    // A picture of a known size whose pixels are still being decoded: the
    // texture waits for them when it first needs them. Pixels that fail to
    // decode leave it empty (drawn as nothing, one note on stderr).
    static Texture* createPending(int width, int height, std::shared_ptr<PendingPixels> pixels);

    // New pixels of the same size (ownership of the surface passes here):
    // the SDL texture stays and receives them at its next use. False, and
    // the surface stays the caller's, when the size differs.
    bool replacePixels(SDL_Surface* surface);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return {float(width_), float(height_)}; }

    // True when every pixel is fully opaque (looked at once, on first ask).
    bool isOpaque() const;
    // The alpha of the pixel at (x, y) from the top left; 0 outside the picture.
    uint8_t alphaAt(int x, int y) const;
    // Counts the changes of the pixels (replacePixels), so a picture composed
    // from this texture knows when it is out of date.
    uint32_t getGeneration() const { return generation_; }
    // Names this texture among all of the process's, even one made later at
    // the same address: with the generation, what a copy kept of its pixels
    // was taken from.
    uint64_t getSerial() const { return serial_; }
    // The decoded pixels (ARGB8888), waited for if still pending; nullptr if
    // they failed. The SDL texture holds the same.
    SDL_Surface* getPixels() const { return pixels(); }

    // The SDL texture for this renderer, made on first use (nullptr on failure).
    SDL_Texture* getSdlTexture(SDL_Renderer* renderer) const;

    // Sets colour, alpha and blend modulation, skipping what is already set.
    void applyModulation(Color4B colour, int sdlBlendMode) const;
    // Linear sampling (smooth) or the nearest pixel (exact), skipping what is set.
    void applyScaleMode(bool smooth) const;

    // A renderer about to be destroyed drops its textures (SDL frees them with it).
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    explicit Texture(SDL_Surface* surface);
    Texture(int width, int height, std::shared_ptr<PendingPixels> pixels);
    // The decoded pixels, waited for if still pending; nullptr if they failed.
    SDL_Surface* pixels() const;
    void dropSdlTexture() const;

    mutable SDL_Surface* surface_ = nullptr;  // owned, ARGB8888
    mutable std::shared_ptr<PendingPixels> pending_;
    int width_ = 0;
    int height_ = 0;
    mutable SDL_Texture* sdlTexture_ = nullptr;  // owned by sdlRenderer_
    mutable SDL_Renderer* sdlRenderer_ = nullptr;
    mutable bool pixelsChanged_ = false;  // surface_ is newer than sdlTexture_
    uint32_t generation_ = 0;
    uint64_t serial_ = 0;
    enum class Opacity : uint8_t { Unknown, Opaque, Translucent };
    mutable Opacity opacity_ = Opacity::Unknown;
    mutable Color4B modulation_;
    mutable int blendMode_ = -1;
    mutable int scaleMode_ = -1;
};

}  // namespace eng
