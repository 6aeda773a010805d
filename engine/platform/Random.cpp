/*
 * Draws integers, reals and raw words from one shared engine, so every draw shifts the ones after
 * it.
 */
#include "engine/platform/Random.h"

#include <utility>

namespace eng {

Random* Random::getInstance() {
    static Random instance;
    return &instance;
}

// Runs differ until seed() is called.
Random::Random() : engine_(std::random_device{}()) {}

void Random::seed(uint32_t value) {
    engine_.seed(value);
}

int Random::randomInt(int a, int b) {
    // uniform_int_distribution requires a <= b; (8, 0) becomes (0, 8).
    if (a > b) std::swap(a, b);
    return std::uniform_int_distribution<int>(a, b)(engine_);
}

float Random::randomReal() {
    // generate_canonical may round up to exactly 1.0 in float; redraw then.
    for (;;) {
        float r = std::generate_canonical<float, 24>(engine_);
        if (r < 1.0f) return r;
    }
}

uint32_t Random::randomUint32() {
    return static_cast<uint32_t>(engine_());
}

}  // namespace eng
