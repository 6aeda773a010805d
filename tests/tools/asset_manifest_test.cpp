// Every file of the asset manifest exists in the generated asset tree and decodes
// as its kind: pictures at their listed size, sounds through SDL_mixer, fonts
// through SDL_ttf, the policy text as non-empty UTF-8.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/assetgen/AssetManifest.h"

namespace {

using assetgen::AssetEntry;
using assetgen::AssetKind;
using assetgen::AssetManifest;

// CRYPTAL_ASSET_DIR names the tree (the test main defaults it to the build's own).
std::string assetDir() {
    const char* dir = std::getenv("CRYPTAL_ASSET_DIR");
    return dir ? dir : "";
}

std::string fullPath(const AssetEntry& e) {
    return (std::filesystem::path(assetDir()) / e.path).string();
}

// Strict UTF-8: no stray continuation bytes, no truncated or overlong sequences.
bool isUtf8(const std::string& s) {
    // The top bits of the lead byte give the number of continuation bytes: 0xC3 >> 5 is 6, so one
    // follows. A stray continuation byte such as 0xA9 matches no pattern and gives -1. An empty
    // string passes.
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80         ? 0
                          : (c >> 5) == 6  ? 1
                          : (c >> 4) == 14 ? 2
                          : (c >> 3) == 30 ? 3
                                           : -1;
        // 0xC0 and 0xC1 would spell an ASCII character in two bytes, so they are refused. The size
        // test keeps s[i + k] in range below: a lone 0xC3 at the end of a one-byte string has 0 +
        // 1 >= 1 and fails.
        if (extra < 0 || (extra == 1 && c < 0xc2) || i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            // A continuation byte has the form 10xxxxxx, so shifted by 6 it must be 2.
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        }
        i += extra + 1;
    }
    return true;
}

// The libraries and the audio device are opened once for the whole suite, hence the static
// members; the tests share them.
class AssetTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // This must come before SDL_Init, which picks the audio driver. The final 0 keeps a driver
        // the caller already chose.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound device on CI
        SDL_Init(SDL_INIT_AUDIO);
        IMG_Init(IMG_INIT_PNG);
        TTF_Init();
        Mix_Init(MIX_INIT_MP3);
        // A failure is only noted here, so the picture and font tests can still run; the sound
        // test asserts on it.
        audioOpen_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (audioOpen_) Mix_CloseAudio();
        Mix_Quit();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test looks for files
        // relative to an empty directory.
        ASSERT_FALSE(assetDir().empty()) << "CRYPTAL_ASSET_DIR must name the generated tree";
    }
    static bool audioOpen_;
};
bool AssetTree::audioOpen_ = false;

TEST_F(AssetTree, ManifestPathsAreUniqueAndPicturesHaveASize) {
    std::set<std::string> seen;
    for (const AssetEntry& e : AssetManifest::entries()) {
        EXPECT_TRUE(seen.insert(e.path).second) << "listed twice: " << e.path;
        if (e.kind == AssetKind::Picture) {
            EXPECT_GT(e.width * e.height, 0) << e.path;
        }
    }
    EXPECT_NE(AssetManifest::find("monster/img_monster.png"), nullptr);
    EXPECT_EQ(AssetManifest::find("swordcollection_ui/15.png"), nullptr)
        << "sword 15 is in no rank";
}

TEST_F(AssetTree, EveryPictureDecodesAtItsListedSize) {
    for (const AssetEntry& e : AssetManifest::entries()) {
        if (e.kind != AssetKind::Picture) continue;
        SDL_Surface* s = IMG_Load(fullPath(e).c_str());
        // Fatal, because the next lines read through the pointer.
        ASSERT_NE(s, nullptr) << e.path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, e.width) << e.path;
        EXPECT_EQ(s->h, e.height) << e.path;
        SDL_FreeSurface(s);
    }
}

TEST_F(AssetTree, EverySoundDecodesAsItsFormat) {
    ASSERT_TRUE(audioOpen_) << "SDL_AUDIODRIVER=dummy opens audio without a device: "
                            << Mix_GetError();
    for (const AssetEntry& e : AssetManifest::entries()) {
        if (e.kind != AssetKind::Wav && e.kind != AssetKind::Mp3) continue;
        std::ifstream in(fullPath(e), std::ios::binary);
        // Zero-filled, so a missing or short file leaves zeros that fail the checks below.
        std::string head(12, '\0');
        in.read(head.data(), 12);
        if (e.kind == AssetKind::Wav) {
            EXPECT_EQ(head.substr(0, 4), "RIFF") << e.path;
            // Bytes 4 to 7 hold the RIFF chunk size and are skipped.
            EXPECT_EQ(head.substr(8, 4), "WAVE") << e.path;
        } else {
            // An MPEG audio frame starts with eleven set bits: 0xFF, then the top three of the
            // next byte, as in 0xFB & 0xE0 == 0xE0. A file may instead begin with an ID3 tag.
            const bool frameSync = static_cast<unsigned char>(head[0]) == 0xff &&
                                   (static_cast<unsigned char>(head[1]) & 0xe0) == 0xe0;
            EXPECT_TRUE(frameSync || head.substr(0, 3) == "ID3")
                << e.path << " is not an MP3 stream";
        }
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath(e).c_str());
        ASSERT_NE(chunk, nullptr) << e.path << ": " << Mix_GetError();
        // The length is in bytes after conversion to the device's format. At 44100 Hz, stereo,
        // 16-bit, 4000 bytes are 1000 sample frames, about 23 ms.
        EXPECT_GT(chunk->alen, 4000u) << e.path << " decodes to almost nothing";
        Mix_FreeChunk(chunk);
    }
}

TEST_F(AssetTree, BackgroundMusicIsALoopOfTwentyToFortySeconds) {
    Mix_Music* music = Mix_LoadMUS((std::filesystem::path(assetDir()) / "sound/bgm.mp3").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    // Loaded a second time as a chunk, which decodes the whole file so its byte length gives the
    // duration.
    Mix_Chunk* chunk = Mix_LoadWAV((std::filesystem::path(assetDir()) / "sound/bgm.mp3").c_str());
    ASSERT_NE(chunk, nullptr);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // Bytes divided by bytes per second: 44100 * 2 * 2 is 176400, so 20 seconds take 3528000
    // bytes.
    const double seconds =
        double(chunk->alen) / (rate * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    EXPECT_GE(seconds, 20.0);
    EXPECT_LE(seconds, 40.0);
    Mix_FreeChunk(chunk);
    Mix_FreeMusic(music);
}

TEST_F(AssetTree, FontsOpenAndDrawText) {
    for (const AssetEntry& e : AssetManifest::entries()) {
        if (e.kind != AssetKind::Font) continue;
        TTF_Font* font = TTF_OpenFont(fullPath(e).c_str(), 40);
        ASSERT_NE(font, nullptr) << e.path << ": " << TTF_GetError();
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, "DISAGREE 0123M", {255, 255, 255, 255});
        ASSERT_NE(s, nullptr) << e.path;
        EXPECT_GT(s->w, 100) << e.path;
        SDL_FreeSurface(s);
        TTF_CloseFont(font);
    }
}

TEST_F(AssetTree, PolicyTextIsSeveralScreensOfUtf8) {
    std::ifstream in(std::filesystem::path(assetDir()) / "UserPrivacy/UserPrivacyText.txt",
                     std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A missing file
    // yields an empty text, which the size check catches.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(text.size(), 3000u) << "a few screens of policy, not a stub";
    EXPECT_TRUE(isUtf8(text));
    EXPECT_NE(text.find("advertising"), std::string::npos);
}

}  // namespace
