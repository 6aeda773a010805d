/*
 * Builds a focusable colour block with a centred caption, covers it with two picture children, and
 * shows one or the other by visibility alone. Nothing is remembered outside the node tree: each
 * later step finds the parts again by child name. A block has to come from create before dress,
 * which uses the caption without checking for it, while tint and pressAt pass over blocks that
 * have no faces.
 */
#include "bridge/desktop/DesktopButton.h"

#include "core/GameNames.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

namespace {

const eng::Color4B kBlockColour(90, 90, 110, 255);  // an undressed block's

// Stretch scales each axis on its own, so a 200 by 100 picture on a 400 by 150 block gets 2 and
// 1.5. A picture without a size keeps its scale, which avoids dividing by zero.
eng::Sprite* makeFace(const std::string& picture, eng::Size area, DesktopButton::Fit fit) {
    auto* face = eng::Sprite::create(picture);
    const eng::Size size = face->getContentSize();
    if (fit == DesktopButton::Fit::Stretch && size.width > 0.0f && size.height > 0.0f) {
        face->setScaleX(area.width / size.width);
        face->setScaleY(area.height / size.height);
    }
    face->setPosition(eng::Vec2(area.width / 2, area.height / 2));
    return face;
}

void showPressed(eng::Node* button, bool pressed) {
    eng::Node* face = button->getChildByName(DesktopButton::kFaceName);
    eng::Node* sunk = button->getChildByName(DesktopButton::kPressedFaceName);
    if (face == nullptr || sunk == nullptr) return;
    face->setVisible(!pressed);
    sunk->setVisible(pressed);
}

}  // namespace

eng::LayerColor* DesktopButton::create(const std::string& caption, eng::Rect area) {
    auto* button = eng::LayerColor::create(kBlockColour, area.size.width, area.size.height);
    button->setPosition(area.origin);
    button->setFocusable(true);
    auto* label = eng::Label::createWithTTF(caption, kDisplayFont, 56);
    // Leaves 10 points free on either side: a 400 wide block wraps its words at 380.
    label->setMaxLineWidth(area.size.width - 20.0f);
    label->setAlignment(eng::TextHAlignment::CENTER);
    label->setPosition(eng::Vec2(area.size.width / 2, area.size.height / 2));
    // Order 1 keeps the words above the faces, which dress adds at order 0.
    button->addChild(label, 1, kCaptionName);
    return button;
}

void DesktopButton::dress(eng::LayerColor* button, const std::string& picture,
                          const std::string& pressedPicture, Fit fit) {
    button->setOpacity(0);
    const eng::Size area = button->getContentSize();
    button->addChild(makeFace(picture, area, fit), 0, kFaceName);
    eng::Sprite* sunk = makeFace(pressedPicture, area, fit);
    sunk->setVisible(false);
    button->addChild(sunk, 0, kPressedFaceName);
    auto* caption = static_cast<eng::Label*>(button->getChildByName(kCaptionName));
    caption->enableOutline(eng::Color4B(0, 0, 0, 255), 3);
}

void DesktopButton::tint(eng::LayerColor* button, eng::Color3B colour) {
    for (const char* name : {kFaceName, kPressedFaceName}) {
        if (eng::Node* face = button->getChildByName(name)) face->setColor(colour);
    }
}

void DesktopButton::pressAt(eng::Node* screen, std::optional<eng::Vec2> point) {
    for (eng::Node* child : screen->getChildren()) {
        // The pressed face marks a dressed button. Any other node is searched in turn, so buttons
        // inside a nested box are found too.
        if (child->getChildByName(kPressedFaceName) != nullptr) {
            const eng::Size size = child->getContentSize();
            // The point is brought into the button's own space, so the rectangle starts at zero
            // wherever its parents stand.
            const bool on = point && eng::Rect(0.0f, 0.0f, size.width, size.height)
                                         .containsPoint(child->convertToNodeSpace(*point));
            showPressed(child, on);
        } else {
            pressAt(child, point);
        }
    }
}
