/*
 * Stores and heals health, moves the node and removes it with a short animation; healing stops at
 * the maximum setHealthPoint stored.
 */
#include "run/ObjectBase.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"

void ObjectBase::setHealthPoint(int h) {
    healthPoint_ = h;
    maxHealthPoint_ = h;
}

void ObjectBase::addHealthPoint(int h) {
    healthPoint_ = std::min(healthPoint_ + h, maxHealthPoint_);
}

void ObjectBase::dieAnimation() {
    // Earlier actions stop first, so no running move or scale competes with this sequence.
    stopAllActions();
    if (picture_ != nullptr) picture_->setOpacity(255);
    runAction(eng::Sequence::create({eng::ScaleTo::create(0.15f, 1.5f),
                                     eng::ScaleTo::create(0.2f, 0.0f), eng::RemoveSelf::create()}));
}

void ObjectBase::movePosition(int dx, int dy) {
    setPosition(getPosition() + eng::Vec2{static_cast<float>(dx), static_cast<float>(dy)});
}
