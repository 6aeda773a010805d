// The loading scene on the manual clock, with the real consent flow: the
// hand-over one second after both the 3.0 s minimum and the consent result,
// exactly once; the start-up calls; and the preloads it leaves behind.

#include <gtest/gtest.h>

#include <optional>

#include "bridge/GSCommunicator.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioDevice.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemImage.h"
#include "screens/IntroScene.h"
#include "tests/userprivacy/consent_world.h"
#include "userprivacy/UPAgreementPopup.h"

namespace {

// Measures the loading scene's hand-over in whole frames counted from its opening. A test sets the
// device's country, opens the scene, lets HTTP settle and then steps to absolute times, while the
// callback given to the scene records how often, when and in which tree state it ran. The country
// must be set before opening because the consent flow asks for it: FR makes the scene wait for an
// agreement, US lets it go on alone. The last test needs no running scene and compares the static
// preload lists.
constexpr int kIntroFramesPerSecond = 60;

class IntroSceneTest : public ConsentWorld {
protected:
    void SetUp() override {
        ConsentWorld::SetUp();
        pointAtClosedPort();  // the policy server is out of reach: the country decides at once
    }

    // Opens the loading scene; the hand-over records its frame.
    IntroScene* open() {
        // Taken before the scene exists, so every later time is a difference from this frame.
        start_ = frame();
        // The callback reads intro_, which is assigned only once create() has returned, so it must
        // not run inside create().
        intro_ = IntroScene::create([this] {
            ++handOvers_;
            handOverFrame_ = frame() - start_;
            stillInTree_ = intro_->getParent() != nullptr;
        });
        host()->addChild(intro_);
        return intro_;
    }
    // Steps until `seconds` after opening.
    void stepTo(float seconds) {
        // The half rounds to the nearest frame: 1 s less one frame can come out a hair under 59 in
        // float, and plain truncation would stop at 58.
        const int target = static_cast<int>(seconds * kIntroFramesPerSecond + 0.5f);
        // The target counts from the opening, not from now, so it must not lie before the present
        // frame.
        step(target - (frame() - start_));
    }
    // The player agrees (the device allows interest-based ads).
    void agree() {
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_NE(popup<UPAgreementPopup>(), nullptr) << "no agreement to agree to";
        tapNode(popup<UPAgreementPopup>()->getRightButton());
    }

