#pragma once
// writeToneWav: writes a small sound file for the audio tests, a mono 16-bit
// PCM WAV at 22050 Hz holding a sine tone. Sample i is
// amplitude * sin(i * phaseStep).

#include <string>

namespace testsupport {

inline constexpr int kToneRate = 22050;

// Returns false when the file could not be written.
bool writeToneWav(const std::string& path, double seconds, int amplitude = 12000,
                  double phaseStep = 0.125);

}  // namespace testsupport
