// The two audio players on SDL's dummy (and disk) audio driver, with small
// WAV files written by the tests: ids, pause/resume/stop, end callbacks on
// the main thread, channel exhaustion, and silence instead of failure. The
// harness holds the device; the tests of sounds ending let it play.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/director/Director.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/SimpleAudioPlayer.h"
#include "engine/platform/TemporaryDirectory.h"
#include "tests/support/AudioPlaying.h"
#include "tests/support/TestDirector.h"
#include "tests/support/WavTone.h"

namespace {

namespace fs = std::filesystem;
using eng::AudioPlayer;
using State = eng::AudioPlayer::AudioState;
using testsupport::stepUntil;

// The players are singletons that outlive a test, so end() runs both before and after each one,
// and every test opens the device afresh under the driver then named in the environment. TearDown
// runs before the members are destroyed, so the players have ended before the scratch folder goes.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test environment names SDL's dummy driver; keep it when run bare.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        AudioPlayer::getInstance()->end();
        dir_ = scratch_.path();
        shortTone_ = (dir_ / "short.wav").string();
        longTone_ = (dir_ / "long.wav").string();
        garbage_ = (dir_ / "garbage.wav").string();
        // The short tone is over well within the tests' waits, while the long one lasts past the
        // quick checks of pausing, stopping and counting.
        testsupport::writeToneWav(shortTone_, 0.05);
        testsupport::writeToneWav(longTone_, 3.0);
        // It begins like a WAV file but has no valid content after that, so it exists and can be
        // read yet fails to decode. The temporary stream closes at the end of the statement, which
        // puts the text on disk before any player opens it.
        std::ofstream(garbage_, std::ios::binary) << "RIFF this is no sound at all";
    }
    void TearDown() override { AudioPlayer::getInstance()->end(); }
    static AudioPlayer* player() { return AudioPlayer::getInstance(); }
    static eng::SimpleAudioPlayer* simple() { return eng::SimpleAudioPlayer::getInstance(); }

    eng::TemporaryDirectory scratch_{"platform-audio-"};
    fs::path dir_;
    std::string shortTone_, longTone_, garbage_;
};

TEST_F(AudioTest, EndCallbackRunsOnTheMainThreadDuringAFrame) {
    // Lets the held device play for as long as this object lives. Without it the tone would not
    // end and the wait below would run out.
    testsupport::AudioPlaying playing;
    int id = player()->play2d(shortTone_, false, 1.0f);
    ASSERT_NE(id, AudioPlayer::INVALID_AUDIO_ID);
    EXPECT_EQ(player()->getState(id), State::PLAYING);
    int endedId = 0;
    std::string endedPath;
    // A default id stands for no thread, so the comparison below cannot pass unless the callback
    // ran.
    std::thread::id endedOn;
    player()->setFinishCallback(id, [&](int audioId, const std::string& path) {
        endedId = audioId;
        endedPath = path;
        endedOn = std::this_thread::get_id();
    });
    // No frame runs during this sleep. The 0.05 second tone has time to end in the mixer, yet its
    // callback has to stay queued until stepUntil runs frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(endedId, 0) << "the callback must wait for the main loop";
    ASSERT_TRUE(stepUntil([&] { return endedId != 0; }));
    EXPECT_EQ(endedId, id);
    EXPECT_EQ(endedPath, shortTone_);
    EXPECT_EQ(endedOn, std::this_thread::get_id());
    // An id whose sound has ended is no longer known, and ERROR is the answer for an unknown id.
    EXPECT_EQ(player()->getState(id), State::ERROR);
}

