/*
 * Turns an engine frame into a flat list of SDL-level calls and plays that list back. The drawing
 * methods of DumpingRenderer pass the request to the wrapped renderer first and then append a
 * Call, with the blend mode, the nesting of clips and the y direction already worked out, so that
 * the replay needs no engine state. finishFrame() completes the list with the state of the
 * textures; only then is it ready for NaiveReplay::draw(), and restoreTextures() comes after that.
 * Texture pointers are borrowed, so the textures must outlive the list.
 */
#pragma once
// A frame as a plain SDL2 program would draw it. DumpingRenderer draws
// through an SdlRenderer and writes down every copy, fill, clip and layer
// the nodes ask for, in target points (y down), with the SDL textures they
// name; NaiveReplay makes those calls again, one by one, as asked (every
// copy blended, nothing left out), on the same SDL renderer or another of
// the same size. The frame benchmark times the two against each other; the
// drawing tests check that the engine's frame is the same pixel for pixel.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace testsupport {

// One call of a dumped frame, in the target's design points (y down), as a
// plain SDL2 program would make it.
struct Call {
    enum class Kind { Clear, Copy, Geometry, Fill, Clip, Unclip, BeginLayer, EndLayer };
    // Decides which of the fields below count; the rest keep their defaults.
    // DumpingRenderer::clear() relies on Clear being the default.
    Kind kind = Kind::Clear;
    // Null for calls that draw no picture, which is how finishFrame() and restoreTextures() know
    // to skip them.
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect target{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // The tint of a copy, the colour of a fill, or the background of a clear or a new layer. For
    // EndLayer only the alpha counts: it holds the layer's opacity.
    SDL_Color colour{};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // Filled for Geometry only: four corners in the order quad() gives them, which the replay's
    // index table depends on.
    std::vector<SDL_Vertex> vertices;
    // Already cut down to the clips around it, so a replay sets it as it is and needs no stack.
    SDL_Rect clip{};
    // The texture's state once the engine's frame was drawn.
    SDL_Color before{255, 255, 255, 255};
    // These hold real values only after DumpingRenderer::finishFrame(); until then they are plain
    // defaults.
    SDL_BlendMode beforeBlend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode beforeScale = SDL_ScaleModeNearest;
};

// Draws through the engine's renderer and writes down what it was asked.
class DumpingRenderer : public eng::Renderer {
public:
    explicit DumpingRenderer(eng::SdlRenderer& inner) : inner_(inner) {}

    void drawTexture(const eng::Texture& texture, const eng::Rect& source, const eng::Rect& dest,
                     const eng::Transform& world, eng::Color4B colour, bool flipX,
                     bool flipY) override {
        // The engine draws even what the list leaves out below: a picture without an SDL texture
        // or with zero alpha gets no Call.
        inner_.drawTexture(texture, source, dest, world, colour, flipX, flipY);
        Call call;
        call.texture = texture.getSdlTexture(inner_.getSdlRenderer());
        call.colour = {colour.r, colour.g, colour.b, colour.a};
        call.blend = blend_;
        if (call.texture == nullptr || colour.a == 0) return;
        // Rounds the edges and takes the size from their difference, rather than rounding the size
        // itself. A source from 0.6 to 2.4 becomes left 1 and width 1, while its width of 1.8
        // would have rounded to 2. Sources that share an edge still share it after rounding.
        const int left = int(std::lround(source.minX()));
        const int top = int(std::lround(source.minY()));
        call.source = {left, top, int(std::lround(source.maxX())) - left,
                       int(std::lround(source.maxY())) - top};
        if (world.isAxisAligned()) {
            call.kind = Call::Kind::Copy;
            call.target = targetRect(dest, world);
            // A negative scale or a negative size mirrors the picture too, and two mirrorings
            // cancel out. With flipX set, world.a = -1 and a width of 10, the product is negative,
            // both sides are true and the copy is not flipped.
            const bool mirrorX = flipX != (world.a * dest.size.width < 0.0f);
            const bool mirrorY = flipY != (world.d * dest.size.height < 0.0f);
            call.flip = SDL_RendererFlip((mirrorX ? SDL_FLIP_HORIZONTAL : 0) |
                                         (mirrorY ? SDL_FLIP_VERTICAL : 0));
        } else {
            call.kind = Call::Kind::Geometry;
            // SDL takes texture coordinates of geometry as fractions of the texture: a source
            // starting at pixel 32 of a texture 128 wide gives u = 0.25. The unrounded source is
            // used here, unlike in a copy.
            const float tw = float(texture.getPixelsWide());
            const float th = float(texture.getPixelsHigh());
            call.vertices = quad(dest, world, colour, source.minX() / tw, source.maxX() / tw,
                                 source.minY() / th, source.maxY() / th);
        }
        calls.push_back(std::move(call));
    }

