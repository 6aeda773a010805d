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
// window is cleared once (the bars and the design area together), and the
// drawing of a frame waits in a DrawQueue until the frame ends, which leaves
// out every copy and fill that opaque pictures or fills after it hide
// entirely (the run's backdrop under the field's tiles), and whatever lies
// wholly outside the design area.
//
//   auto renderer = eng::SdlRenderer::createHeadless(1242, 2208);
//   director->drawScene(*renderer);
//   renderer->savePng("shot.png");

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class DrawQueue;

class SdlRenderer : public Renderer {
public:
    // Target rectangle (points, y down) of an axis-aligned node rectangle in a
    // design area `designHeight` high: where a plain replay of a frame copies too.
    static SDL_FRect targetRect(const Rect& dest, const Transform& world, float designHeight);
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

    // Makes the drawing held back so far (the director calls it when a frame
    // is drawn; present and the pixel readers do too).
    void finishFrame() override;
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

    // Copies and fills left out because what came after them hid them.
    uint64_t getCoveredDrawsSkipped() const { return coveredDrawsSkipped_; }
    // Frames that drew their unchanged opening from one composed picture.
    uint64_t getComposedOpeningsReused() const;
    // Software renderer: scaled copies made from pictures kept stretched to
    // their drawn size (on by default; off, SDL stretches every one), and the
    // bytes those pictures hold.
    void setStretchCacheEnabled(bool enabled);
    uint64_t getStretchedCopies() const;
    size_t getStretchCacheBytes() const;

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    SDL_Surface* getSurface() const { return surface_; }
    Size getDesignSize() const { return designSize_; }
    bool isHeadless() const { return surface_ != nullptr; }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, Size designSize);
    void setUpTarget();
    // The clip of the top of clipStack_, queued after what is drawn so far;
    // setSdlClip sets it at once (the queue must be empty).
    void applyClip();
    void setSdlClip();
    bool currentClip(SDL_Rect& rect) const;
    void drawRotated(const Texture& texture, const Rect& source, const Rect& dest,
                     const Transform& world, Color4B colour, bool flipX, bool flipY);
    void fillRotated(const Rect& dest, const Transform& world, Color4B colour);
    // One quad of dest under world, corners from top left clockwise with the given texture
    // coordinates; a null texture fills it with the colour.
    void drawQuad(const Texture* texture, const Rect& dest, const Transform& world, Color4B colour,
                  const float us[4], const float vs[4]);
    void drawingAreaPixels(int& width, int& height) const;
    struct OutputArea {
        int x = 0, y = 0, w = 0, h = 0;      // the design area in output pixels
        float scaleX = 1.0f, scaleY = 1.0f;  // output pixels per design point
    };
    OutputArea outputArea() const;
    void flushQueue();
    void clearNow(Color4B colour);
    void fillDesignArea(Color4B colour);
    bool hasBars() const;

    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned, with renderer_, when headless
    void* surfacePixels_ = nullptr;   // owned: surface_'s pixels (malloc)
    Size designSize_;
    bool letterboxed_ = false;
    int sdlBlendMode_ = 0;
    std::vector<ClipRect> clipStack_;  // in target points, y down
    bool clipEmpty_ = false;

    std::unique_ptr<DrawQueue> queue_;
    uint64_t coveredDrawsSkipped_ = 0;

    SDL_Texture* layerTexture_ = nullptr;  // owned; drawn into between begin/endLayer
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    bool inLayer_ = false;
    std::vector<ClipRect> clipsOutsideLayer_;  // the screen's clips while in the layer
};

}  // namespace eng
