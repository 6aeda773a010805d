/*
 * Writes a 44-byte WAV header and then the sine samples one by one. Integers go out as they lie in
 * memory, so the file is right on a little-endian machine.
 */
#include "tests/support/WavTone.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace testsupport {

bool writeToneWav(const std::string& path, double seconds, int amplitude, double phaseStep) {
    const auto rate = static_cast<uint32_t>(kToneRate);
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples. Half a second
    // is 11025 samples, so 22086 here.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);        // format chunk size
    u16(1);         // PCM
    u16(1);         // mono
    u32(rate);      // samples per second
    u32(rate * 2);  // bytes per second
    u16(2);         // bytes per frame
    u16(16);        // bits per sample
    out.write("data", 4);
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * std::sin(i * phaseStep))));
    }
    return static_cast<bool>(out);
}

}  // namespace testsupport