// Held, as the harness holds it, the device mixes nothing: a sound and the
// music much shorter than the wait still play after it, and end once let go.
TEST_F(AudioTest, AHeldDeviceLetsNoSoundEndUntilLetGo) {
    ASSERT_TRUE(eng::AudioDevice::getInstance()->isHeld()) << "the harness holds the device";
    int id = player()->play2d(shortTone_);
    ASSERT_NE(id, AudioPlayer::INVALID_AUDIO_ID);
    simple()->playBackgroundMusic(shortTone_, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // six times the tone
    // The condition is never true, so this runs frames for the full time limit and gives any
    // wrongly queued end a chance to be delivered.
    stepUntil([] { return false; }, 0.1);
    EXPECT_EQ(player()->getState(id), State::PLAYING);
    EXPECT_TRUE(simple()->isBackgroundMusicPlaying());

    // Created here and not at the top, because the checks above need the device still held.
    testsupport::AudioPlaying playing;
    EXPECT_TRUE(stepUntil([&] {
        return player()->getState(id) == State::ERROR && !simple()->isBackgroundMusicPlaying();
    })) << "let go, the device plays them to their end";
}

TEST_F(AudioTest, PauseResumeAndStopById) {
    int a = player()->play2d(longTone_, false, 1.0f);
    int b = player()->play2d(longTone_, true, 0.5f);
    ASSERT_NE(a, AudioPlayer::INVALID_AUDIO_ID);
    ASSERT_NE(b, AudioPlayer::INVALID_AUDIO_ID);
    EXPECT_NE(a, b);
    bool called = false;
    // The flag must stay false to the end: a is stopped by hand below, and that is not a natural
    // end.
    player()->setFinishCallback(a, [&](int, const std::string&) { called = true; });
    player()->pause(a);
    EXPECT_EQ(player()->getState(a), State::PAUSED);
    EXPECT_EQ(player()->getState(b), State::PLAYING);
    player()->resume(a);
    EXPECT_EQ(player()->getState(a), State::PLAYING);
    player()->pauseAll();
    EXPECT_EQ(player()->getState(b), State::PAUSED);
    player()->resumeAll();
    EXPECT_EQ(player()->getState(b), State::PLAYING);
    player()->stop(a);
    EXPECT_EQ(player()->getState(a), State::ERROR);
    // b is the one left. It loops, so it cannot have ended by itself.
    EXPECT_EQ(player()->getPlayingCount(), 1u);
    player()->stopAll();
    EXPECT_EQ(player()->getPlayingCount(), 0u);
    // Callbacks arrive during frames, so some must run before the flag can show that none came.
    stepUntil([] { return false; }, 0.2);
    EXPECT_FALSE(called) << "a stopped sound must not report its end";
    // An id that was not handed out gives ERROR too, not a crash or a default state.
    EXPECT_EQ(player()->getState(12345), State::ERROR);
}

TEST_F(AudioTest, EveryChannelBusyGivesInvalidId) {
    int started = 0;
    // More attempts than there are channels: 32 start and the last 8 get the invalid id. The
    // sounds loop, so no channel frees itself during the loop.
    for (int i = 0; i < 40; ++i) {
        if (player()->play2d(longTone_, true, 0.1f) != AudioPlayer::INVALID_AUDIO_ID) ++started;
    }
    EXPECT_EQ(started, 32);
    // Both players draw on the same channels, so this one finds none left either. Its failure
    // value is 0, not INVALID_AUDIO_ID.
    EXPECT_EQ(simple()->playEffect(longTone_), 0u);
    player()->stopAll();
    EXPECT_NE(player()->play2d(shortTone_), AudioPlayer::INVALID_AUDIO_ID)
        << "stopped sounds free their channels";
}

// One line for each bad file, however often it is asked for.
TEST_F(AudioTest, MissingAndBrokenFilesAreSilentAndEachIsReportedOnce) {
    testing::internal::CaptureStderr();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(player()->play2d((dir_ / "absent.wav").string()), AudioPlayer::INVALID_AUDIO_ID);
        EXPECT_EQ(simple()->playEffect("sound/absent.mp3"), 0u);
        EXPECT_EQ(player()->play2d(garbage_), AudioPlayer::INVALID_AUDIO_ID);
        simple()->playBackgroundMusic(garbage_, true);
    }
    std::string err = testing::internal::GetCapturedStderr();
    // Twenty failing calls give three lines, one for each file. The garbage file goes through both
    // players and is still reported once.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    EXPECT_NE(err.find("absent.wav"), std::string::npos) << err;
    EXPECT_NE(err.find("sound/absent.mp3"), std::string::npos) << err;
    EXPECT_NE(err.find("garbage.wav"), std::string::npos) << err;
    EXPECT_FALSE(simple()->isBackgroundMusicPlaying());
    // Earlier failures must not keep a good file from playing.
    EXPECT_NE(player()->play2d(shortTone_), AudioPlayer::INVALID_AUDIO_ID);
}

TEST_F(AudioTest, NoAudioDeviceMeansSilenceNotFailure) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because the setenv below may invalidate the pointer from getenv.
    // Afterwards the pointer serves just to tell whether the variable was set at all.
    std::string saved = previous ? previous : "";
    // Takes effect because SetUp closed the device: the driver name is read when the device opens,
    // which the first sound below attempts.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(player()->play2d(shortTone_), AudioPlayer::INVALID_AUDIO_ID);
        EXPECT_EQ(simple()->playEffect(shortTone_), 0u);
        simple()->playBackgroundMusic(longTone_, true);
        // Pausing with no open device has to be harmless too.
        simple()->pauseAllEffects();
        player()->pauseAll();
    }
    // Set while no device exists, the volume must still be remembered, as the getter shows below.
    simple()->setBackgroundMusicVolume(0.3f);
    std::string err = testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so it is put back before the checks. A
    // variable that was unset has to be unset again, not left empty.
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    // The missing device is reported once, not once for each of the calls that needed it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(simple()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(simple()->getBackgroundMusicVolume(), 0.3f);
    // Forgets the failed opening. The usual driver is back in the environment by now, so the next
    // sound can open it.
    player()->end();
    EXPECT_NE(player()->play2d(shortTone_), AudioPlayer::INVALID_AUDIO_ID)
        << "closing lets the next sound try the device again";
}

