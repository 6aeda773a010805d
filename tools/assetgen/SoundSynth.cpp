/*
 * Synthesises the game's sound effects and its background tune from code, as single-channel float
 * samples. render looks a name up and runs its recipe, which starts from a silent buffer, adds
 * tones, bells and filtered noise to it, and in some cases runs an echo over the mix. finish comes
 * last in each recipe, because layering and echo change the peak that it sets. Noise seeds are
 * fixed, so a recipe repeats the same sound on each call.
 */
#include "tools/assetgen/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>

namespace assetgen {
namespace {

// Being a double matters: i / kRate below would be an integer division with an integer rate, and
// time would stand still for a whole second.
constexpr double kRate = SoundSynth::kRate;
using Buffer = std::vector<float>;

// Deterministic noise: a xorshift generator seeded per sound.
class Noise {
public:
    // A xorshift state of 0 stays 0 for good, so seed 0 is replaced by 1.
    explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
    // The state is at least 1 and at most 4294967295, so the result lies above -1 and reaches at
    // most 1. Seed 1 first becomes 270369, which gives about -0.9999.
    double next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return (s_ / 4294967295.0) * 2 - 1;
    }

private:
    uint32_t s_;
};

double midiHz(double note) {
    // Note 69 is 440 Hz and every 12 notes double it: 57 gives 220 and 81 gives 880.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Attack-decay envelope: rises over a seconds, then falls exponentially with time constant d.
double env(double t, double a, double d) {
    if (t < 0) return 0;
    // With an attack of 0 this test fails for t = 0, so there is no division by zero. Both
    // branches meet at 1 when t equals a; d seconds later the level is about 0.37.
    if (t < a) return t / a;
    return std::exp(-(t - a) / d);
}

Buffer silence(double seconds) {
    return Buffer(static_cast<size_t>(seconds * kRate), 0.0f);
}

// Adds a tone with a pitch glide from f0 to f1, shaped by env(a, d), at time `at`.
enum class Wave { Sine, Triangle, Square, Saw };
double wave(Wave w, double phase) {
    // Phase counts whole cycles, not radians, and just its fraction matters. The triangle runs
    // from -1 at p = 0 to 1 at p = 0.5.
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * p);
        case Wave::Triangle:
            return 1 - 4 * std::fabs(p - 0.5);
        case Wave::Square:
            return p < 0.5 ? 0.7 : -0.7;
        case Wave::Saw:
            return 2 * p - 1;
    }
    return 0;
}

// Adds to what the buffer already holds, so layers mix, and drops samples past its end. Both
// frequencies must be above zero because the glide works by ratio: 160 to 40 Hz passes 80 Hz
// halfway.
void tone(Buffer& b, double at, double len, double f0, double f1, double gain, Wave w, double a,
          double d) {
    double phase = 0;
    const size_t start = static_cast<size_t>(at * kRate);
    const size_t n = static_cast<size_t>(len * kRate);
    for (size_t i = 0; i < n && start + i < b.size(); ++i) {
        const double t = i / kRate;
        const double f = f0 * std::pow(f1 / f0, t / len);
        // Summing the phase step by step keeps the wave continuous while the frequency moves;
        // computing it as f times t would bend the pitch of a glide.
        phase += f / kRate;
        b[start + i] += static_cast<float>(gain * env(t, a, d) * wave(w, phase));
    }
}

// A plucked or struck note: a few harmonics decaying at different speeds.
void bell(Buffer& b, double at, double hz, double gain, double decay) {
    tone(b, at, decay * 5, hz, hz, gain, Wave::Sine, 0.002, decay);
    tone(b, at, decay * 3, hz * 2.01, hz * 2.01, gain * 0.35, Wave::Sine, 0.002, decay * 0.5);
    tone(b, at, decay * 2, hz * 3.02, hz * 3.02, gain * 0.15, Wave::Sine, 0.001, decay * 0.3);
}