    void fillRect(const eng::Rect& dest, const eng::Transform& world,
                  eng::Color4B colour) override {
        inner_.fillRect(dest, world, colour);
        if (colour.a == 0) return;
        Call call;
        call.colour = {colour.r, colour.g, colour.b, colour.a};
        call.blend = blend_;
        if (world.isAxisAligned()) {
            call.kind = Call::Kind::Fill;
            call.target = targetRect(dest, world);
        } else {
            call.kind = Call::Kind::Geometry;
            // Without a texture the coordinates have no effect, so zeros will do.
            call.vertices = quad(dest, world, colour, 0, 0, 0, 0);
        }
        calls.push_back(std::move(call));
    }

    void pushClipRect(const eng::Rect& worldRect) override {
        inner_.pushClipRect(worldRect);
        // World y points up and SDL's points down, so the upper edge comes from maxY and the lower
        // from minY. Were the height 100, a rectangle from y 20 to 50 would get top 50 and bottom
        // 80. The edges are rounded separately, and a size below zero becomes zero.
        const int left = int(std::lround(worldRect.minX()));
        const int top = int(std::lround(kHeight - worldRect.maxY()));
        SDL_Rect clip{left, top, std::max(0, int(std::lround(worldRect.maxX())) - left),
                      std::max(0, int(std::lround(kHeight - worldRect.minY())) - top)};
        // The stack holds intersections, not the rectangles as asked, so its top alone describes
        // the whole nesting.
        if (!clips_.empty()) SDL_IntersectRect(&clip, &clips_.back(), &clip);
        clips_.push_back(clip);
        Call call;
        call.kind = Call::Kind::Clip;
        call.clip = clip;
        calls.push_back(call);
    }

    void popClipRect() override {
        inner_.popClipRect();
        if (!clips_.empty()) clips_.pop_back();
        Call call;
        // SDL has one clip and no stack, so leaving an inner clip means setting the outer one
        // again; only the last pop turns clipping off.
        call.kind = clips_.empty() ? Call::Kind::Unclip : Call::Kind::Clip;
        if (!clips_.empty()) call.clip = clips_.back();
        calls.push_back(call);
    }

    void clear(eng::Color4B colour) override {
        inner_.clear(colour);
        Call call;
        call.colour = {colour.r, colour.g, colour.b, colour.a};
        calls.push_back(call);
    }

    void setBlendMode(eng::BlendMode mode) override {
        inner_.setBlendMode(mode);
        // Not a call of its own: the mode is kept here and copied into each later picture or fill.
        // Modes other than Additive count as ordinary blending.
        blend_ = mode == eng::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    }

    bool beginLayer(eng::Color4B background) override {
        // When the engine opens no layer, none is recorded, so the replay stays on the same target
        // as the engine did.
        if (!inner_.beginLayer(background)) return false;
        Call call;
        call.kind = Call::Kind::BeginLayer;
        call.colour = {background.r, background.g, background.b, background.a};
        calls.push_back(call);
        return true;
    }

