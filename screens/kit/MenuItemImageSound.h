#pragma once
// MenuItemImageSound: an image button that clicks ("pop2.mp3" through the
// sound manager's simple player; the effect setting decides whether it is
// heard) and then runs its tap callback like any image menu item. Owned by
// its menu.
//
// create() has no room for the sound manager: a tap asks HudHost for it.

#include <string>

#include "engine/ui/MenuItemImage.h"

class MenuItemImageSound : public eng::MenuItemImage {
public:
    static MenuItemImageSound* create(const std::string& normalFile,
                                      const std::string& selectedFile, Callback callback);

    void activate() override;
    const char* getTypeName() const override { return "MenuItemImageSound"; }

protected:
    MenuItemImageSound() = default;
};