// Band-passed noise whose centre frequency glides from f0 to f1 (state-variable filter).
void noiseSweep(Buffer& b, double at, double len, double f0, double f1, double q, double gain,
                double a, double d, uint32_t seed) {
    Noise noise(seed);
    double low = 0, band = 0;
    const size_t start = static_cast<size_t>(at * kRate);
    const size_t n = static_cast<size_t>(len * kRate);
    for (size_t i = 0; i < n && start + i < b.size(); ++i) {
        const double t = i / kRate;
        const double f = f0 * std::pow(f1 / f0, t / len);
        // Capping the frequency at a sixth of the rate holds k to at most 2 * sin(pi / 6) = 1,
        // which keeps this filter stable. A smaller q damps less and gives a narrower, more
        // whistling band.
        const double k = 2 * std::sin(std::numbers::pi * std::min(f, kRate / 6) / kRate);
        const double high = noise.next() - low - q * band;
        band += k * high;
        low += k * band;
        b[start + i] += static_cast<float>(gain * env(t, a, d) * band);
    }
}

// A short feedback echo that gives the dry synthesis a stone-room tail.
void echo(Buffer& b, double delay, double feedback) {
    const size_t d = static_cast<size_t>(delay * kRate);
    // Working forwards in place lets echoes echo again: with feedback 0.3 the repeats come at 0.3,
    // 0.09 and 0.027. Starting at d keeps i - d inside the buffer, and feedback must stay below 1
    // or the repeats grow.
    for (size_t i = d; i < b.size(); ++i) b[i] += static_cast<float>(b[i - d] * feedback);
}

// Scales to a peak of `peak` and fades the last few milliseconds to avoid clicks.
Buffer finish(Buffer b, double peak = 0.85) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    // A silent buffer is left alone, avoiding a division by zero. For the rest, gains inside a
    // recipe set just the balance between layers, since the final loudness comes from peak.
    if (m > 0) {
        for (float& s : b) s = static_cast<float>(s * peak / m);
    }
    const size_t fade = std::min<size_t>(b.size(), static_cast<size_t>(0.01 * kRate));
    // Counts back from the end, so the last sample becomes exactly 0. This matters for recipes
    // whose notes are cut by the buffer's end, such as the second bell in coin.
    for (size_t i = 0; i < fade; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / fade;
    return b;
}

Buffer swish(uint32_t seed, double f0, double f1) {
    Buffer b = silence(0.28);
    noiseSweep(b, 0, 0.26, f0, f1, 0.5, 1.0, 0.03, 0.07, seed);
    tone(b, 0.05, 0.2, 2600, 2300, 0.12, Wave::Sine, 0.002, 0.05);  // blade ring
    return finish(b);
}

Buffer coin(double n1, double n2) {
    Buffer b = silence(0.45);
    bell(b, 0, midiHz(n1), 0.5, 0.05);
    bell(b, 0.07, midiHz(n2), 0.6, 0.12);
    return finish(b);
}

Buffer cascade() {
    Buffer b = silence(0.8);
    const double notes[] = {84, 88, 91, 96, 91, 96, 100};
    for (int i = 0; i < 7; ++i) bell(b, i * 0.06, midiHz(notes[i]), 0.4, 0.08);
    echo(b, 0.09, 0.25);
    return finish(b);
}

Buffer sparkleUp() {
    Buffer b = silence(0.4);
    const double notes[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i) bell(b, i * 0.045, midiHz(notes[i]), 0.45, 0.06);
    return finish(b);
}

Buffer boxOpen() {
    Buffer b = silence(0.7);
    tone(b, 0, 0.35, 180, 260, 0.3, Wave::Saw, 0.05, 0.25);  // creak
    noiseSweep(b, 0, 0.35, 900, 1500, 0.2, 0.3, 0.05, 0.2, 7);
    noiseSweep(b, 0.38, 0.08, 3000, 2000, 0.3, 0.8, 0.001, 0.02, 8);  // latch
    tone(b, 0.38, 0.25, 140, 90, 0.5, Wave::Sine, 0.002, 0.06);
    return finish(b);
}

Buffer horse() {
    Buffer b = silence(1.0);
    for (int i = 0; i < 6; ++i) {  // hoof clops
        // Delaying each odd clop by 0.03 makes the gaps alternate between 0.17 and 0.11 s, a
        // gallop rather than an even tick.
        const double t = i * 0.14 + (i % 2) * 0.03;
        noiseSweep(b, t, 0.06, 1200, 700, 0.4, 0.7, 0.001, 0.015, 20 + i);
        tone(b, t, 0.08, 300, 180, 0.4, Wave::Sine, 0.001, 0.02);
    }
    tone(b, 0.1, 0.7, 700, 520, 0.18, Wave::Saw, 0.05, 0.3);  // a whinny over the gallop
    return finish(b);
}