    // Used only before the hand-over; afterwards the tests look the scene up through
    // popup<IntroScene>() instead.
    IntroScene* intro_ = nullptr;
    int start_ = 0;
    int handOvers_ = 0;
    // Empty until the callback has run, so check handOvers_ before dereferencing it.
    std::optional<int> handOverFrame_;
    bool stillInTree_ = false;
};

// Both times are seconds from the opening, and handOverAt is the later of 3.0 and consentAt, plus
// 1: 0.5 gives 3 + 1 = 4, and 10 gives 10 + 1 = 11.
struct TimelineCase {
    const char* name;
    float consentAt;  // when the player answers
    float handOverAt;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class IntroTimeline : public IntroSceneTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(IntroTimeline, HandsOverOneSecondAfterBothTheMinimumAndTheConsent) {
    const TimelineCase& c = GetParam();
    device->country = "FR";
    device->adTracking = true;
    open();
    ASSERT_TRUE(settleHttp());
    stepTo(c.consentAt);
    agree();  // between the frames at consentAt and the next
    EXPECT_TRUE(intro_->isConsentDone());
    EXPECT_EQ(device->count("loadCommunicator"), 1u) << "the Java side loads once consent ended";
    // Stops one frame short, at frame 239 for the 4.0 s case, so that the single step below must
    // be the one that hands over.
    stepTo(c.handOverAt - 1.0f / kIntroFramesPerSecond);
    EXPECT_EQ(handOvers_, 0) << "handed over before " << c.handOverAt << " s";
    EXPECT_TRUE(intro_->isMinimumTimeDone());
    step();
    ASSERT_EQ(handOvers_, 1);
    // Frame 240 for the first case and 660 for the second.
    EXPECT_EQ(*handOverFrame_, static_cast<int>(c.handOverAt * kIntroFramesPerSecond));
    EXPECT_TRUE(stillInTree_) << "the callback runs before the loading scene leaves";
    EXPECT_EQ(popup<IntroScene>(), nullptr) << "the loading scene stayed";
    // Five more seconds would reveal a second call from a timer left running.
    stepTo(c.handOverAt + 5.0f);
    EXPECT_EQ(handOvers_, 1);
}

INSTANTIATE_TEST_SUITE_P(Timelines, IntroTimeline,
                         ::testing::Values(TimelineCase{"ConsentAtHalfASecond", 0.5f, 4.0f},
                                           TimelineCase{"ConsentAtTenSeconds", 10.0f, 11.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroSceneTest, WithoutAConsentResultTheLoadingSceneStays) {
    device->country = "FR";
    open();
    ASSERT_TRUE(settleHttp());
    // Ten times the 3 s minimum, so time alone cannot cause a hand-over.
    stepTo(30.0f);
    EXPECT_EQ(handOvers_, 0);
    EXPECT_NE(popup<IntroScene>(), nullptr);
    EXPECT_EQ(device->count("loadCommunicator"), 0u);
}

TEST_F(IntroSceneTest, StartsTheServicesShowsTheSplashAndRetriesTheSignInAtOneSecond) {
    device->country = "US";
    open();
    ASSERT_TRUE(settleHttp());
    const eng::Sprite* splash = intro_->getSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(splash->getTexture(), nullptr) << "intro/Default.png did not load";
    const eng::Size window = td().director()->getWinSize();
    EXPECT_EQ(splash->getPosition(), (eng::Vec2{window.width / 2, window.height / 2}));
    EXPECT_EQ(GSCommunicator::getInstance()->getAchievementTable().size(), 10u);
    EXPECT_EQ(GSCommunicator::getInstance()->getAchievementIds().size(), 10u);
    EXPECT_EQ(server.requestCount(), 0u);
    stepTo(1.0f - 1.0f / kIntroFramesPerSecond);
    EXPECT_EQ(device->count("reconnect"), 0u);
    step();
    EXPECT_EQ(device->count("reconnect"), 1u);
    EXPECT_EQ(device->count("getCountryCode"), 2u) << "the request and the fallback ask the device";
    stepTo(4.0f);
    EXPECT_EQ(handOvers_, 1) << "consent not required: the hand-over at 4.0 s";
}

TEST_F(IntroSceneTest, WarmsTheTextureCacheAndTheAudioPlayers) {
    device->country = "US";
    auto* cache = eng::TextureCache::getInstance();
    // The cache is shared by the whole process, so pictures loaded earlier would make the check
    // below pass without any preload.
    for (const std::string& image : IntroScene::effectImages()) cache->removeTextureForKey(image);
    open();
    EXPECT_EQ(cache->getTextureForKey(IntroScene::effectImages().front()), nullptr)
        << "the pictures are asked for on the next tick, not at once";
    step();
    // Decoding runs in real time, which the manual clock does not drive; the frame after the wait
    // lets finished pictures reach the cache.
    cache->waitForPendingDecodes();
    step();
    ASSERT_EQ(IntroScene::effectImages().size(), 40u);
    for (const std::string& image : IntroScene::effectImages()) {
        EXPECT_NE(cache->getTextureForKey(image), nullptr) << image << " was not preloaded";
    }
    auto* audio = eng::AudioDevice::getInstance();
    // The skip ends the test here, after the picture checks, so those still count without audio.
    if (!audio->isOpen()) GTEST_SKIP() << "no audio device here, even the dummy one";
    for (const auto* list : {&IntroScene::countedSounds(), &IntroScene::simpleSounds()}) {
        for (const std::string& sound : *list) {
            EXPECT_TRUE(audio->isChunkCached(sound)) << sound << " was not preloaded";
        }
    }
}

TEST(IntroSceneLists, PreloadTheRunsEffectsAndSoundsInTheirOrder) {
    const std::vector<std::string>& images = IntroScene::effectImages();
    // The groups hold 7, 4, 7, 15 and 7 pictures, 40 in all; the indices below pin the first and
    // last of most groups.
    ASSERT_EQ(images.size(), 40u);
    EXPECT_EQ(images[0], "effect/wingeffect/img_wing1.png");
    EXPECT_EQ(images[6], "effect/wingeffect/img_wing7.png");
    EXPECT_EQ(images[7], "effect/img_wing1.png");
    EXPECT_EQ(images[10], "effect/img_wing4.png");
    EXPECT_EQ(images[11], "effect/attack_animation/img_attack1.png");
    EXPECT_EQ(images[18], "effect/beam_animation/img_beam1.png");
    EXPECT_EQ(images[32], "effect/beam_animation/img_beam15.png");
    EXPECT_EQ(images[33], "effect/horse_effect/img_horse1.png");
    EXPECT_EQ(images[39], "effect/horse_effect/img_horse7.png");
    EXPECT_EQ(
        IntroScene::countedSounds(),
        (std::vector<std::string>{
            "sound/die.mp3", "sound/item.wav", "sound/item_hart.mp3", "sound/skill_straight.wav",
            "sound/skill_guard.wav", "sound/skill_powerattack.wav", "sound/skill_guard_end.wav",
            "sound/wind.mp3", "sound/item_horse.wav", "sound/attack1.wav", "sound/attack2.wav"}));
    // The comparison is exact, so the second "sound/getcoin.wav" is part of the expected list and
    // dropping it would fail.
    EXPECT_EQ(
        IntroScene::simpleSounds(),
        (std::vector<std::string>{"sound/getcoin2.wav", "sound/getcoin.wav", "sound/boxopen.wav",
                                  "sound/gotcha_1.mp3", "sound/gotcha_2.mp3", "sound/game_coin.mp3",
                                  "sound/getcoin.wav", "sound/pop2.mp3"}));
}

}  // namespace