    void endLayer(uint8_t opacity) override {
        inner_.endLayer(opacity);
        Call call;
        call.kind = Call::Kind::EndLayer;
        call.colour = {255, 255, 255, opacity};
        calls.push_back(call);
    }

    // Notes each texture's state as the engine's frame left it.
    void finishFrame() override {
        inner_.finishFrame();
        // A texture used by several calls gets the same values in each of them, since they are
        // read after all the drawing. This must run before a replay, which changes these very
        // settings.
        for (Call& call : calls) {
            if (call.texture == nullptr) continue;
            SDL_GetTextureColorMod(call.texture, &call.before.r, &call.before.g, &call.before.b);
            SDL_GetTextureAlphaMod(call.texture, &call.before.a);
            SDL_GetTextureBlendMode(call.texture, &call.beforeBlend);
            SDL_GetTextureScaleMode(call.texture, &call.beforeScale);
        }
    }

    // Grows from call to call and from frame to frame; nothing in this class empties it, not even
    // clear().
    std::vector<Call> calls;

private:
    static constexpr float kHeight = eng::kDesignSize.height;

    static SDL_FRect targetRect(const eng::Rect& dest, const eng::Transform& world) {
        return eng::SdlRenderer::targetRect(dest, world, kHeight);
    }

    static std::vector<SDL_Vertex> quad(const eng::Rect& dest, const eng::Transform& world,
                                        eng::Color4B colour, float u0, float u1, float v0,
                                        float v1) {
        // Clockwise on the screen from the top left corner. The upper edge is maxY because world y
        // points up; it is paired with v0, the top of the picture.
        const eng::Vec2 corners[4] = {{dest.minX(), dest.maxY()},
                                      {dest.maxX(), dest.maxY()},
                                      {dest.maxX(), dest.minY()},
                                      {dest.minX(), dest.minY()}};
        const float us[4] = {u0, u1, u1, u0};
        const float vs[4] = {v0, v0, v1, v1};
        std::vector<SDL_Vertex> vertices(4);
        for (int i = 0; i < 4; ++i) {
            const eng::Vec2 p = world.apply(corners[i]);
            vertices[size_t(i)] = {SDL_FPoint{p.x, kHeight - p.y},
                                   SDL_Color{colour.r, colour.g, colour.b, colour.a},
                                   SDL_FPoint{us[i], vs[i]}};
        }
        return vertices;
    }

