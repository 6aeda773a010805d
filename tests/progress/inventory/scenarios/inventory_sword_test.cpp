// The SWORD tab played through touches on the real game scene and store: the
// panel's layout, its button states by keys and boxes, and free keys from
// the desktop's stand-in video: closed early it gives none, watched to the
// end it gives three, counted in one every 0.8 s behind a touch cancel,
// with the cross-promotion service told of the watched video.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bridge/JavaSide.h"
#include "bridge/desktop/DesktopJavaSide.h"
#include "bridge/desktop/EngineDesktopPresenter.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "services/ServiceAddress.h"
#include "tests/progress/inventory/scenarios/sword_world.h"
#include "tests/screens/pictures.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using ::testing::IsEmpty;
// Exercises the SWORD panel, from its layout and button states to the whole path of a free key.
// The FreeKeys tests swap in the desktop Java side, whose video runs inside the engine, and a
// local HTTP server that records what the cross-promotion client sends. Their usual course is
// pressFreeKey, then watchVideo, which notes the frame where the count-in begins, then stepUntil,
// which measures from that frame. Stored keys and the number on the label are checked apart,
// because the store gets three keys at once while the label catches up one by one.
const std::string kSwordPictures = "inventory/inventory_sword/";

class SwordPanel : public SwordWorld {};

TEST_F(SwordPanel, ShowsItsBoxesKeysAndButtonsWhereTheyBelong) {
    setKeys(2);
    setBoxes(5);
    openSword();
    InventorySword* panel = sword();
    EXPECT_THAT(missingPictures(panel), IsEmpty());
    EXPECT_EQ(panel->getPosition(), eng::Vec2(0, kPanelY));
    EXPECT_EQ(panel->getBoxIcon()->getPosition(), eng::Vec2(280, 482));
    EXPECT_EQ(panel->getKeyIcon()->getPosition(), eng::Vec2(965, 482));
    // The same spot as the key icon, so the button lies over the icon when it is shown.
    EXPECT_EQ(panel->getFreeKeyButton()->getPosition(), eng::Vec2(965, 482));
    EXPECT_EQ(panel->getUseKeyButton()->getPosition(), eng::Vec2(621, 284));
    EXPECT_EQ(panel->getCollectionButton()->getPosition(), eng::Vec2(621, 1030));
    EXPECT_EQ(panel->getBoxLabel()->getString(), "x 5");
    EXPECT_EQ(panel->getBoxLabel()->getPosition(), eng::Vec2(280, 321));
    EXPECT_EQ(panel->getKeyLabel()->getString(), "x 2");
    EXPECT_EQ(panel->getKeyLabel()->getPosition(), eng::Vec2(965, 321));
    std::vector<std::string> texts;
    for (eng::Node* child : panel->getChildren()) {
        if (!child->getText().empty()) texts.push_back(child->getText());
    }
    // A superset is enough: the panel's other texts, such as the two counts, may be there as well.
    EXPECT_THAT(texts,
                ::testing::IsSupersetOf({"SWORD", "COLLECTION", "DRAW", "GET SWORD", "or GEM"}));

    // The free-key hint pulses between its own height and 1.3 times it.
    eng::Sprite* hint = panel->getFreeKeyHint();
    EXPECT_EQ(hint->getPosition(), eng::Vec2(30, -80));
    // Both start beyond the expected range, so the first frame replaces them. The 60 frames make
    // one second, long enough to meet both ends of the pulse.
    float lowest = 2.0f, highest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        step();
        lowest = std::min(lowest, hint->getScaleY());
        highest = std::max(highest, hint->getScaleY());
        // The pulse stretches the height alone; the width must not move.
        EXPECT_FLOAT_EQ(hint->getScaleX(), 1.0f);
    }
    EXPECT_NEAR(lowest, 1.0f, 0.02f);
    EXPECT_NEAR(highest, 1.3f, 0.02f);
}

