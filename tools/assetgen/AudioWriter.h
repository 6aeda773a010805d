#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Writes mono samples as a 16-bit PCM WAV file or as an MP3 file (libmp3lame).
// Both return false when the file cannot be written or encoded.
class AudioWriter {
public:
    static bool writeWav(const std::string& path, const std::vector<float>& samples, int rate);
    static bool writeMp3(const std::string& path, const std::vector<float>& samples, int rate);
};

}  // namespace assetgen
