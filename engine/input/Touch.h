#pragma once
// Touch: one finger on the screen, in design coordinates (origin bottom left,
// y up). The event dispatcher owns it from touch-down to touch-up and hands
// it to the listeners.

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class Touch : public Ref {
public:
    Touch(int id, Vec2 location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace eng
