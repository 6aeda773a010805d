// SoundManager through the real engine players on SDL's dummy audio driver,
// with tones the test writes under "sound/" in a temporary asset folder and
// the settings store in a temporary writable directory. The harness holds
// the device, so no tone ends unless a test lets it play.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/director/Director.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SimpleAudioPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "screens/kit/SoundManager.h"
#include "tests/support/AudioPlaying.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDirector.h"
#include "tests/support/WavTone.h"

namespace {

using eng::AudioPlayer;

// The tones: a mono 16-bit 22050 Hz sine.
void writeTone(const std::string& path, double seconds) {
    testsupport::writeToneWav(path, seconds, 9000, 0.1);
}

// The players, the settings and the file utilities are process-wide singletons, so SetUp points
// them at temporary folders and TearDown puts the old paths back. Members are destroyed in reverse
// order, which removes the director before the folders.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test environment names SDL's dummy driver; keep it when run bare.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Ends the player an earlier test may have left, so that no old sound or id carries over.
        AudioPlayer::getInstance()->end();
        auto* fu = eng::FileUtils::getInstance();
        // Both paths must be saved before the lines below replace them.
        savedSearchPaths_ = fu->getSearchPaths();
        savedWritable_ = fu->getWritablePath();
        fu->setWritablePath(data_.path());
        fu->setSearchPaths({assets_.path()});
        // Reset after the writable path has moved, so the next read finds the empty temporary
        // folder and each test begins like a fresh install.
        eng::Settings::getInstance()->reset();
        fu->createDirectory(assets_.file("sound"));
        // The 0.05 s tones are for tests that wait for an end, the 3 s ones for effects that must
        // still be there when they are counted, paused or stopped.
        writeTone(assets_.file("sound/item.wav"), 0.05);
        // The helper writes WAV data whatever the name says. The effect tests play such files
        // under .mp3 names, but the music tests have to choose bgm.wav.
        writeTone(assets_.file("sound/pop.mp3"), 0.05);
        writeTone(assets_.file("sound/wind.mp3"), 3.0);
        writeTone(assets_.file("sound/bgm.wav"), 3.0);
        timerNode_ = eng::Node::create();
        td_.scene()->addChild(timerNode_);
        manager_ = makeManager();
    }
    void TearDown() override {
        // The manager goes first, while the player and the settings it works with are still in
        // place.
        manager_.reset();
        AudioPlayer::getInstance()->end();
        eng::Settings::getInstance()->reset();
        eng::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
        eng::FileUtils::getInstance()->setWritablePath(savedWritable_);
    }

    // Calling this again after a settings reset stands for a restart: the new manager knows only
    // what was stored. The check is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::unique_ptr<SoundManager> makeManager() {
        auto m = std::make_unique<SoundManager>();
        EXPECT_TRUE(m->initManager());
        m->setTimerNode(timerNode_);
        return m;
    }
    static eng::SimpleAudioPlayer* simple() { return eng::SimpleAudioPlayer::getInstance(); }
    static AudioPlayer* idPlayer() { return AudioPlayer::getInstance(); }

    testsupport::TempDir data_;
    testsupport::TempDir assets_;
    testsupport::TestDirector td_;
    // A plain pointer to a child of the test scene; a test that removes the node must replace this
    // and tell the manager.
    eng::Node* timerNode_ = nullptr;
    std::unique_ptr<SoundManager> manager_;
    std::vector<std::string> savedSearchPaths_;
    std::string savedWritable_;
};

TEST_F(SoundManagerTest, FreshInstallHasSoundAndSettingsPersist) {
    EXPECT_TRUE(manager_->isPlayBackground());
    EXPECT_TRUE(manager_->isPlayEffect());
    EXPECT_EQ(manager_->getMusicPath(), "sound/bgm.mp3");
    EXPECT_EQ(manager_->getEffectLimit(), 5);
    manager_->setPlayBackground(false);
    manager_->setPlayEffect(false);
    // The stored flag is inverted: true means switched off. The default passed here is the
    // opposite of the expected value, so a key that was never written fails the check.
    EXPECT_TRUE(eng::Settings::getInstance()->getBool("background_sound", false));
    EXPECT_TRUE(eng::Settings::getInstance()->getBool("effect_sound", false));
    eng::Settings::getInstance()->reset();  // as after a restart: read the file again
    auto next = makeManager();
    EXPECT_FALSE(next->isPlayBackground());
    EXPECT_FALSE(next->isPlayEffect());
    next->setPlayEffect(true);
    // The default is true this time, for the same reason: only a stored false can pass.
    EXPECT_FALSE(eng::Settings::getInstance()->getBool("effect_sound", true));
}