// Headless runs switch the device off: nothing opens, nothing is reported,
// and switching it back on plays again.
TEST_F(AudioTest, DisabledDeviceStaysClosedAndSilent) {
    // Opens the device, so that disabling it has something to close.
    ASSERT_NE(player()->play2d(longTone_, true), AudioPlayer::INVALID_AUDIO_ID);
    auto* device = eng::AudioDevice::getInstance();
    testing::internal::CaptureStderr();
    device->setEnabled(false);
    EXPECT_FALSE(device->isOpen()) << "disabling closes an open device";
    EXPECT_EQ(player()->play2d(shortTone_), AudioPlayer::INVALID_AUDIO_ID);
    EXPECT_EQ(simple()->playEffect(shortTone_), 0u);
    simple()->playBackgroundMusic(longTone_, true);
    EXPECT_FALSE(simple()->isBackgroundMusicPlaying());
    EXPECT_FALSE(device->isOpen());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "silence by choice is no problem";
    // The device object is shared by the whole process, so leaving it disabled would silence the
    // tests that follow.
    device->setEnabled(true);
    EXPECT_NE(player()->play2d(shortTone_), AudioPlayer::INVALID_AUDIO_ID);
}

TEST_F(AudioTest, SimpleEffectsAndTheIdPlayerPauseSeparately) {
    simple()->setEffectsVolume(2.0f);
    unsigned effect = simple()->playEffect(longTone_, true, 1.0f, -0.5f, 1.0f);
    int counted = player()->play2d(longTone_, true, 1.0f);
    ASSERT_NE(effect, 0u);
    ASSERT_NE(counted, AudioPlayer::INVALID_AUDIO_ID);
    // Reaches just the effects started through the simple player. The sound of the id player
    // shares the channels but has to go on.
    simple()->pauseAllEffects();
    EXPECT_EQ(player()->getState(counted), State::PLAYING);
    simple()->resumeAllEffects();
    simple()->stopAllEffects();
    EXPECT_EQ(simple()->getPlayingEffectCount(), 0u);
    EXPECT_EQ(player()->getState(counted), State::PLAYING);
    testsupport::AudioPlaying playing;
    unsigned once = simple()->playEffect(shortTone_);
    ASSERT_NE(once, 0u);
    // The looping sound of the id player is still running, but it is not in this count, so the
    // count can reach 0.
    EXPECT_TRUE(stepUntil([] { return simple()->getPlayingEffectCount() == 0; }))
        << "a fire-and-forget effect is forgotten when it ends";
}

TEST_F(AudioTest, MusicChannelPlaysPausesAndKeepsItsVolume) {
    simple()->setBackgroundMusicVolume(0.25f);
    simple()->playBackgroundMusic(longTone_, true);
    EXPECT_TRUE(simple()->isBackgroundMusicPlaying());
    // An argument of -1 asks for the volume without changing it. SDL_mixer counts up to 128, so
    // 0.25 becomes 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    simple()->pauseBackgroundMusic();
    // SDL_mixer itself counts paused music as playing, so the player has to tell the two apart.
    EXPECT_FALSE(simple()->isBackgroundMusicPlaying());
    EXPECT_TRUE(simple()->isBackgroundMusicPaused());
    simple()->resumeBackgroundMusic();
    EXPECT_TRUE(simple()->isBackgroundMusicPlaying());
    simple()->setBackgroundMusicVolume(1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    simple()->stopBackgroundMusic();
    EXPECT_FALSE(simple()->isBackgroundMusicPlaying());
    simple()->playBackgroundMusic(longTone_, false);
    EXPECT_TRUE(simple()->isBackgroundMusicPlaying()) << "stop without release keeps the data";
    simple()->stopBackgroundMusic(true);
}

// The disk driver writes the mixed stream to a file: proof that a sound was
// actually mixed, not just accepted.
TEST_F(AudioTest, DiskDriverRecordsTheEffect) {
    std::string out = (dir_ / "mixed.raw").string();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    std::string saved = previous ? previous : "";
    // Both variables must be set before the first sound, since the driver reads them as the device
    // opens.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    testsupport::AudioPlaying playing;
    int id = player()->play2d(shortTone_, false, 1.0f);
    bool ended = false;
    player()->setFinishCallback(id, [&](int, const std::string&) { ended = true; });
    bool finished = stepUntil([&] { return ended; });
    // Closing the device ends the writing, so the file is complete before it is read below.
    player()->end();
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    // These checks wait until the environment is restored, because a failing ASSERT leaves the
    // test at once and would skip the lines that put it back.
    ASSERT_NE(id, AudioPlayer::INVALID_AUDIO_ID);
    ASSERT_TRUE(finished);
    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    // Silence is written as zero bytes, so the count of other bytes tells a mixed tone from an
    // empty stream.
    size_t loud = std::count_if(bytes.begin(), bytes.end(), [](char c) { return c != 0; });
    EXPECT_GT(loud, 1000u) << "the mixed stream holds no sound";
}

}  // namespace
