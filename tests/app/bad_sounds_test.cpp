// Every sound of the asset tree replaced by garbage (text: random bytes now
// and then hold what an MP3 decoder takes for frames, and it plays them as
// noise), with a sound device (SDL's dummy driver): the title, the home
// screen and a run play in silence, and each bad file the game asks for is
// named once, however often it is played.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "engine/platform/AudioDevice.h"
#include "tests/support/TempDir.h"
#include "tests/support/game/GameWorld.h"

namespace {

namespace fs = std::filesystem;

class BadSoundsTest : public GameWorld {
protected:
    void SetUp() override {
        const char* built = std::getenv("CRYPTAL_ASSET_DIR");
        ASSERT_NE(built, nullptr);
        builtAssets_ = built;
        fs::copy(builtAssets_, tree_.path(), fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(tree_.path())) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".mp3" && extension != ".wav") continue;
            std::ofstream out(entry.path(), std::ios::binary | std::ios::trunc);
            for (int i = 0; i < 200; ++i) out << "this is no sound at all\n";
            ++sounds_;
        }
        setenv("CRYPTAL_ASSET_DIR", tree_.path().c_str(), 1);
        GameWorld::SetUp();
    }
    void TearDown() override {
        GameWorld::TearDown();
        eng::AudioDevice::getInstance()->close();
        setenv("CRYPTAL_ASSET_DIR", builtAssets_.c_str(), 1);
    }

    testsupport::TempDir tree_;
    std::string builtAssets_;
    int sounds_ = 0;
};

TEST_F(BadSoundsTest, TheGamePlaysInSilenceAndNamesEachBadFileOnce) {
    ASSERT_GT(sounds_, 10);
    testing::internal::CaptureStderr();
    startRun();
    for (int second = 0; second < 8; ++second) {
        holdJoystick(0, -200);
        stepSeconds(1.0f);
        td().touchUp(0, kJoystickX, kJoystickY - 200);
        step();
    }
    const std::string err = testing::internal::GetCapturedStderr();

    static const std::regex badFile(R"re(^audio: cannot decode sound file (\S+) \(.*)re");
    std::map<std::string, int> named;
    std::istringstream lines(err);
    for (std::string line; std::getline(lines, line);) {
        // The MP3 decoder's own notes as it searches the garbage for frames
        // (SDL_mixer leaves them on); the game's line for that file follows.
        if (line.rfind("Note: ", 0) == 0) continue;
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, badFile)) << line;
        ++named[match[1]];
    }
    EXPECT_GE(named.size(), 3u) << "the music, the buttons and the blows at least:\n" << err;
    for (const auto& [file, times] : named) {
        EXPECT_EQ(times, 1) << file;
        EXPECT_EQ(file.rfind(tree_.path(), 0), 0u) << file << " is not one of the tree's";
    }
    EXPECT_THAT(eng::AudioDevice::getInstance()->voicesOf(eng::AudioDevice::Owner::Simple),
                testing::IsEmpty());
    EXPECT_THAT(eng::AudioDevice::getInstance()->voicesOf(eng::AudioDevice::Owner::IdBased),
                testing::IsEmpty());
}

}  // namespace
