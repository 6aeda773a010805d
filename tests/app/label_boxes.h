#pragma once
// Where each shown label of a screen lies against the boxes it must keep
// to: the screen's width, the button or box picture it is written on (its
// parent), and the picture it sits on (the topmost picture drawn before it
// under its middle, whatever node holds it: a jewel count on its panel).
// The scene and the overlay are walked in the order they are drawn.
//
//   for (const std::string& fault : labelsOutOfTheirBoxes()) ADD_FAILURE() << fault;

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DrawingOrder.h"
#include "engine/ui/MenuItemImage.h"

namespace labelboxes {

constexpr float kSlack = 0.5f;  // a rounding's worth

inline eng::Rect worldRectOf(const eng::Node& node) {
    return node.getNodeToWorldTransform().applyToRect(
        eng::Rect(eng::Vec2(), node.getContentSize()));
}

inline bool isShown(const eng::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible() || node->getOpacity() == 0) return false;
    }
    return true;
}

// A button or a box sprite: a picture whose own width is a label's room.
inline bool isPicture(const eng::Node* node) {
    return dynamic_cast<const eng::Sprite*>(node) != nullptr ||
           dynamic_cast<const eng::MenuItemImage*>(node) != nullptr;
}

// Something drawn under a label that shows at `point`.
inline bool showsAt(const eng::Node& node, eng::Vec2 point) {
    const eng::Vec2 local = node.getNodeToWorldTransform().inverse().apply(point);
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
        return sprite->alphaAt(local) > 0;
    }
    const eng::Size size = node.getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

class Walk {
public:
    explicit Walk(std::string where) : where_(std::move(where)) {}

    void visit(eng::Node* root) {
        eng::walkInDrawingOrder(root, [this](eng::Node& node, const eng::Rect& clip) {
            if (auto* label = dynamic_cast<eng::Label*>(&node)) check(*label, clip);
            if ((dynamic_cast<eng::Sprite*>(&node) != nullptr ||
                 dynamic_cast<eng::LayerColor*>(&node) != nullptr) &&
                isShown(&node)) {
                drawn_.push_back({&node, clip});
            }
        });
    }
    std::vector<std::string> faults;
    int checked = 0;  // labels shown

private:
    struct Drawn {
        eng::Node* node;
        eng::Rect clip;  // what of it shows
    };

    void check(const eng::Label& label, const eng::Rect& clip) {
        if (!isShown(&label) || label.getString().empty()) return;
        const eng::Rect r = worldRectOf(label);
        if (!clip.containsPoint({r.midX(), r.midY()})) return;  // scrolled out of its view
        ++checked;
        const float width = eng::Director::getInstance()->getWinSize().width;
        expectAcross(label, r, {0, 0, width, 1}, "the screen");
        if (isPicture(label.getParent())) {
            expectAcross(label, r, worldRectOf(*label.getParent()), "its picture");
        }
        const eng::Vec2 middle(r.midX(), r.midY());
        for (auto it = drawn_.rbegin(); it != drawn_.rend(); ++it) {
            if (!it->clip.containsPoint(middle) || !showsAt(*it->node, middle)) continue;
            if (it->node != label.getParent()) {
                expectAcross(label, r, worldRectOf(*it->node),
                             std::string("the ") + it->node->getTypeName() + " \"" +
                                 it->node->getImageName() + "\" under it");
            }
            break;
        }
    }
    void expectAcross(const eng::Label& label, const eng::Rect& r, const eng::Rect& box,
                      const std::string& what) {
        if (r.minX() >= box.minX() - kSlack && r.maxX() <= box.maxX() + kSlack) return;
        std::ostringstream fault;
        fault << where_ << ": \"" << label.getString() << "\" spans x " << r.minX() << " to "
              << r.maxX() << ", " << what << " " << box.minX() << " to " << box.maxX();
        faults.push_back(fault.str());
    }

    std::string where_;
    std::vector<Drawn> drawn_;  // the pictures drawn so far, in order
};

// The faults of every shown label of the running scene and the overlay;
// `checked` counts the labels shown.
inline std::vector<std::string> labelsOutOfTheirBoxes(const std::string& where,
                                                      int* checked = nullptr) {
    Walk walk(where);
    eng::Director* director = eng::Director::getInstance();
    if (eng::Scene* scene = director->getRunningScene()) walk.visit(scene);
    walk.visit(director->getOverlay());
    if (checked != nullptr) *checked = walk.checked;
    return walk.faults;
}

}  // namespace labelboxes
