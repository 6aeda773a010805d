#pragma once
// SdlRenderer: the Renderer over an SDL_Renderer.
//
// Maps design space (points, origin bottom left, y up) onto the target: a
// window's renderer, letterboxed with SDL's logical size, or, headless, a
// software renderer drawing into a surface it owns (tests, tools, CI and
// screenshots). Axis-aligned quads become plain texture copies, the fast
// path nearly every sprite takes; rotated or skewed quads go through
// SDL_RenderGeometry. The application loop owns the renderer and hands it
// to the director for each frame it draws.
//
// It draws no pixel it knows to be covered: a frame cleared to black in a
// window is cleared once (the bars and the design area together), and a
// fill of the whole design area at full opacity (a backdrop colour layer)
// waits for the next drawing, which drops it when that drawing is an opaque
// picture over the whole design area at full opacity.
//
//   auto renderer = eng::SdlRenderer::createHeadless(1242, 2208);
//   director->drawScene(*renderer);
//   renderer->savePng("shot.png");

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class SdlRenderer : public Renderer {
public:
    // Draws through an existing (window) renderer, which stays the caller's.
    explicit SdlRenderer(SDL_Renderer* renderer, Size designSize = kDesignSize);
    // A software renderer on its own width x height surface; nullptr on failure.
    static std::unique_ptr<SdlRenderer> createHeadless(int width = int(kDesignSize.width),
                                                       int height = int(kDesignSize.height),
                                                       Size designSize = kDesignSize);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void drawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                     const Transform& world, Color4B colour, bool flipX = false,
                     bool flipY = false) override;
    void fillRect(const Rect& dest, const Transform& world, Color4B colour) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void clear(Color4B colour) override;
    void setBlendMode(BlendMode mode) override;
    // A render target of the design area's size on the target (in a window,
    // the window's pixels), made on first use and kept.
    bool beginLayer(Color4B background) override;
    void endLayer(uint8_t opacity) override;

    // Window: shows the frame. Headless: finishes the queued drawing.
    void present();
    // The design area as drawn so far, at the target's resolution (read it
    // before present() in a window).
    Image readPixels();
    bool savePng(const std::string& path);
    // The pixel covering a design point (tests; sample pixel centres, x.5).
    Color4B readPixel(Vec2 designPoint);

    // The offscreen layer's size in pixels; 0 x 0 before the first layer.
    int getLayerPixelsWide() const { return layerWidth_; }
    int getLayerPixelsHigh() const { return layerHeight_; }

    // Full-screen fills left out because what came next covered them.
    uint64_t getCoveredFillsSkipped() const { return coveredFillsSkipped_; }

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    SDL_Surface* getSurface() const { return surface_; }
    Size getDesignSize() const { return designSize_; }
    bool isHeadless() const { return surface_ != nullptr; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Size designSize);
    void setUpTarget();
    void applyClip();
    void drawRotated(const Texture& texture, const Rect& source, const Rect& dest,
                     const Transform& world, Color4B colour, bool flipX, bool flipY);
    void fillRotated(const Rect& dest, const Transform& world, Color4B colour);
    // One quad of dest under world, corners from top left clockwise with the given texture
    // coordinates; a null texture fills it with the colour.
    void drawQuad(SDL_Texture* sdlTexture, const Rect& dest, const Transform& world, Color4B colour,
                  const float us[4], const float vs[4]);
    // Target rectangle (points, y down) of an axis-aligned node rectangle.
    SDL_FRect targetRect(const Rect& dest, const Transform& world) const;
    bool coversDesignArea(const SDL_FRect& target) const;
    void drawingAreaPixels(int& width, int& height) const;
    // An opaque fill over everything may wait: nothing can show through it.
    bool canHoldBackFill(Color4B colour) const;
    void flushHeldBackFill();

    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned, with renderer_, when headless
    Size designSize_;
    bool letterboxed_ = false;
    int sdlBlendMode_ = 0;
    std::vector<ClipRect> clipStack_;  // in target points, y down
    bool clipEmpty_ = false;

    // Every pixel of the screen is opaque (cleared since it was made); only
    // then may a covered fill be left out without changing the alpha.
    bool screenOpaque_ = false;
    bool fillHeldBack_ = false;
    Color4B heldBackColour_;
    uint64_t coveredFillsSkipped_ = 0;

    SDL_Texture* layerTexture_ = nullptr;  // owned; drawn into between begin/endLayer
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    bool inLayer_ = false;
    std::vector<ClipRect> clipsOutsideLayer_;  // the screen's clips while in the layer
};

}  // namespace eng