TEST_F(SoundManagerTest, SixthCountedEffectIsDroppedUntilOneEnds) {
    std::vector<int> ids;
    // The device is held, so none of these tones can end inside the loop and free a slot for the
    // sixth.
    for (int i = 0; i < 6; ++i) ids.push_back(manager_->playEffect("item.wav", false));
    for (int i = 0; i < 5; ++i) EXPECT_NE(ids[i], -1) << "effect " << i;
    EXPECT_EQ(ids[5], -1);
    EXPECT_EQ(manager_->getPlayingEffectCount(), 5);
    // Looping effects pass the limit but are still counted, so the count goes from 5 to 6.
    int looping = manager_->playEffect("wind.mp3", true);
    EXPECT_NE(looping, -1) << "a looping effect is never dropped for the limit";
    EXPECT_EQ(manager_->getPlayingEffectCount(), 6);
    // Lets the device play while this object lives, so the short tones start to end from here on.
    testsupport::AudioPlaying playing;
    EXPECT_TRUE(td_.stepUntil([&] { return manager_->getPlayingEffectCount() < 6; }))
        << "an end callback gives its slot back";
    EXPECT_TRUE(td_.stepUntil([&] { return manager_->getPlayingEffectCount() == 1; }))
        << "only the looping effect is left";
    // One looping effect is left, so this start makes two, and stopping the loop below brings the
    // count back to one.
    EXPECT_NE(manager_->playEffect("item.wav", false), -1);
    manager_->stopEffect(looping);
    EXPECT_EQ(manager_->getPlayingEffectCount(), 1);
}

TEST_F(SoundManagerTest, AStartFailureDoesNotKeepTheSlot) {
    // A missing file must not leave its slot taken, or a few bad names would use up the limit of
    // five.
    EXPECT_EQ(manager_->playEffect("absent.wav", false), -1);
    EXPECT_EQ(manager_->getPlayingEffectCount(), 0);
    // Every mixing channel busy with simple effects: the id-based player
    // cannot start, and the count stays as it was.
    for (int i = 0; i < 32; ++i) manager_->playEffectSimple("wind.mp3", true);
    EXPECT_EQ(manager_->playEffect("item.wav", false), -1);
    EXPECT_EQ(manager_->playEffect("wind.mp3", true), -1);
    EXPECT_EQ(manager_->getPlayingEffectCount(), 0);
    // Frees the mixing channels, so that only the effect count could still refuse a start.
    simple()->stopAllEffects();
    // Three starts failed above. Had each kept its slot, the count would stand at 3 and the third
    // start here would be dropped.
    for (int i = 0; i < 5; ++i) EXPECT_NE(manager_->playEffect("item.wav", false), -1) << i;
}

TEST_F(SoundManagerTest, StoppingAnEffectTwiceGivesOneSlotBack) {
    int a = manager_->playEffect("wind.mp3", false);
    manager_->playEffect("wind.mp3", false);
    ASSERT_NE(a, -1);
    manager_->stopEffect(a);
    // The id is already gone, so the second stop must change nothing; counting down blindly would
    // give 0 while one effect still plays.
    manager_->stopEffect(a);
    EXPECT_EQ(manager_->getPlayingEffectCount(), 1);
}

TEST_F(SoundManagerTest, ThrottledEffectSoundsOncePerTenthOfASecond) {
    EXPECT_NE(manager_->playEffectSimpleMulty("pop.mp3", false), 0u);
    td_.stepSeconds(0.05f);
    EXPECT_EQ(manager_->playEffectSimpleMulty("pop.mp3", false), 0u) << "0.05 s after the first";
    // Adds up to 0.15 s since the first play, past the 0.1 s window.
    td_.stepSeconds(0.10f);
    EXPECT_NE(manager_->playEffectSimpleMulty("pop.mp3", false), 0u) << "0.15 s after the first";
    // The play just above closed the window again.
    EXPECT_FALSE(manager_->isThrottledEffectReady());
}

