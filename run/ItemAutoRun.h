#pragma once
// ItemAutoRun: one half of the horse carriage pickup - part 1 the horse,
// part 2 the cart one column to its right. The two halves are linked; taking
// either collects both and starts the carriage ride. The field layer owns
// both; the links do not own.
//
// create(part) is handed no manager: the ride goes to FieldHost (applyAutoRun).

#include "run/Item.h"

class ItemAutoRun : public Item {
public:
    static ItemAutoRun* create(int part);
    const char* getTypeName() const override { return "ItemAutoRun"; }

    void objectDie(bool flag) override;

    void setAnotherBody(ItemAutoRun* other) { anotherBody_ = other; }
    ItemAutoRun* getAnotherBody() const { return anotherBody_; }
    // Called by the other half when it is taken: clears this cell and leaves.
    void objectAnotherDie();
    int getPart() const { return part_; }

private:
    ItemAutoRun() = default;
    bool initAutoRun(int part);

    int part_ = 1;
    ItemAutoRun* anotherBody_ = nullptr;
};
