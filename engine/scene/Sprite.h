#pragma once
// Sprite: a node that shows a picture, a rectangle of a texture.
//
// The picture is centred on the position (anchor (0.5, 0.5)) and its
// content size follows the rectangle shown. Made from an image file, from a
// named frame of the SpriteFrameCache, or from a texture. A picture that
// cannot be loaded gives an empty sprite (nothing drawn, size 0) and one
// note on stderr, never a failure: the game carries on.
//
//   auto* hero = eng::Sprite::create("player/img_hero.png");
//   hero->setFlippedX(true);
//   auto* enemy = eng::Sprite::createWithSpriteFrameName("enemy_12");

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace eng {

class SpriteFrame;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    // Only the pixel rectangle `rect` (from the top left) of the file.
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite* asSprite() override { return this; }

    // Shows the whole picture of the file / texture.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }

    // Shows only this pixel rectangle of the texture (origin top left); the
    // content size becomes the rectangle's size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    // A new frame for what the sprite shows now (texture, rectangle, name).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // The picture's alpha at a point of the node's space (0 outside the picture).
    uint8_t alphaAt(Vec2 local) const;

    void draw(Renderer& renderer, const Transform& worldTransform) override;
    const char* getTypeName() const override { return "Sprite"; }
    // The image file or sprite-frame name shown.
    std::string getImageName() const override { return imageName_; }

protected:
    Sprite() = default;
    bool init() override;

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string imageName_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace eng