Buffer guard() {
    Buffer b = silence(0.9);
    for (double n : {72.0, 76.0, 79.0, 84.0}) {
        // The note number also sets the entry time: 72 starts at 0, 76 at 0.04 and 84 at 0.12 s.
        // Each voice slides up an octave to its note.
        tone(b, (n - 72) * 0.01, 0.8, midiHz(n - 12), midiHz(n), 0.2, Wave::Triangle, 0.1, 0.3);
    }
    noiseSweep(b, 0, 0.8, 2000, 6000, 0.3, 0.15, 0.2, 0.3, 30);
    echo(b, 0.07, 0.3);
    return finish(b);
}

Buffer guardEnd() {
    Buffer b = silence(0.6);
    const double notes[] = {88, 84, 79, 76};
    for (int i = 0; i < 4; ++i) bell(b, i * 0.07, midiHz(notes[i]), 0.35, 0.05);
    noiseSweep(b, 0, 0.4, 6000, 1500, 0.3, 0.2, 0.005, 0.12, 31);
    return finish(b);
}

Buffer powerAttack() {
    Buffer b = silence(0.8);
    tone(b, 0, 0.7, 160, 40, 0.9, Wave::Sine, 0.002, 0.25);
    noiseSweep(b, 0, 0.6, 1800, 200, 0.6, 1.0, 0.002, 0.12, 40);
    tone(b, 0, 0.3, 90, 50, 0.5, Wave::Square, 0.002, 0.08);
    return finish(b, 0.9);
}

Buffer straight() {
    Buffer b = silence(0.8);
    tone(b, 0, 0.6, 220, 1400, 0.35, Wave::Saw, 0.02, 0.3);
    // Slightly detuned from the saw, so the two beat against each other, at 3 Hz at first and 10
    // Hz by the end.
    tone(b, 0, 0.6, 223, 1410, 0.25, Wave::Square, 0.02, 0.3);
    noiseSweep(b, 0, 0.7, 500, 5000, 0.4, 0.6, 0.05, 0.25, 50);
    return finish(b);
}

Buffer die() {
    Buffer b = silence(1.7);
    const double notes[] = {64, 63, 62, 57};
    for (int i = 0; i < 4; ++i) {
        // The last note is held longer; it would end at 1.9 s, so the 1.7 s buffer cuts it and
        // finish fades the cut.
        const double at = i * 0.3, len = i == 3 ? 1.0 : 0.3;
        tone(b, at, len, midiHz(notes[i]), midiHz(notes[i]), 0.4, Wave::Triangle, 0.02, len * 0.6);
        tone(b, at, len, midiHz(notes[i] - 12), midiHz(notes[i] - 12), 0.25, Wave::Sine, 0.02,
             len * 0.7);
    }
    echo(b, 0.12, 0.3);
    return finish(b);
}

Buffer gotcha(bool big) {
    Buffer b = silence(big ? 1.4 : 0.9);
    const double run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) bell(b, i * 0.08, midiHz(run[i]), 0.35, 0.1);
    if (big) {
        for (double n : {72.0, 76.0, 79.0, 84.0}) {
            // The chord enters at 0.34 s, after the run's last note at 0.24, and ends at 1.34,
            // within the longer buffer.
            tone(b, 0.34, 1.0, midiHz(n), midiHz(n), 0.18, Wave::Square, 0.01, 0.45);
        }
    }
    echo(b, 0.11, 0.3);
    return finish(b);
}

Buffer heart() {
    Buffer b = silence(0.6);
    bell(b, 0, midiHz(76), 0.4, 0.1);
    bell(b, 0.1, midiHz(83), 0.5, 0.18);
    tone(b, 0, 0.5, midiHz(64), midiHz(64), 0.15, Wave::Triangle, 0.05, 0.2);
    return finish(b);
}

Buffer pop(double f0, double f1, double len) {
    Buffer b = silence(len);
    tone(b, 0, len, f0, f1, 0.8, Wave::Sine, 0.001, len * 0.3);
    noiseSweep(b, 0, 0.02, 3000, 3000, 0.5, 0.3, 0.0005, 0.005, 60);
    return finish(b);
}

Buffer wind() {
    Buffer b = silence(1.6);
    // The two layers glide in opposite directions with slow attacks, so the gust swells and shifts
    // instead of starting at once.
    noiseSweep(b, 0, 1.6, 300, 1200, 0.15, 1.0, 0.5, 0.5, 70);
    noiseSweep(b, 0.2, 1.3, 800, 400, 0.1, 0.6, 0.4, 0.4, 71);
    return finish(b, 0.7);
}