TEST_F(SoundManagerTest, ThrottleNeverSticksWhenItsTimerNodeGoes) {
    EXPECT_NE(manager_->playEffectSimpleMulty("pop.mp3", false), 0u);
    // The play above left the throttle closed, and a timer on this node can no longer open it.
    timerNode_->removeFromParent();  // the field layer goes with its scene
    timerNode_ = eng::Node::create();
    td_.scene()->addChild(timerNode_);
    manager_->setTimerNode(timerNode_);
    // No frame has passed since the first play, so the throttle is open because the node changed,
    // not because time ran out.
    EXPECT_NE(manager_->playEffectSimpleMulty("pop.mp3", false), 0u);
    // The throttle is closed again at this point, now with no node to time it.
    manager_->setTimerNode(nullptr);
    td_.stepSeconds(0.15f);
    EXPECT_NE(manager_->playEffectSimpleMulty("pop.mp3", false), 0u);
    td_.stepSeconds(0.15f);
    EXPECT_TRUE(manager_->isThrottledEffectReady()) << "without a node a manager timer re-arms";
}

TEST_F(SoundManagerTest, EffectsOffSilenceAtOnceAndOnAgainPlaysFive) {
    manager_->playEffect("wind.mp3", false);
    manager_->playEffect("wind.mp3", true);
    manager_->playEffectSimple("wind.mp3", true);
    // No frame is stepped before the counts are read: the switch itself must stop the counted, the
    // looping and the simple effect.
    manager_->setPlayEffect(false);
    EXPECT_EQ(idPlayer()->getPlayingCount(), 0u);
    EXPECT_EQ(simple()->getPlayingEffectCount(), 0u);
    // Refusals differ by player: the counted one returns -1, the simple ones return 0.
    EXPECT_EQ(manager_->playEffect("item.wav", false), -1);
    EXPECT_EQ(manager_->playEffectSimple("pop.mp3", false), 0u);
    EXPECT_EQ(manager_->playEffectSimpleMulty("pop.mp3", false), 0u);
    manager_->setPlayEffect(true);
    // Two counted effects were cut off by the switch. If their slots were still taken, only three
    // of these five could start.
    for (int i = 0; i < 5; ++i) EXPECT_NE(manager_->playEffect("wind.mp3", false), -1) << i;
    EXPECT_EQ(manager_->playEffect("wind.mp3", false), -1);
}

TEST_F(SoundManagerTest, PauseAndResumeEveryEffectOfBothPlayers) {
    int counted = manager_->playEffect("wind.mp3", false);
    unsigned plain = manager_->playEffectSimple("wind.mp3", false);
    ASSERT_NE(counted, -1);
    ASSERT_NE(plain, 0u);
    // Only the id-based player's state is read back here; the simple effect is checked by its
    // count at the end.
    manager_->pauseAllEffect();
    EXPECT_EQ(idPlayer()->getState(counted), AudioPlayer::AudioState::PAUSED);
    manager_->resumeAllEffect();
    EXPECT_EQ(idPlayer()->getState(counted), AudioPlayer::AudioState::PLAYING);
    manager_->pauseEffect(counted);
    EXPECT_EQ(idPlayer()->getState(counted), AudioPlayer::AudioState::PAUSED);
    manager_->resumeEffect(counted);
    EXPECT_EQ(idPlayer()->getState(counted), AudioPlayer::AudioState::PLAYING);
    manager_->stopEffectSimple(plain);
    EXPECT_EQ(simple()->getPlayingEffectCount(), 0u);
}

