#pragma once
// SpriteFrame: a rectangle of a texture, the unit a sprite shows.
//
// Sheets cut into named rectangles live in the SpriteFrameCache; frames are
// also made on the fly for animations over whole files. The frame retains
// its texture; the rectangle is in pixels from the texture's top left.

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    // The whole picture of an image file or part of it; nullptr when the
    // file cannot be loaded.
    static SpriteFrame* create(const std::string& file);
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    // nullptr texture gives an empty frame (nothing drawn).
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect) { rect_ = rect; }
    // The frame's name in the cache, or the file it was cut from.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

}  // namespace eng
