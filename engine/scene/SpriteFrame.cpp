/*
 * Builds frames that pair a texture with a rectangle. The factories all end in createWithTexture,
 * which autoreleases the result, so a caller that keeps a frame must retain it.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    // Returns before createWithTexture, which accepts a null texture and would hide the failed
    // load behind an empty frame.
    if (texture == nullptr) return nullptr;
    SpriteFrame* frame = createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
    frame->name_ = file;
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) return nullptr;
    SpriteFrame* frame = createWithTexture(texture, rect);
    frame->name_ = file;
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->autorelease();
    return frame;
}

}  // namespace eng
