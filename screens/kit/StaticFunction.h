#pragma once
// StaticFunction: the floating numbers and the particle burst the screens
// share. Each operation adds its node to the given parent at once; from then
// on the tree owns it and it removes itself when its show is over. The
// label-returning ones let the caller restyle the number (colour, outline,
// z-order). Operations only.

#include "engine/base/Types.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

class StaticFunction {
public:
    StaticFunction() = delete;

    // "+value" rising 100 points in 0.2 s, then fading out in 0.3 s.
    static void createNumperUp(eng::Node* parent, int value, eng::Vec2 position,
                               eng::Color3B colour);
    // "-value" in white, rising and fading like createNumperUp.
    static eng::Label* createNumperUpMinus(eng::Node* parent, int value, eng::Vec2 position);
    // The value in white, thrown in one 1 s jump 1000 points down and a random
    // -400..400 points sideways.
    static eng::Label* createNumperJumpDown(eng::Node* parent, int value, eng::Vec2 position);
    // An explosion-style burst of randomly coloured particles at depth z.
    static void playParticle(eng::Node* parent, eng::Vec2 position, float speed, float rate, int z);
};