// The background tune: 16 bars of 4/4 at 120 beats a minute (32 s) in A minor,
// i - VI - III - VII, with a plucked arpeggio, a bass, a soft pad and a light
// pulse; every note ends inside the loop, so it joins itself without a seam.
Buffer bgm() {
    const double beat = 0.5, bar = 4 * beat;
    Buffer b = silence(16 * bar);
    const double roots[] = {57, 53, 48, 55};  // A, F, C, G
    // Semitones from root to third: 3 makes the first chord minor, 4 makes the others major. Bar 0
    // therefore gets 57, 60, 64 and 69.
    const int third[] = {3, 4, 4, 4};
    const double melody[] = {76, 74, 72, 71, 72, 74, 76, 79, 77, 76, 74, 72, 74, 71, 72, 74};
    for (int barIndex = 0; barIndex < 16; ++barIndex) {
        const double t0 = barIndex * bar;
        const double root = roots[barIndex % 4];
        const double chord[] = {root, root + third[barIndex % 4], root + 7, root + 12};
        for (double n : chord) {  // pad
            tone(b, t0, bar, midiHz(n), midiHz(n), 0.035, Wave::Triangle, 0.4, 1.2);
        }
        tone(b, t0, bar * 0.9, midiHz(root - 12), midiHz(root - 12), 0.22, Wave::Sine, 0.01, 0.7);
        // Seven semitones above the bass note, its fifth, entering on the third beat.
        tone(b, t0 + 2 * beat, bar * 0.45, midiHz(root - 5), midiHz(root - 5), 0.14, Wave::Sine,
             0.01, 0.4);
        for (int s = 0; s < 8; ++s) {  // eighth-note arpeggio
            // Stepping by 3 through four notes reaches each one twice a bar, in the order 0, 3, 2,
            // 1 for bar 0; adding barIndex shifts the starting note.
            const double n = chord[(s * 3 + barIndex) % 4] + 12;
            bell(b, t0 + s * beat / 2, midiHz(n), 0.07, 0.09);
        }
        if (barIndex >= 4) {  // the tune enters after the first round
            bell(b, t0, midiHz(melody[barIndex]), 0.12, 0.35);
            // Answers with the melody note three places ahead. The wrap keeps the index in range:
            // bar 15 takes entry 2.
            bell(b, t0 + 1.5 * beat, midiHz(melody[(barIndex + 3) % 16]), 0.08, 0.25);
        }
        for (int q = 0; q < 4; ++q) {  // soft pulse on the beats
            // The second and fourth beats are louder, and each beat has its own seed, 100 to 163,
            // so the ticks are not identical.
            noiseSweep(b, t0 + q * beat, 0.05, 6000, 5000, 0.5, q % 2 ? 0.05 : 0.03, 0.001, 0.012,
                       100 + barIndex * 4 + q);
        }
    }
    return finish(b, 0.7);
}

}  // namespace

std::vector<float> SoundSynth::render(const std::string& name) {
    static const std::map<std::string, std::function<Buffer()>> sounds = {
        {"attack1", [] { return swish(1, 4000, 700); }},
        {"attack2", [] { return swish(2, 5200, 900); }},
        {"boxopen", boxOpen},
        {"getcoin", [] { return coin(83, 88); }},
        {"getcoin2", cascade},
        {"item", sparkleUp},
        {"item_horse", horse},
        {"skill_guard", guard},
        {"skill_guard_end", guardEnd},
        {"skill_powerattack", powerAttack},
        {"skill_straight", straight},
        {"bgm", bgm},
        {"die", die},
        {"game_coin", [] { return coin(88, 95); }},
        {"gotcha_1", [] { return gotcha(false); }},
        {"gotcha_2", [] { return gotcha(true); }},
        {"item_hart", heart},
        {"pop", [] { return pop(900, 250, 0.14); }},
        {"pop2", [] { return pop(1400, 700, 0.08); }},
        {"wind", wind},
    };
    const auto it = sounds.find(name);
    // An unknown name yields an empty buffer instead of an error, so callers can test for that.
    // Nothing is cached: each call synthesises the sound again.
    return it == sounds.end() ? Buffer{} : it->second();
}

}  // namespace assetgen
