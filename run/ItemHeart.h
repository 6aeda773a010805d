#pragma once
// ItemHeart: a heart that heals the player when struck. It is no side
// pickup: the player must strike it. The field layer owns it.
//
// create() is handed no manager: its heal goes to FieldHost (addHealthPoint).

#include "run/Item.h"

class ItemHeart : public Item {
public:
    static ItemHeart* create();
    const char* getTypeName() const override { return "ItemHeart"; }

    void objectDie(bool flag) override;

private:
    ItemHeart() = default;
};
