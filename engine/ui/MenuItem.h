#pragma once
// MenuItem: a tappable element of a Menu.
//
// The menu tracks the finger: selected() while the finger is on the item,
// unselected() when it leaves or lifts, activate() when it lifts on the
// item. activate() runs the callback (with the item) only while the item is
// enabled. Subclasses override these to add looks or sounds (the game's
// clicking button overrides activate()).

#include <functional>

#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create(Callback callback = nullptr);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The touchable area, in the item's own space.
    Rect rect() const;
    // True when the world point falls on the item.
    bool containsWorldPoint(Vec2 worldPoint) const;

    const char* getTypeName() const override { return "MenuItem"; }
    const MenuItem* asMenuItem() const override { return this; }

protected:
    MenuItem() = default;
    bool initWithCallback(Callback callback);

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace eng
