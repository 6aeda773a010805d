#pragma once
// Renderer: the drawing interface nodes draw through. Everything is given in
// a node's own space (points, y up) plus that node's world transform; the
// back-end maps design space onto its target (window or software surface).

#include "engine/base/Types.h"

namespace eng {

class Texture;

enum class BlendMode { Normal, Additive };

class Renderer {
public:
    virtual ~Renderer() = default;

    // Draws the pixel rectangle `source` of the texture (top-left origin)
    // over the node-space rectangle `dest`, modulated by `colour` (alpha is
    // the displayed opacity).
    virtual void drawTexture(const Texture& texture, const Rect& source, const Rect& dest,
                             const Transform& world, Color4B colour, bool flipX = false,
                             bool flipY = false) = 0;

    // Fills the node-space rectangle `dest` (blended by colour.a).
    virtual void fillRect(const Rect& dest, const Transform& world, Color4B colour) = 0;

    // Restricts drawing to a world-space rectangle, intersected with the
    // current clip, until the matching popClipRect().
    virtual void pushClipRect(const Rect& worldRect) = 0;
    virtual void popClipRect() = 0;

    // Fills the whole design area.
    virtual void clear(Color4B colour) = 0;

    // The frame's drawing is complete: a back-end that holds drawing back
    // makes it now.
    virtual void finishFrame() {}

    // How the following drawTexture calls mix with what is below (normal
    // alpha blending unless told otherwise; additive for glowing particles).
    virtual void setBlendMode(BlendMode mode) { (void)mode; }

    // Group opacity (the cross-fade of two scenes): beginLayer sends the
    // following drawing into an offscreen picture of the design area, first
    // filled with `background`; endLayer lays that picture over what was drawn
    // before, at `opacity`. Layers do not nest. A back-end without offscreen
    // targets answers false and the drawing goes straight on to the target;
    // endLayer is then not called.
    virtual bool beginLayer(Color4B background) {
        (void)background;
        return false;
    }
    virtual void endLayer(uint8_t opacity) { (void)opacity; }
};

}  // namespace eng
