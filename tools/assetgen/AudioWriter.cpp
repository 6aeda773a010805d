/*
 * Turns float samples into 16-bit mono PCM and stores them either as a WAV file with a hand-built
 * header or as an MP3 stream from LAME. Both writers prepare their data through the same
 * conversion and open the output afterwards, so an encoding failure leaves an existing file
 * untouched.
 */
#include "tools/assetgen/AudioWriter.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace assetgen {
namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Clamping comes before scaling because a value beyond 1 would not fit 16 bits. 1.5 ends as 32767,
// -1 as -32767, and 0.5 is cut from 16383.5 to 16383.
std::vector<int16_t> toPcm(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm[i] = static_cast<int16_t>(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
    }
    return pcm;
}

// Lowest byte first, as WAV requires: 2036 in 4 bytes becomes F4 07 00 00. bytes must not exceed
// 4, the width of v.
void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

struct LameCloser {
    void operator()(lame_global_flags* g) const { lame_close(g); }
};

}  // namespace

bool AudioWriter::writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
    const std::vector<int16_t> pcm = toPcm(samples);
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> head;
    head.insert(head.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 36 header bytes remain, plus the data. 1000
    // samples give 2000 data bytes, 2036 here and a file of 2044.
    putLe(head, 36 + dataBytes, 4);
    head.insert(head.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    putLe(head, 16, 4);
    putLe(head, 1, 2);  // PCM
    putLe(head, 1, 2);  // mono
    putLe(head, static_cast<uint32_t>(rate), 4);
    // Bytes per second, then bytes per sample frame and bits per sample; all three follow from
    // mono 16-bit and must change together.
    putLe(head, static_cast<uint32_t>(rate * 2), 4);
    putLe(head, 2, 2);
    putLe(head, 16, 2);
    head.insert(head.end(), {'d', 'a', 't', 'a'});
    putLe(head, dataBytes, 4);
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    std::vector<uint8_t> body;
    body.reserve(dataBytes);
    for (int16_t s : pcm) putLe(body, static_cast<uint16_t>(s), 2);
    return std::fwrite(head.data(), 1, head.size(), f.get()) == head.size() &&
           std::fwrite(body.data(), 1, body.size(), f.get()) == body.size();
}

bool AudioWriter::writeMp3(const std::string& path, const std::vector<float>& samples, int rate) {
    std::unique_ptr<lame_global_flags, LameCloser> gf(lame_init());
    if (!gf) return false;
    lame_set_in_samplerate(gf.get(), rate);
    // Setting the output rate equal to the input rate keeps LAME from choosing another one and
    // resampling.
    lame_set_out_samplerate(gf.get(), rate);
    lame_set_num_channels(gf.get(), 1);
    lame_set_mode(gf.get(), MONO);
    lame_set_brate(gf.get(), 96);
    lame_set_quality(gf.get(), 5);
    // Without the tag frame, nothing at the start of the file has to be filled in after encoding.
    lame_set_bWriteVbrTag(gf.get(), 0);
    // Has to come after all settings and before the first encode call.
    if (lame_init_params(gf.get()) < 0) return false;

    std::vector<int16_t> pcm = toPcm(samples);
    // LAME's worst case is 1.25 times the samples plus 7200 bytes; the rest is room for the flush.
    // 44100 samples reserve 78709 bytes.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 16384);
    const int n = lame_encode_buffer(gf.get(), pcm.data(), pcm.data(), static_cast<int>(pcm.size()),
                                     mp3.data(), static_cast<int>(mp3.size()));
    if (n < 0) return false;
    // The encoder holds back samples until a frame is full. The flush appends them behind the
    // first n bytes; without it the end of the sound would be missing.
    const int tail = lame_encode_flush(gf.get(), mp3.data() + n, static_cast<int>(mp3.size()) - n);
    if (tail < 0) return false;
    File f(std::fopen(path.c_str(), "wb"));
    if (!f) return false;
    const size_t total = static_cast<size_t>(n + tail);
    return std::fwrite(mp3.data(), 1, total, f.get()) == total;
}

}  // namespace assetgen