struct StateCase {
    const char* name;
    int keys;
    int boxes;
    bool useKeyEnabled;
    bool freeKeyShown;
    // 76 of 255 is about 30 %, the faded icon under the free-key button.
    uint8_t keyOpacity;
    bool keyCountShown;
};

class ButtonStates : public SwordWorld, public testing::WithParamInterface<StateCase> {};

TEST_P(ButtonStates, FollowTheKeysAndBoxesHeld) {
    const StateCase& c = GetParam();
    setKeys(c.keys);
    setBoxes(c.boxes);
    openSword();
    InventorySword* panel = sword();
    EXPECT_EQ(panel->getUseKeyButton()->isEnabled(), c.useKeyEnabled);
    EXPECT_EQ(panel->getUseKeyButton()->getImageName(),
              kSwordPictures + (c.useKeyEnabled ? "btn_usekey_on.png" : "btn_usekey_off.png"));
    EXPECT_EQ(panel->getFreeKeyButton()->isVisible(), c.freeKeyShown);
    EXPECT_EQ(panel->getKeyIcon()->getOpacity(), c.keyOpacity);
    EXPECT_EQ(panel->getKeyLabel()->isVisible(), c.keyCountShown);

    // A press of the disabled use-key button starts no show.
    tapNode(panel->getUseKeyButton());
    // Read both ways: an enabled button starts the show and puts up a touch cancel, a disabled one
    // leaves the panel as it was.
    EXPECT_EQ(panel->hasTouchCancel(), c.useKeyEnabled);
}

