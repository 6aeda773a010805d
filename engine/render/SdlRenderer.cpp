#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/render/DrawQueue.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// An int, because sdlBlendMode_ is stored as one; the calls that need SDL's own type cast it back.
int blendFor(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color sdlColour(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

}  // namespace

// The null surface marks the renderer as the caller's: the destructor then leaves it alive, and
// present() shows a window.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size designSize)
    : SdlRenderer(renderer, nullptr, designSize) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Size designSize)
    : renderer_(renderer),
      surface_(surface),
      designSize_(designSize),
      queue_(std::make_unique<DrawQueue>(renderer)) {
    sdlBlendMode_ = SDL_BLENDMODE_BLEND;
    setUpTarget();
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(int width, int height, Size designSize) {
    // Pixels of the allocator's fresh zeroed pages, touched only where a frame
    // is drawn: SDL's own surface would clear all of them (11 MB at the
    // design size), a cost most headless runs, which draw no frame, never need.
    void* pixels =
        width > 0 && height > 0 ? std::calloc(size_t(width) * size_t(height), 4) : nullptr;
    SDL_Surface* surface =
        pixels == nullptr ? nullptr
                          : SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                               SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        std::fprintf(stderr, "SdlRenderer: cannot make a %dx%d surface: %s\n", width, height,
                     pixels == nullptr ? "out of memory" : SDL_GetError());
        std::free(pixels);
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        std::fprintf(stderr, "SdlRenderer: no software renderer: %s\n", SDL_GetError());
        SDL_FreeSurface(surface);
        std::free(pixels);
        return nullptr;
    }
    auto headless = std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, designSize));
    headless->surfacePixels_ = pixels;
    return headless;
}

SdlRenderer::~SdlRenderer() {
    queue_.reset();  // its pictures are the renderer's
    if (layerTexture_ != nullptr) SDL_DestroyTexture(layerTexture_);
    Texture::forgetRenderer(renderer_);
    if (surface_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        std::free(surfacePixels_);
    }
}

