// The picture decoder's threads and SDL's first look at the CPU. SDL works
// out the CPU's features the first time it is asked, unguarded: threads
// that ask at once can leave it believing the CPU has none, for the rest of
// the process. SDL then has no audio format converters (x86-64 builds have
// no plain fallback), so every sound needing a conversion fails to decode,
// and the game plays without music or clicks. The decoder's threads are the
// first in a process to use SDL side by side, so they must not race there.
//
// Each try is a fresh process (a death test's child, started anew), in
// which the decoding threads are the first to use SDL.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PictureDecoder.h"
#include "render_fixture.h"
#include "tests/support/TempDir.h"

namespace {

// Without a guard, about one fresh process in forty went wrong here (eight
// decoding threads): a hundred tries see it nine times in ten.
constexpr int kTries = 100;
constexpr int kPictures = 32;

// Many pictures decoded at once, then an audio conversion that goes through
// floats (22,050 Hz to 44,100 Hz, as a game's MP3 effects do).
[[noreturn]] void decodeAtOnceThenConvertSound(const std::string& picture) {
    std::vector<std::shared_ptr<eng::PendingPixels>> pending;
    for (int i = 0; i < kPictures; ++i) {
        pending.push_back(eng::PictureDecoder::getInstance().decodeLater(picture));
    }
    for (const auto& pixels : pending) SDL_FreeSurface(pixels->take());
    SDL_AudioCVT conversion;
    const int built =
        SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, 2, 22050, AUDIO_S16SYS, 2, 44100);
    std::exit(built >= 0 ? 0 : 1);
}

// Each death test's child runs the test's body again from its start, and
// leaves by std::exit, so a scratch folder it made would stay behind. The
// children use the parent's picture instead, named in the environment.
constexpr const char* kDecoderPictureVariable = "CRYPTAL_DECODER_THREADS_TEST_PICTURE";

TEST(DecoderThreadsDeathTest, LeaveSdlSeeingTheCpuSoSoundsStillConvert) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::optional<testsupport::TempDir> scratch;
    std::string picture;
    if (const char* parents = std::getenv(kDecoderPictureVariable)) {
        picture = parents;
    } else {
        scratch.emplace();
        picture = scratch->file("picture.png");
        ASSERT_TRUE(rendertest::stackedImage(64, 64, rendertest::kRed, rendertest::kBlue)
                        .saveToPng(picture));
        setenv(kDecoderPictureVariable, picture.c_str(), 1);
    }
    for (int attempt = 0; attempt < kTries; ++attempt) {
        EXPECT_EXIT(decodeAtOnceThenConvertSound(picture), ::testing::ExitedWithCode(0), "")
            << "try " << attempt << ": SDL lost the CPU's features, and with them its audio "
            << "converters";
    }
    if (scratch) unsetenv(kDecoderPictureVariable);
}

}  // namespace
