/*
 * Shows a rectangle of a texture as a node. The create functions start from an empty sprite and
 * apply a file, texture or frame through the setters, which all end in setTextureRect so that
 * rectangle and content size change together. Drawing and alpha lookup then read that shared state
 * along with the flips.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace eng {

Sprite* Sprite::create() {
    return eng::initAndAutorelease(new Sprite(), &Sprite::init);
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* sprite = create(file);
    // Without a texture the rectangle stays empty, so a picture that failed to load keeps size 0.
    if (sprite->getTexture() != nullptr) sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* sprite = createWithTexture(texture);
    if (texture != nullptr) sprite->setTextureRect(rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(name);
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Sprite::setTexture(const std::string& file) {
    imageName_ = file;
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    setTextureRect(texture != nullptr ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        texture_ = nullptr;
        setTextureRect(Rect());
        return;
    }
    imageName_ = frame->getName();
    // Assigned directly, because setTexture would first select the whole texture.
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    imageName_ = frameName;
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    setSpriteFrame(frame);
    // The call above took the frame's own name, which can differ from the one it is registered
    // under; the requested name wins.
    imageName_ = frameName;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture_.get(), rect_);
    frame->setName(imageName_);
    return frame;
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Compares texture and rectangle, not identity or name, so a new frame from getSpriteFrame
    // also matches.
    return frame != nullptr && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

uint8_t Sprite::alphaAt(Vec2 local) const {
    const Size size = getContentSize();
    // A zero width or height always returns here, which keeps the divisions below from dividing by
    // zero.
    if (!texture_ || local.x < 0.0f || local.y < 0.0f || local.x >= size.width ||
        local.y >= size.height) {
        return 0;
    }
    // The texture's rectangle runs from its top left, the node's space from its bottom left.
    float u = local.x / size.width, v = 1.0f - local.y / size.height;
    if (flippedX_) u = 1.0f - u;
    if (flippedY_) v = 1.0f - v;
    // Scales the fractions to the rectangle, whatever the content size. With rectangle origin (10,
    // 20) and both sizes 40 x 20, point (10, 5) gives u 0.25, v 0.75 and pixel (20, 35); flipped
    // in x, pixel (40, 35).
    return texture_->alphaAt(static_cast<int>(rect_.origin.x + u * rect_.size.width),
                             static_cast<int>(rect_.origin.y + v * rect_.size.height));
}

void Sprite::draw(Renderer& renderer, const Transform& worldTransform) {
    if (!texture_ || rect_.size.width <= 0.0f || rect_.size.height <= 0.0f) return;
    const Size& size = getContentSize();
    // The rectangle is drawn over the whole content size, so a differing content size stretches
    // the picture.
    renderer.drawTexture(*texture_, rect_, Rect(0.0f, 0.0f, size.width, size.height),
                         worldTransform, Color4B(displayedColor_, displayedOpacity_), flippedX_,
                         flippedY_);
}

}  // namespace eng