    eng::SdlRenderer& inner_;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Rect> clips_;
};

// The plain SDL2 loop: every dumped call as it stands.
class NaiveReplay {
public:
    explicit NaiveReplay(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~NaiveReplay() {
        if (layer_ != nullptr) SDL_DestroyTexture(layer_);
    }

    void draw(const std::vector<Call>& calls) {
        for (const Call& call : calls) replay(call);
        // SDL may queue drawing commands, so the flush hands them over before draw() returns. It
        // does not present the frame.
        SDL_RenderFlush(renderer_);
    }

    // Gives each texture the colour, alpha and blend mode it had before the
    // replay: the engine remembers what it last set on its textures.
    void restoreTextures(const std::vector<Call>& calls) const {
        // Every call that names a texture holds the same noted state, so the first one is enough
        // and later ones are skipped.
        std::vector<SDL_Texture*> seen;
        for (const Call& call : calls) {
            if (call.texture == nullptr ||
                std::find(seen.begin(), seen.end(), call.texture) != seen.end())
                continue;
            seen.push_back(call.texture);
            SDL_SetTextureColorMod(call.texture, call.before.r, call.before.g, call.before.b);
            SDL_SetTextureAlphaMod(call.texture, call.before.a);
            SDL_SetTextureBlendMode(call.texture, call.beforeBlend);
            SDL_SetTextureScaleMode(call.texture, call.beforeScale);
        }
    }

private:
    // Smooth unless the picture lands pixel for pixel on the output, as a
    // careful SDL2 program draws scaled pictures.
    SDL_ScaleMode scaleModeFor(const Call& call) const {
        // The target is in points and the source in pixels, so the scale in force decides. At
        // scale 2 a source 64 wide drawn 32 points wide covers 64 pixels and stays nearest; drawn
        // 40 wide it covers 80 and turns linear. Inside a layer this reads the layer's own scale.
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        const bool atItsSize = std::fabs(call.target.w * sx - float(call.source.w)) < 0.5f &&
                               std::fabs(call.target.h * sy - float(call.source.h)) < 0.5f;
        return atItsSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
    }

    void replay(const Call& call) {
        // Two triangles that share the diagonal from corner 0 to corner 2, which fits the order in
        // which quad() lists the corners.
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        const SDL_Color& c = call.colour;
        switch (call.kind) {
            case Call::Kind::Clear:
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderClear(renderer_);
                break;
            case Call::Kind::Copy:
                SDL_SetTextureScaleMode(call.texture, scaleModeFor(call));
                SDL_SetTextureBlendMode(call.texture, call.blend);
                SDL_SetTextureColorMod(call.texture, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(call.texture, c.a);
                SDL_RenderCopyExF(renderer_, call.texture, &call.source, &call.target, 0.0, nullptr,
                                  call.flip);
                break;
            case Call::Kind::Geometry:
                if (call.texture != nullptr) {
                    SDL_SetTextureScaleMode(call.texture, SDL_ScaleModeLinear);
                    SDL_SetTextureBlendMode(call.texture, call.blend);
                    // The vertices carry the tint and alpha already, so the texture's own
                    // modulation is set to neutral.
                    SDL_SetTextureColorMod(call.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(call.texture, 255);
                }
                SDL_RenderGeometry(renderer_, call.texture, call.vertices.data(), 4, kIndices, 6);
                break;
            case Call::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer_, call.blend);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &call.target);
                break;
            case Call::Kind::Clip:
                SDL_RenderSetClipRect(renderer_, &call.clip);
                break;
            case Call::Kind::Unclip:
                SDL_RenderSetClipRect(renderer_, nullptr);
                break;
            case Call::Kind::BeginLayer:
                beginLayer(c);
                break;
            case Call::Kind::EndLayer:
                endLayer(c.a);
                break;
        }
    }

    // A layer as large as the design area is on the target.
    void beginLayer(SDL_Color background) {
        // SDL reports the viewport in scaled units, so multiplying by the scale gives pixels: 400
        // units at scale 2 make a layer 800 wide. Both must be read before the target changes,
        // because the layer has a viewport and scale of its own.
        SDL_Rect viewport;
        SDL_RenderGetViewport(renderer_, &viewport);
        float sx = 1.0f, sy = 1.0f;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        const int w = int(std::lround(viewport.w * sx));
        const int h = int(std::lround(viewport.h * sy));
        // Made by the first layer and used again by later ones, so one NaiveReplay serves one
        // output size. As there is a single texture, layers must follow each other and not nest.
        if (layer_ == nullptr) {
            layer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, w, h);
        }
        SDL_SetRenderTarget(renderer_, layer_);
        // Set after the switch, since it applies to the current target. It lets the calls inside
        // the layer keep using design points.
        SDL_RenderSetScale(renderer_, float(w) / eng::kDesignSize.width,
                           float(h) / eng::kDesignSize.height);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(renderer_);
    }

    void endLayer(uint8_t opacity) {
        // The layer must stop being the target before it can be drawn from. The default target
        // comes back with its own scale, so the area below, in design points, covers the same
        // place.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetTextureBlendMode(layer_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(layer_, opacity);
        const SDL_FRect area{0.0f, 0.0f, eng::kDesignSize.width, eng::kDesignSize.height};
        SDL_RenderCopyF(renderer_, layer_, nullptr, &area);
    }

    SDL_Renderer* renderer_;
    SDL_Texture* layer_ = nullptr;
};

}  // namespace testsupport
