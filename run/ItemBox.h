#pragma once
// ItemBox: a treasure box. Collected, it adds one to the stored box count
// (opened later in the inventory with a key) and flags the inventory's hint.
// It glows and is a side pickup. The field layer owns it.
//
// create() is handed no manager: it asks FieldHost for the store when collected.

#include "run/Item.h"

class ItemBox : public Item {
public:
    static ItemBox* create();
    const char* getTypeName() const override { return "ItemBox"; }

    void objectDie(bool flag) override;

private:
    ItemBox() = default;
    bool initBox();
};