// A target of another size than the design area shows it whole, letterboxed.
void SdlRenderer::setUpTarget() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // A window counts as letterboxed even when its size matches now, so the logical size is set
    // for it in any case. Only a surface of exactly the design size does without.
    letterboxed_ =
        width != int(designSize_.width) || height != int(designSize_.height) || surface_ == nullptr;
    if (letterboxed_) {
        SDL_RenderSetLogicalSize(renderer_, int(designSize_.width), int(designSize_.height));
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The size comes from the scale alone, not from the difference of the two
// edges: an unscaled picture keeps its exact size wherever it stands, so the
// software renderer copies it instead of taking its far slower scaling path.
SDL_FRect SdlRenderer::targetRect(const Rect& dest, const Transform& world, float designHeight) {
    const float width = world.a * dest.size.width;
    const float height = world.d * dest.size.height;
    const float x0 = world.a * dest.origin.x + world.tx;
    const float y0 = world.d * dest.origin.y + world.ty;
    const float left = width >= 0.0f ? x0 : x0 + width;
    const float bottom = height >= 0.0f ? y0 : y0 + height;
    return SDL_FRect{left, designHeight - (bottom + std::fabs(height)), std::fabs(width),
                     std::fabs(height)};
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                              const Transform& world, Color4B colour, bool flipX, bool flipY) {
    if (clipEmpty_ || colour.a == 0) return;
    if (texture.getSdlTexture(renderer_) == nullptr) return;
    if (!world.isAxisAligned()) {
        drawRotated(texture, source, dest, world, colour, flipX, flipY);
        return;
    }
    const SDL_FRect target = targetRect(dest, world, designSize_.height);
    // A negative scale mirrors the picture.
    const bool mirrorX = flipX != (world.a * dest.size.width < 0.0f);
    const bool mirrorY = flipY != (world.d * dest.size.height < 0.0f);
    // Edges rounded one by one: a rectangle growing from a fixed edge (a
    // cooldown fill) keeps that edge on the same pixel row.
    const int srcLeft = int(std::lround(source.minX()));
    const int srcTop = int(std::lround(source.minY()));
    const SDL_Rect src{srcLeft, srcTop, int(std::lround(source.maxX())) - srcLeft,
                       int(std::lround(source.maxY())) - srcTop};
    if (src.w <= 0 || src.h <= 0) return;
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    // Drawn as it is, an opaque picture leaves nothing below it showing.
    const bool opaque =
        colour.a == 255 && sdlBlendMode_ == SDL_BLENDMODE_BLEND && texture.isOpaque();
    SDL_Rect clip;
    queue_->copy(texture, src, target, flip, colour, sdlBlendMode_,
                 currentClip(clip) ? &clip : nullptr, opaque);
}

void SdlRenderer::drawRotated(const Texture& texture, const Rect& source, const Rect& dest,
                              const Transform& world, Color4B colour, bool flipX, bool flipY) {
    const float tw = float(texture.getPixelsWide());
    const float th = float(texture.getPixelsHigh());
    float u0 = source.minX() / tw, u1 = source.maxX() / tw;
    float v0 = source.minY() / th, v1 = source.maxY() / th;  // v0 = top of the picture
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    drawQuad(&texture, dest, world, colour, us, vs);
}

void SdlRenderer::fillRect(const Rect& dest, const Transform& world, Color4B colour) {
    if (clipEmpty_ || colour.a == 0) return;
    if (!world.isAxisAligned()) {
        fillRotated(dest, world, colour);
        return;
    }
    const SDL_FRect target = targetRect(dest, world, designSize_.height);
    const bool opaque = colour.a == 255 && sdlBlendMode_ == SDL_BLENDMODE_BLEND;
    SDL_Rect clip;
    queue_->fill(target, colour, sdlBlendMode_, currentClip(clip) ? &clip : nullptr, opaque);
}

void SdlRenderer::fillRotated(const Rect& dest, const Transform& world, Color4B colour) {
    // Without a texture the coordinates have no effect; the zeros merely fill the parameters.
    static const float kZero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    drawQuad(nullptr, dest, world, colour, kZero, kZero);
}

void SdlRenderer::drawQuad(const Texture* texture, const Rect& dest, const Transform& world,
                           Color4B colour, const float us[4], const float vs[4]) {
    const Vec2 corners[4] = {{dest.minX(), dest.maxY()},
                             {dest.maxX(), dest.maxY()},
                             {dest.maxX(), dest.minY()},
                             {dest.minX(), dest.minY()}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = world.apply(corners[i]);
        vertices[i].position = SDL_FPoint{p.x, designSize_.height - p.y};
        vertices[i].color = sdlColour(colour);
        vertices[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    SDL_Rect clip;
    queue_->geometry(texture, vertices, sdlBlendMode_, currentClip(clip) ? &clip : nullptr);
}

// The world rectangle's edges are rounded to whole points: a clip shows
// exactly the pixels whose centres it covers.
void SdlRenderer::pushClipRect(const Rect& worldRect) {
    const int left = int(std::lround(worldRect.minX()));
    const int right = int(std::lround(worldRect.maxX()));
    const int top = int(std::lround(designSize_.height - worldRect.maxY()));
    const int bottom = int(std::lround(designSize_.height - worldRect.minY()));
    ClipRect clip{left, top, std::max(0, right - left), std::max(0, bottom - top)};
    if (!clipStack_.empty()) {
        const ClipRect& outer = clipStack_.back();
        const int x0 = std::max(clip.x, outer.x);
        const int y0 = std::max(clip.y, outer.y);
        const int x1 = std::min(clip.x + clip.w, outer.x + outer.w);
        const int y1 = std::min(clip.y + clip.h, outer.y + outer.h);
        clip = ClipRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    clipStack_.push_back(clip);
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (!clipStack_.empty()) clipStack_.pop_back();
    applyClip();
}

bool SdlRenderer::currentClip(SDL_Rect& rect) const {
    if (clipStack_.empty()) return false;
    const ClipRect& clip = clipStack_.back();
    rect = SDL_Rect{clip.x, clip.y, clip.w, clip.h};
    return true;
}

void SdlRenderer::applyClip() {
    clipEmpty_ = !clipStack_.empty() && (clipStack_.back().w <= 0 || clipStack_.back().h <= 0);
    if (clipEmpty_) return;
    SDL_Rect rect;
    queue_->clip(currentClip(rect) ? &rect : nullptr);
}

void SdlRenderer::setSdlClip() {
    clipEmpty_ = !clipStack_.empty() && (clipStack_.back().w <= 0 || clipStack_.back().h <= 0);
    if (clipEmpty_) return;
    SDL_Rect rect;
    SDL_RenderSetClipRect(renderer_, currentClip(rect) ? &rect : nullptr);
}

// A clear of the whole screen waits with the frame's drawing: the queue
// makes it with the colour of an opaque fill over everything that opens the
// frame (the backdrop), or leaves it out where a composed picture covers
// the design area and no bars are around it.
void SdlRenderer::clear(Color4B colour) {
    if (clipStack_.empty()) {
        // Everything is drawn over: what waits to be drawn is simply gone.
        coveredDrawsSkipped_ += queue_->discard();
        setSdlClip();
        if (!inLayer_) {
            queue_->startOnClearedScreen(colour);
            return;
        }
        clearNow(colour);
        return;
    }
    flushQueue();
    fillDesignArea(colour);
}

void SdlRenderer::clearNow(Color4B colour) {
    if (!hasBars()) {
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderClear(renderer_);
        return;
    }
    // SDL_RenderClear ignores the clip and covers the bars: clear those to
    // black, then fill the design area itself, unless it is black already.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (colour != Color4B(0, 0, 0, 255)) fillDesignArea(colour);
}

void SdlRenderer::fillDesignArea(Color4B colour) {
    const SDL_FRect area{0.0f, 0.0f, designSize_.width, designSize_.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Bars: a window of another shape than the design area, or a layer's target
// (whose whole picture is the design area: never).
bool SdlRenderer::hasBars() const {
    if (inLayer_ || !letterboxed_) return false;
    int outputWide = 0;
    int outputHigh = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWide, &outputHigh);
    int wide = 0;
    int high = 0;
    drawingAreaPixels(wide, high);
    return wide < outputWide || high < outputHigh;
}

// Only remembered here; each drawing passes the mode on to SDL. A held fill keeps waiting and is
// later drawn with normal blending.
void SdlRenderer::setBlendMode(BlendMode mode) {
    sdlBlendMode_ = blendFor(mode);
}

// The design area's size in the target's pixels: in a window, the
// letterboxed area's; headless, the surface's. The design size itself
// when the target has no area (a minimised window).
void SdlRenderer::drawingAreaPixels(int& width, int& height) const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    width = int(std::lround(viewport.w * scaleX));
    height = int(std::lround(viewport.h * scaleY));
    if (width <= 0 || height <= 0) {
        width = int(designSize_.width);
        height = int(designSize_.height);
    }
}

// The layer is a texture target as large as the design area is on the
// target (a window's cross-fade draws no more pixels than its frames do),
// made on first use and again when the window's size changes. While it is
// the target SDL drops the logical size; a scale maps design points onto its
// pixels, and switching back restores the window's mapping.
bool SdlRenderer::beginLayer(Color4B background) {
    if (inLayer_ || !SDL_RenderTargetSupported(renderer_)) return false;
    flushQueue();
    int width = 0;
    int height = 0;
    drawingAreaPixels(width, height);
    if (layerTexture_ != nullptr && (layerWidth_ != width || layerHeight_ != height)) {
        SDL_DestroyTexture(layerTexture_);
        layerTexture_ = nullptr;
    }
    if (layerTexture_ == nullptr) {
        layerTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, width, height);
        if (layerTexture_ == nullptr) {
            std::fprintf(stderr, "SdlRenderer: no offscreen layer: %s\n", SDL_GetError());
            return false;
        }
        layerWidth_ = width;
        layerHeight_ = height;
    }
    if (SDL_SetRenderTarget(renderer_, layerTexture_) != 0) return false;
    SDL_RenderSetScale(renderer_, float(width) / designSize_.width,
                       float(height) / designSize_.height);
    inLayer_ = true;
    clipsOutsideLayer_.swap(clipStack_);
    clipStack_.clear();
    setSdlClip();
    const SDL_FRect area{0.0f, 0.0f, designSize_.width, designSize_.height};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderFillRectF(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlRenderer::endLayer(uint8_t opacity) {
    if (!inLayer_) return;
    flushQueue();
    inLayer_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    clipStack_.swap(clipsOutsideLayer_);
    clipsOutsideLayer_.clear();
    setSdlClip();
    if (clipEmpty_ || opacity == 0) return;
    SDL_SetTextureBlendMode(layerTexture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(layerTexture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(layerTexture_, opacity);
    const SDL_FRect area{0.0f, 0.0f, designSize_.width, designSize_.height};
    SDL_RenderCopyF(renderer_, layerTexture_, nullptr, &area);
}

// At the current target's resolution: SDL rounds each rectangle to its pixels.
void SdlRenderer::flushQueue() {
    if (queue_->empty()) return;
    int width = layerWidth_;
    int height = layerHeight_;
    if (!inLayer_) drawingAreaPixels(width, height);
    const bool bars = hasBars();
    coveredDrawsSkipped_ +=
        queue_->flush(designSize_, width, height, [this, bars](Color4B colour, bool covered) {
            // Under a picture covering the design area only the bars need it.
            if (!covered) {
                clearNow(colour);
            } else if (bars) {
                clearNow(Color4B(0, 0, 0, 255));
            }
        });
}

uint64_t SdlRenderer::getComposedOpeningsReused() const {
    return queue_->getComposedReuses();
}

void SdlRenderer::setStretchCacheEnabled(bool enabled) {
    flushQueue();
    queue_->getStretchCache().setEnabled(enabled);
}

uint64_t SdlRenderer::getStretchedCopies() const {
    return queue_->getStretchCache().getCopies();
}

size_t SdlRenderer::getStretchCacheBytes() const {
    return queue_->getStretchCache().getBytes();
}

void SdlRenderer::finishFrame() {
    flushQueue();
}

void SdlRenderer::present() {
    flushQueue();
    if (surface_ != nullptr) {
        SDL_RenderFlush(renderer_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

// The letterboxed area in output pixels, as SDL_RenderReadPixels reads it
// (its own viewport, held in output pixels, met with the area asked for),
// and the output pixels per design point on each axis. The logical viewport
// SDL reports is rounded down, so scaling it back may come out a pixel
// short (a 623 x 1106 window read 622 x 1106 pixels into a buffer of
// 622 x 1105): the area is asked for explicitly, and its buffer holds the
// whole of it, so SDL never writes past it.
SdlRenderer::OutputArea SdlRenderer::outputArea() const {
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    OutputArea out;
    SDL_RenderGetScale(renderer_, &out.scaleX, &out.scaleY);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // Up to the next whole pixel (a hair's tolerance for float error).
    const auto scaled = [](int logical, float scale) {
        return int(std::ceil(double(logical) * double(scale) - 0.01));
    };
    out.x = std::clamp(int(std::lround(viewport.x * out.scaleX)), 0, std::max(outputWidth, 0));
    out.y = std::clamp(int(std::lround(viewport.y * out.scaleY)), 0, std::max(outputHeight, 0));
    out.w = std::min(scaled(viewport.w, out.scaleX), outputWidth - out.x);
    out.h = std::min(scaled(viewport.h, out.scaleY), outputHeight - out.y);
    return out;
}

Image SdlRenderer::readPixels() {
    flushQueue();
    SDL_RenderFlush(renderer_);
    const OutputArea out = outputArea();
    if (out.w <= 0 || out.h <= 0) return {};
    const SDL_Rect area{out.x, out.y, out.w, out.h};
    std::vector<uint8_t> rgba(size_t(area.w) * size_t(area.h) * 4);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rgba.data(), area.w * 4) !=
        0) {
        std::fprintf(stderr, "SdlRenderer: cannot read pixels: %s\n", SDL_GetError());
        return {};
    }
    return Image(area.w, area.h, std::move(rgba));
}

bool SdlRenderer::savePng(const std::string& path) {
    Image image = readPixels();
    if (!image.saveToPng(path)) {
        std::fprintf(stderr, "SdlRenderer: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The output pixel under the design point: in a window the design area is
// scaled and may sit between bars, so the point is mapped as the drawing is.
Color4B SdlRenderer::readPixel(Vec2 designPoint) {
    flushQueue();
    SDL_RenderFlush(renderer_);
    const OutputArea out = outputArea();
    const SDL_Rect rect{out.x + int(std::floor(designPoint.x * out.scaleX)),
                        out.y + int(std::floor((designSize_.height - designPoint.y) * out.scaleY)),
                        1, 1};
    uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace eng
