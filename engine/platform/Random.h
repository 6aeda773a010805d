#pragma once
// Random: the one random engine the whole game draws from.
//
// Every draw of the game (enemy lines, drops, sounds) goes through this
// process-wide std::mt19937, so a run is reproducible from its seed
// (the program's --seed option). Main thread only.
//
//   auto* rng = eng::Random::getInstance();
//   rng->seed(42);
//   int column = rng->randomInt(0, 8);        // 0..8, both ends included
//   std::shuffle(v.begin(), v.end(), rng->engine());

#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    static Random* getInstance();

    void seed(uint32_t value);
    // Uniform in [a, b], both ends included; the ends may come in either order.
    int randomInt(int a, int b);
    // Uniform in [0, 1).
    float randomReal();
    uint32_t randomUint32();
    std::mt19937& engine() { return engine_; }

private:
    Random();
    std::mt19937 engine_;
};

}  // namespace eng
