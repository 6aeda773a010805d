/*
 * Holds a picture's pixels as one ARGB8888 surface and builds an SDL texture from them when a
 * renderer first asks. Pixels come from an image, a surface or a decoding still pending, and
 * whatever needs them goes through pixels(), which settles a pending decoding once. New pixels
 * only mark the SDL texture stale, and the next getSdlTexture uploads them. Opacity, modulation,
 * blend and scale mode are cached to skip repeated work. Textures holding an SDL texture are also
 * listed in a process-wide, mutex-guarded list, which forgetRenderer walks to detach them from a
 * renderer.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"

namespace eng {

namespace {

// Textures that hold an SDL texture, so a dying renderer can detach them.
// Never destroyed: a renderer or texture that is itself a static may die
// after it at exit and still walk it.
std::mutex& liveMutex() {
    static auto* mutex = new std::mutex();
    return *mutex;
}

std::vector<const Texture*>& liveTextures() {
    static auto* textures = new std::vector<const Texture*>();
    return *textures;
}

uint64_t nextSerial() {
    static std::atomic<uint64_t> serial{0};
    // Pre-increment, so the first serial is 1 and 0 is never handed out at the start; the atomic
    // keeps serials distinct across threads.
    return ++serial;
}

}  // namespace

Texture::Texture(SDL_Surface* surface)
    : surface_(surface), width_(surface->w), height_(surface->h), serial_(nextSerial()) {}

Texture::Texture(int width, int height, std::shared_ptr<PendingPixels> pixels)
    : pending_(std::move(pixels)), width_(width), height_(height), serial_(nextSerial()) {}

// Pixels still pending are not waited for: the decoding, if begun, ends
// with the pending pixels, which free what it made.
Texture::~Texture() {
    dropSdlTexture();
    if (!pending_) SDL_FreeSurface(surface_);
}

Texture* Texture::createPending(int width, int height, std::shared_ptr<PendingPixels> pixels) {
    // A size of zero or below, or no pending pixels, gives nullptr before anything is allocated.
    if (width <= 0 || height <= 0 || !pixels) return nullptr;
    auto* texture = new Texture(width, height, std::move(pixels));
    texture->autorelease();
    return texture;
}

SDL_Surface* Texture::pixels() const {
    // Once pending_ is gone the result is final: a failed decoding keeps returning nullptr and is
    // not tried again.
    if (!pending_) return surface_;
    // A file that could not be decoded was named by the decoder.
    surface_ = pending_->take();
    // width_ and height_ were promised before decoding, and isOpaque and alphaAt use them as loop
    // and index bounds, so a surface of another size is rejected.
    if (surface_ != nullptr && (surface_->w != width_ || surface_->h != height_)) {
        std::fprintf(stderr, "TextureCache: cannot load image \"%s\" (changed while it loaded)\n",
                     pending_->getPath().c_str());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    // Released only now because the message above still reads the path from it.
    pending_.reset();
    return surface_;
}

Texture* Texture::createWithImage(const Image& image) {
    if (image.isEmpty()) return nullptr;
    // The view borrows the image's bytes, four per pixel with no row padding. The conversion below
    // copies them, so the texture does not depend on the image staying alive.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.getData().data()), image.getWidth(), image.getHeight(), 32,
        image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (view == nullptr) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(view);
    return createWithSurface(copy);
}

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    if (surface == nullptr) return nullptr;
    // ARGB8888 matches the software renderer's target: the fastest blit.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The surface is already owned here, so it is freed even when the conversion fails.
        SDL_FreeSurface(surface);
        if (converted == nullptr) return nullptr;
        surface = converted;
    }
    auto* texture = new Texture(surface);
    texture->autorelease();
    return texture;
}

bool Texture::replacePixels(SDL_Surface* surface) {
    if (surface == nullptr || surface->w != width_ || surface->h != height_) return false;
    // Without this, a later pixels() would overwrite the new surface with the decoded one.
    pixels();  // a decoding still pending finishes first
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted == nullptr) return false;
        // Freed only after the conversion succeeded, since on false the caller still owns it.
        SDL_FreeSurface(surface);
        surface = converted;
    }
    SDL_FreeSurface(surface_);
    surface_ = surface;
    pixelsChanged_ = true;
    ++generation_;
    // The new pixels may differ in alpha, so the next isOpaque scans again.
    opacity_ = Opacity::Unknown;
    return true;
}

bool Texture::isOpaque() const {
    // Pixels that failed to decode count as translucent, so nothing is taken to be hidden behind
    // them.
    if (opacity_ == Opacity::Unknown && pixels() == nullptr) opacity_ = Opacity::Translucent;
    if (opacity_ == Opacity::Unknown) {
        bool opaque = true;
        SDL_LockSurface(surface_);
        // Stops after the first row holding a pixel that is not opaque. Rows are found by pitch,
        // which can exceed width * 4.
        for (int y = 0; y < height_ && opaque; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch);
            // ARGB8888: alpha is the top byte.
            for (int x = 0; x < width_; ++x) opaque &= (row[x] >> 24) == 0xffu;
        }
        SDL_UnlockSurface(surface_);
        opacity_ = opaque ? Opacity::Opaque : Opacity::Translucent;
    }
    return opacity_ == Opacity::Opaque;
}

uint8_t Texture::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // Answers without touching the surface once the picture is known to be opaque; the first call
    // scans it.
    if (isOpaque()) return 255;
    if (pixels() == nullptr) return 0;
    SDL_LockSurface(surface_);
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(surface_->pixels) + size_t(y) * surface_->pitch);
    // For example, 0x80ff0000 >> 24 gives 0x80, an alpha of 128.
    const auto alpha = static_cast<uint8_t>(row[x] >> 24);
    SDL_UnlockSurface(surface_);
    return alpha;
}

SDL_Texture* Texture::getSdlTexture(SDL_Renderer* renderer) const {
    if (sdlTexture_ != nullptr && sdlRenderer_ == renderer) {
        if (!pixelsChanged_) return sdlTexture_;
        // Same size: upload into the texture there is, when it holds our format.
        Uint32 format = 0;
        // If the format differs or the upload fails, control falls through and the texture is
        // rebuilt from surface_.
        if (SDL_QueryTexture(sdlTexture_, &format, nullptr, nullptr, nullptr) == 0 &&
            format == SDL_PIXELFORMAT_ARGB8888 &&
            SDL_UpdateTexture(sdlTexture_, nullptr, surface_->pixels, surface_->pitch) == 0) {
            pixelsChanged_ = false;
            return sdlTexture_;
        }
    }
    pixelsChanged_ = false;
    dropSdlTexture();
    if (pixels() == nullptr) return nullptr;
    sdlTexture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (sdlTexture_ == nullptr) return nullptr;
    sdlRenderer_ = renderer;
    // A new SDL texture starts with full modulation, while -1 matches no mode, so the next apply
    // calls set blend and scale mode afresh.
    modulation_ = Color4B(255, 255, 255, 255);
    blendMode_ = -1;
    scaleMode_ = -1;
    std::lock_guard<std::mutex> lock(liveMutex());
    liveTextures().push_back(this);
    return sdlTexture_;
}

void Texture::applyModulation(Color4B colour, int sdlBlendMode) const {
    if (sdlTexture_ == nullptr) return;
    if (colour.r != modulation_.r || colour.g != modulation_.g || colour.b != modulation_.b) {
        SDL_SetTextureColorMod(sdlTexture_, colour.r, colour.g, colour.b);
    }
    if (colour.a != modulation_.a) SDL_SetTextureAlphaMod(sdlTexture_, colour.a);
    modulation_ = colour;
    if (sdlBlendMode != blendMode_) {
        SDL_SetTextureBlendMode(sdlTexture_, SDL_BlendMode(sdlBlendMode));
        blendMode_ = sdlBlendMode;
    }
}

void Texture::applyScaleMode(bool smooth) const {
    if (sdlTexture_ == nullptr) return;
    const int mode = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    if (mode == scaleMode_) return;
    SDL_SetTextureScaleMode(sdlTexture_, SDL_ScaleMode(mode));
    scaleMode_ = mode;
}

void Texture::dropSdlTexture() const {
    if (sdlTexture_ == nullptr) return;
    SDL_DestroyTexture(sdlTexture_);
    sdlTexture_ = nullptr;
    sdlRenderer_ = nullptr;
    // The mutex is not recursive, so this method must not be called with it held.
    std::lock_guard<std::mutex> lock(liveMutex());
    auto& live = liveTextures();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Texture::forgetRenderer(SDL_Renderer* renderer) {
    std::lock_guard<std::mutex> lock(liveMutex());
    auto& live = liveTextures();
    for (const Texture* texture : live) {
        if (texture->sdlRenderer_ == renderer) {
            // Destroyed directly, as dropSdlTexture would lock the mutex again and erase from the
            // list during the walk. The surface stays, so another renderer can still get a
            // texture.
            SDL_DestroyTexture(texture->sdlTexture_);
            texture->sdlTexture_ = nullptr;
            texture->sdlRenderer_ = nullptr;
        }
    }
    live.erase(std::remove_if(live.begin(), live.end(),
                              [](const Texture* t) { return t->sdlTexture_ == nullptr; }),
               live.end());
}

}  // namespace eng
