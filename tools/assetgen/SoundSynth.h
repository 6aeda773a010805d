#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The game's sound effects and background tune, synthesised from oscillators,
// noise, envelopes and filters. Every sound is a pure function of its name, so the
// build makes the same samples on every machine.
class SoundSynth {
public:
    static constexpr int kRate = 44100;

    // Mono samples in [-1, 1] for a sound's bare name without extension ("pop2",
    // "bgm"); empty when the name is unknown.
    static std::vector<float> render(const std::string& name);
};

}  // namespace assetgen
