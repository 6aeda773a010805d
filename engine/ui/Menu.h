#pragma once
// Menu: a layer that holds MenuItems and turns touches into taps on them.
//
// One touch listener with scene-graph priority (it swallows the touches it
// claims): a touch that begins on an enabled, visible item is claimed and
// the item shows its selected look while the finger stays on it; sliding
// onto another item moves the selection there. The item under the finger
// when it lifts is activated; lifting elsewhere activates nothing. A
// disabled or hidden menu ignores touches. Opacity and colour cascade to
// the items. The menu sits at (0, 0) unless placed, and its items are
// positioned in its space.
//
//   auto* menu = eng::Menu::create(playItem, optionsItem);
//   menu->setPosition(0, 0);
//   addChild(menu);

#include <vector>

#include "engine/scene/Layer.h"

namespace eng {

class MenuItem;
class Touch;

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    // Items in order; a trailing nullptr, if given, is ignored.
    template <typename... Items>
    static Menu* create(MenuItem* first, Items... rest) {
        return createWithArray(std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item being pressed, if any.
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

    const char* getTypeName() const override { return "Menu"; }

protected:
    Menu() = default;
    bool initWithArray(const std::vector<MenuItem*>& items);

private:
    void installTouchListener();
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled();
    MenuItem* itemForTouch(const Touch* touch) const;
    bool isShownOnScreen() const;
    void select(MenuItem* item);

    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selectedItem_ = nullptr;  // one of the children, or null
};

}  // namespace eng