TEST_F(SoundManagerTest, MusicOffKeepsTheVolumeAndPlaysNothing) {
    manager_->setDirectory("sound/", "bgm.wav");  // the mixer reads .mp3 names as MP3
    manager_->setPlayBackground(false);
    // The volume must reach the player even while music is off, or music switched on later would
    // start at the old level.
    manager_->setBgmVolume(0.2f);
    EXPECT_FLOAT_EQ(simple()->getBackgroundMusicVolume(), 0.2f);
    manager_->playBackground();
    EXPECT_FALSE(simple()->isBackgroundMusicPlaying());
    manager_->setPlayBackground(true);
    EXPECT_TRUE(simple()->isBackgroundMusicPlaying()) << "switching music on starts it";
    manager_->stopBackground();
    EXPECT_FALSE(simple()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, HeldMusicIgnoresPlainPauseAndResume) {
    manager_->setDirectory("sound/", "bgm.wav");
    manager_->playBackground();
    ASSERT_TRUE(simple()->isBackgroundMusicPlaying());
    manager_->pauseBackground();
    EXPECT_FALSE(simple()->isBackgroundMusicPlaying());
    manager_->resumeBackground();
    EXPECT_TRUE(simple()->isBackgroundMusicPlaying());
    // A hold outranks the plain calls: the resume on the next line must do nothing, and only
    // resumeHoldBackground() ends it.
    manager_->pauseHoldBackground();
    manager_->resumeBackground();
    EXPECT_FALSE(simple()->isBackgroundMusicPlaying()) << "held music stays paused";
    manager_->resumeHoldBackground();
    EXPECT_TRUE(simple()->isBackgroundMusicPlaying());
    EXPECT_FALSE(manager_->isBackgroundHeld());
}

// --- volumes (the desktop's options panel) ----------------------------------------------------

TEST_F(SoundManagerTest, VolumesAreKeptAcrossARestartAndReachThePlayers) {
    manager_->setMusicVolume(40);
    manager_->setEffectsVolume(70);
    // Manager and cached settings both go, so the values read below can only come from the file.
    manager_.reset();
    eng::Settings::getInstance()->reset();  // the next start reads the file again
    manager_ = makeManager();
    EXPECT_EQ(manager_->getMusicVolume(), 40);
    EXPECT_EQ(manager_->getEffectsVolume(), 70);
    // Percent to gain: 40 / 100 = 0.4 for music, and 70 / 100 * 2 = 1.4 for effects.
    EXPECT_FLOAT_EQ(simple()->getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(simple()->getEffectsVolume(), 1.4f) << "70 % of the effects' double gain";
    // The two factors multiply: 0.4 * 0.5 = 0.2, and the stored 40 stays the player's choice.
    manager_->setBgmVolume(0.5f);  // the game's quieter moment is a share of the volume
    EXPECT_FLOAT_EQ(simple()->getBackgroundMusicVolume(), 0.2f);
}

TEST_F(SoundManagerTest, VolumesStayBetweenNothingAndFull) {
    manager_->setMusicVolume(250);
    EXPECT_EQ(manager_->getMusicVolume(), 100);
    manager_->setEffectsVolume(-30);
    EXPECT_EQ(manager_->getEffectsVolume(), 0);
    // Writes past the setter, so the getter has to clamp as well.
    eng::Settings::getInstance()->setInt("music volume", 1000);  // a hand-edited file
    EXPECT_EQ(manager_->getMusicVolume(), 100);
}

// The pause screen's switches and the panel's volumes say the same thing.
TEST_F(SoundManagerTest, NoVolumeIsTheSwitchOffAndTheSwitchOnBringsItBack) {
    manager_->setEffectsVolume(0);
    EXPECT_FALSE(manager_->isPlayEffect()) << "effects at 0 are the switch off";
    EXPECT_EQ(manager_->playEffect("item.wav", false), -1) << "and play nothing";
    manager_->setPlayEffect(true);
    EXPECT_EQ(manager_->getEffectsVolume(), 100) << "on at 0 would be silent: full again";
    EXPECT_TRUE(manager_->isPlayEffect());

    // Music takes the other path: here the switch turns it off at 30, and the volume is not
    // touched.
    manager_->setMusicVolume(30);
    manager_->setPlayBackground(false);
    EXPECT_EQ(manager_->getMusicVolume(), 30) << "the switch off keeps the volume";
    manager_->setMusicVolume(50);
    EXPECT_TRUE(manager_->isPlayBackground()) << "a volume above 0 is the switch on";
    // The inverted flag again: false means music is on, and the default of true would expose a
    // missing key.
    EXPECT_FALSE(eng::Settings::getInstance()->getBool("background_sound", true));
}

}  // namespace