// Using a key takes at least one key and one box, so either one missing disables the button. The
// free-key button depends on the keys alone: it appears when there are none.
INSTANTIATE_TEST_SUITE_P(KeysAndBoxes, ButtonStates,
                         testing::Values(StateCase{"NoKeyTwoBoxes", 0, 2, false, true, 76, false},
                                         StateCase{"OneKeyNoBox", 1, 0, false, false, 255, true},
                                         StateCase{"OneKeyOneBox", 1, 1, true, false, 255, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- free keys ------------------------------------------------------------------------------

constexpr const char* kUuid = "u-14";

// The desktop's Java side, whose rewarded video is the stand-in advert
// screen, and a local cross-promotion service that knows this install.
class FreeKeys : public SwordWorld {
protected:
    void SetUp() override {
        SwordWorld::SetUp();
        // install hands back the side that was in place, and it is kept so that TearDown can
        // restore it.
        recordingSide_ = JavaSide::install(std::make_unique<DesktopJavaSide>());
        // The server has to be running before its address is passed on as the override.
        ASSERT_TRUE(service_.start());
        ASSERT_TRUE(ServiceAddress::setOverride(service_.baseUrl()));
        client()->reset();
        client()->initialize("18", "Crossmarketing/img_close.png", "Crossmarketing/img_check.png",
                             "Crossmarketing/img_navigater.png");
        // The identifier is in its file, and the service has its answer for this user ready,
        // before the login is sent.
        eng::FileUtils::getInstance()->writeStringToFile(kUuid, uuidFile());
        service_.on(userPath() + "a", testsupport::HttpTestResponse{});
        client()->loginCrossmarketing();
    }
    void TearDown() override {
        // Requests still under way are dropped first, before the client is reset and the server
        // they talk to is stopped.
        eng::HttpClient::getInstance()->cancelAll();
        client()->reset();
        eng::FileUtils::getInstance()->removeFile(uuidFile());
        service_.stop();
        ServiceAddress::setOverride("");
        // The recording side goes back before the base fixture tears down the world it set up.
        JavaSide::install(std::move(recordingSide_));
        SwordWorld::TearDown();
    }
    static CrossMarketing* client() { return CrossMarketing::getInstance(); }
    static std::string uuidFile() {
        return eng::FileUtils::getInstance()->getWritablePath() + CrossMarketing::kUuidFile;
    }
    static std::string userPath() { return std::string("/v3/l/18/") + kUuid + "/"; }

    eng::Node* advertScreen() const {
        return engine()->getOverlay()->getChildByName(EngineDesktopPresenter::kAdvertName);
    }
    // The stand-in's close button, top right.
    void closeAdvert() {
        const eng::Size size = engine()->getWinSize();
        td().tap(size.width - 210, size.height - 140);
        step();
    }
    // Steps frames while real time passes, until the service has heard `target`.
    bool serviceHeard(const std::string& target) {
        return td().stepUntil([&] {
            // The whole record is searched at each step, so a request that arrived before this
            // call counts too.
            for (const auto& request : service_.requests()) {
                if (request.target == target) return true;
            }
            return false;
        });
    }
    // Two boxes, the panel open and the free-key button pressed.
    void pressFreeKey() {
        // With boxes but no keys the free-key button is shown, and the use-key button can wake
        // once keys arrive.
        setBoxes(2);
        openSword();
        tapNode(sword()->getFreeKeyButton());
    }
    // The video plays to its end; the frame of its reward is the start of
    // the count-in (the "key video" timer runs at the next tick).
    void watchVideo() {
        // Stops just short of the end and then goes on frame by frame, up to half a second, to
        // catch the very frame where the count-in starts. Running past it would set countStart_
        // late and shift the later time checks.
        stepSeconds(DesktopAdvert::kVideoSeconds - 0.1f);
        for (int frame = 0; frame < 30 && !sword()->isScheduled("add count"); ++frame) step();
        ASSERT_TRUE(sword()->isScheduled("add count"));
        countStart_ = engine()->getTotalFrames();
    }
    // Steps frames until `seconds` have passed since the count-in began.
    void stepUntil(float seconds) {
        // The time is absolute from the start of the count-in, so calls do not add up:
        // stepUntil(0.75) and then stepUntil(0.85) steps about six more frames. A time already
        // reached steps none.
        while (static_cast<float>(engine()->getTotalFrames() - countStart_) / 60.0f < seconds) {
            step();
        }
    }
    // The floating "+1" numbers on the panel now.
    int plusOnes() const {
        int count = 0;
        for (eng::Node* child : sword()->getChildren()) count += child->getText() == "+1" ? 1 : 0;
        return count;
    }

    testsupport::LocalHttpServer service_;
    std::unique_ptr<JavaSide> recordingSide_;
    uint64_t countStart_ = 0;  // the frame the count-in began
};

TEST_F(FreeKeys, AVideoClosedEarlyGivesNoneAndTheNextWatchedOneGivesThree) {
    pressFreeKey();
    ASSERT_NE(advertScreen(), nullptr) << "the stand-in video plays";
    stepSeconds(1.0f);
    closeAdvert();
    // Long enough for a reward to show up if the closed video had wrongly given one.
    stepSeconds(2.0f);
    EXPECT_EQ(advertScreen(), nullptr);
    EXPECT_EQ(keys(), 0);
    EXPECT_TRUE(sword()->getFreeKeyButton()->isVisible());
    EXPECT_FALSE(sword()->hasTouchCancel());
    EXPECT_FALSE(frame()->isViewLocked());
    // A timer left waiting here could mix up the first video with the next.
    EXPECT_FALSE(sword()->isScheduled("key video"));

    tapNode(sword()->getFreeKeyButton());
    watchVideo();
    // Past the 2.4 s that three keys take, so a fourth would have been noticed.
    stepUntil(3.0f);
    EXPECT_EQ(keys(), 3);
    EXPECT_EQ(sword()->getKeyLabel()->getString(), "x 3") << "counted in once";
}

TEST_F(FreeKeys, AWatchedVideoStoresThreeKeysAndIsReported) {
    pressFreeKey();
    watchVideo();
    EXPECT_EQ(advertScreen(), nullptr);
    EXPECT_EQ(keys(), 3) << "all three are stored before they are counted in";
    EXPECT_FALSE(sword()->getFreeKeyButton()->isVisible());
    EXPECT_TRUE(sword()->hasTouchCancel());
    EXPECT_TRUE(frame()->isViewLocked());
    EXPECT_TRUE(serviceHeard(userPath() + "ad/r")) << "the watched video is reported";
}

TEST_F(FreeKeys, AVideoThatEndsAfterThePanelHasGoneStillGivesItsKeys) {
    pressFreeKey();
    // Holds the panel after the frame has let it go, so that its missing parent can be checked.
    eng::RefPtr<eng::Node> panel(sword());
    // Closed while the video is still playing, so the reward arrives with no panel to count it in.
    frame()->closePanel();
    stepSeconds(DesktopAdvert::kVideoSeconds + 0.5f);
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(keys(), 3) << "the player watched for them";
    EXPECT_TRUE(serviceHeard(userPath() + "ad/r"));
    openTab(InventoryView::kSwordTab);
    // A newly opened panel reads the store and shows the three keys straight away, without a
    // count-in, and the use-key button is ready at once.
    EXPECT_EQ(sword()->getKeyLabel()->getString(), "x 3");
    EXPECT_TRUE(sword()->getUseKeyButton()->isEnabled());
}

TEST_F(FreeKeys, TheKeysComeInOneEvery0_8SecondsThenTheUseKeyButtonWakes) {
    pressFreeKey();
    InventorySword* panel = sword();
    watchVideo();
    // The label starts from 0 although the store already holds 3.
    EXPECT_EQ(panel->getKeyLabel()->getString(), "x 0");
    EXPECT_TRUE(panel->getKeyLabel()->isVisible());
    EXPECT_EQ(panel->getKeyIcon()->getOpacity(), 255);

    // Touches and the back key change nothing while the keys come in.
    tapCollectionButton();
    EXPECT_EQ(panel->getCollection(), nullptr);
    td().pressKey(eng::KeyCode::BACK);
    step();
    EXPECT_EQ(frame()->getOpenPanel(), panel);

    for (int count = 1; count <= 3; ++count) {
        // Looks three frames before and three frames after each due time: for the first key at
        // 0.75 s and 0.85 s.
        stepUntil(0.8f * static_cast<float>(count) - 0.05f);
        EXPECT_EQ(panel->getKeyLabel()->getString(), "x " + std::to_string(count - 1))
            << "key " << count << " came early";
        stepUntil(0.8f * static_cast<float>(count) + 0.05f);
        EXPECT_EQ(panel->getKeyLabel()->getString(), "x " + std::to_string(count));
        // The number from the key before must be gone by now, or two would be counted.
        EXPECT_EQ(plusOnes(), 1) << "one \"+1\" rises for key " << count;
        EXPECT_NE(panel->getKeyIcon()->getRotation(), 0.0f) << "the key shakes";
    }
    EXPECT_FALSE(panel->hasTouchCancel()) << "the touch cancel goes with the third key";
    EXPECT_FALSE(frame()->isViewLocked());
    // The third key lands at 2.4 s, so the button is due at 2.9 s and is checked at 2.85 s and
    // 2.95 s.
    stepUntil(2.4f + 0.45f);
    EXPECT_FALSE(panel->getUseKeyButton()->isEnabled()) << "the button waits 0.5 s";
    stepUntil(2.4f + 0.55f);
    EXPECT_TRUE(panel->getUseKeyButton()->isEnabled());
    EXPECT_EQ(panel->getUseKeyButton()->getImageName(), kSwordPictures + "btn_usekey_on.png");
    // The shaking has ended with the icon back upright.
    EXPECT_EQ(panel->getKeyIcon()->getRotation(), 0.0f);
    EXPECT_EQ(keys(), 3);
}

}  // namespace
