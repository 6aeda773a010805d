#pragma once
// MenuItemToggle: a menu item that cycles through sub-items (two for an
// on/off switch), showing one at a time. A tap moves to the next sub-item and
// then runs the callback, which reads getSelectedIndex().
//
//   auto* music = eng::MenuItemToggle::createWithCallback(
//       [](eng::Ref* sender) { ... }, onItem, offItem);

#include <vector>

#include "engine/ui/MenuItem.h"

namespace eng {

class MenuItemToggle : public MenuItem {
public:
    static MenuItemToggle* createWithCallback(Callback callback,
                                              const std::vector<MenuItem*>& items);
    // Items in order; a trailing nullptr, if given, is ignored.
    template <typename... Items>
    static MenuItemToggle* createWithCallback(Callback callback, MenuItem* first, Items... rest) {
        return createWithCallback(std::move(callback),
                                  std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
    }

    void addSubItem(MenuItem* item);
    MenuItem* getSelectedItem() const;
    size_t getItemCount() const { return items_.size(); }
    unsigned getSelectedIndex() const { return selectedIndex_; }
    // Shows that sub-item (no callback).
    void setSelectedIndex(unsigned index);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* getTypeName() const override { return "MenuItemToggle"; }
    std::string getImageName() const override;

protected:
    MenuItemToggle() = default;

private:
    std::vector<MenuItem*> items_;  // children of this toggle
    unsigned selectedIndex_ = 0;
};

}  // namespace eng
