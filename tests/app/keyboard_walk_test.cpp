// A player's first hour with the keyboard alone, and the controller where a
// player would pick it up: a first start in a region that asks for consent
// (the policy read by the keys, disagreed, taken back, agreed, and the
// device's setting matched), the update hint, the title, an upgrade and an
// item bought, a box opened and a sword equipped, the first run's tutorial
// pages, the run steered, its pause screen and the credits. Every step moves
// the focus with arrows or the d-pad only and presses with Enter or A, and
// the ring never rests where nothing could be tapped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "app/GameDirector.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ScrollView.h"
#include "progress/inventory/HeartUpgradeData.h"
#include "progress/inventory/InventoryHeart.h"
#include "progress/inventory/InventoryPopup.h"
#include "progress/inventory/InventoryStat.h"
#include "screens/CreditView.h"
#include "screens/PauseView.h"
#include "screens/TutorialView.h"
#include "screens/UpdateTutorialView.h"
#include "screens/kit/MenuItemImageSound.h"
#include "services/ServiceAddress.h"
#include "tests/progress/inventory/scenarios/sword_world.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/bridge/RecordingJavaSide.h"
#include "userprivacy/UPAgreementPopup.h"
#include "userprivacy/UPNoticePopup.h"
#include "userprivacy/UPSettingPopup.h"
#include "userprivacy/UserPrivacy.h"

namespace {

using eng::ControllerButton;
using eng::KeyCode;

// A phone in France whose interest-based advertising the player may turn on
// in its settings while the game waits.
class FrenchPhone : public testsupport::RecordingJavaSide {
public:
    FrenchPhone(Calls calls, std::shared_ptr<bool> adTracking)
        : RecordingJavaSide(std::move(calls), {},
                            {{"getCountryCode", JavaValue(std::string("FR"))}}),
          adTracking_(std::move(adTracking)) {}
    std::optional<JavaValue> callStatic(const std::string& classPath, const char* methodName,
                                        const char* signature,
                                        const std::vector<JavaArg>& args) override {
        const auto answer = RecordingJavaSide::callStatic(classPath, methodName, signature, args);
        if (std::string(methodName) == "isAdid") return JavaValue(*adTracking_);
        return answer;
    }

private:
    std::shared_ptr<bool> adTracking_;
};

class KeyboardWalk : public SwordWorld {
protected:
    // A first start: nothing answered, no tutorial seen, the home screen
    // opened once before (the update hint comes at the next opening).
    void prepareInstall() override {
        SwordWorld::prepareInstall();
        auto* settings = eng::Settings::getInstance();
        settings->removeKey("first start");
        settings->setInt(UpdateTutorialView::kUpdateCountKey, 1);
        settings->removeKey(UserPrivacy::kCheckKey);
        settings->removeKey(UserPrivacy::kVersionKey);
    }
    void SetUp() override {
        SwordWorld::SetUp();
        GameDirector::getInstance()->setIntroDone(false);  // as at a process start
        UserPrivacy::destroyInstance();
        const std::string closed = testsupport::LocalHttpServer::closedBaseUrl();
        ASSERT_FALSE(closed.empty());
        ASSERT_TRUE(ServiceAddress::setOverride(closed));
        calls_ = std::make_shared<std::vector<std::string>>();
        worldSide_ = JavaSide::install(std::make_unique<FrenchPhone>(calls_, adTracking_));
        focus_ = std::make_unique<eng::FocusNavigator>();
    }
    void TearDown() override {
        focus_.reset();
        eng::HttpClient::getInstance()->cancelAll();
        UserPrivacy::destroyInstance();
        JavaSide::install(std::move(worldSide_));
        GameDirector::getInstance()->setIntroDone(true);
        auto* settings = eng::Settings::getInstance();
        settings->removeKey(UserPrivacy::kCheckKey);
        settings->removeKey(UserPrivacy::kVersionKey);
        SwordWorld::TearDown();
    }

    void key(KeyCode k) {
        td().pressKey(k);
        step();
        expectRingOnACandidate();
    }
    void pad(ControllerButton b) {
        engine()->getEventDispatcher()->dispatchControllerButton(b, true);
        engine()->getEventDispatcher()->dispatchControllerButton(b, false);
        step();
        expectRingOnACandidate();
    }
    void stepSecondsWatching(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            step();
            expectRingOnACandidate();
        }
    }
    // Moves the focus with the arrows toward `target`, as a player would: the
    // longer way first, the other way from a button the walk came back to.
    // False when it never gets there.
    bool focusOn(const eng::Node* target) {
        std::map<const eng::Node*, int> tries;
        for (int i = 0; i < 60 && focus_->getFocused() != target; ++i) {
            eng::Node* from = focus_->getFocused();
            if (from == nullptr) {
                key(KeyCode::DOWN_ARROW);
                continue;
            }
            const eng::Vec2 d = centre(*target) - centre(*from);
            const KeyCode across = d.x > 0 ? KeyCode::RIGHT_ARROW : KeyCode::LEFT_ARROW;
            const KeyCode along = d.y > 0 ? KeyCode::UP_ARROW : KeyCode::DOWN_ARROW;
            const bool sideways = (std::fabs(d.x) > std::fabs(d.y)) != (tries[from]++ % 2 == 1);
            key(sideways ? across : along);
            if (focus_->getFocused() == from) key(sideways ? along : across);
        }
        return focus_->getFocused() == target;
    }
    static eng::Vec2 centre(const eng::Node& node) {
        const eng::Rect r = eng::FocusNavigator::worldRect(node);
        return {r.midX(), r.midY()};
    }
    void expectRingOnACandidate() {
        eng::Node* focused = focus_->getFocused();
        if (focused == nullptr) return;
        const auto nodes = focus_->candidates();
        EXPECT_NE(std::find(nodes.begin(), nodes.end(), focused), nodes.end())
            << "the ring rests on something no finger could tap";
    }
    // The newest shown node of that type on the running scene, or null (a
    // popup that was answered may stay, hidden, until it is made again).
    template <typename T>
    T* find() const {
        T* shown = nullptr;
        std::vector<eng::Node*> nodes{engine()->getRunningScene()};
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (!nodes[i]->isVisible()) continue;
            if (auto* found = dynamic_cast<T*>(nodes[i])) shown = found;
            for (eng::Node* child : nodes[i]->getChildren()) nodes.push_back(child);
        }
        return shown;
    }
    // The refused policy request fails before the next frame.
    static void settle() {
        for (int i = 0; i < 1000 && eng::HttpClient::getInstance()->getPendingCount() > 0; ++i) {
            eng::HttpClient::getInstance()->poll();
        }
    }
    size_t callsOf(const std::string& method) const {
        return static_cast<size_t>(
            std::count_if(calls_->begin(), calls_->end(),
                          [&](const auto& c) { return c.rfind(method + "(", 0) == 0; }));
    }

    std::shared_ptr<bool> adTracking_ = std::make_shared<bool>(false);
    std::shared_ptr<std::vector<std::string>> calls_;
    std::unique_ptr<JavaSide> worldSide_;
    std::unique_ptr<eng::FocusNavigator> focus_;
};

TEST_F(KeyboardWalk, APlayersFirstHourWithTheKeysAndThePad) {
    setJewels(500);
    setKeys(1);
    setBoxes(1);
    openScene();
    settle();

    // Consent: the policy read to its end and back by the keys and the d-pad.
    key(KeyCode::TAB);  // the player's first key, while the loading scene shows
    stepSecondsWatching(0.6f);
    UPAgreementPopup* agreement = find<UPAgreementPopup>();
    ASSERT_NE(agreement, nullptr) << "a first start in France asks";
    ASSERT_NE(focus_->getFocused(), nullptr) << "the ring shows at once on the popup";
    eng::ScrollView* policy = agreement->getScrollView();
    const float top = policy->getContentOffset().y;
    key(KeyCode::PAGE_DOWN);
    EXPECT_GT(policy->getContentOffset().y, top) << "PageDown scrolled the policy";
    key(KeyCode::END);
    EXPECT_FLOAT_EQ(policy->getContentOffset().y, 0.0f) << "End reached its last line";
    pad(ControllerButton::DPAD_UP);
    EXPECT_LT(policy->getContentOffset().y, 0.0f) << "the d-pad scrolls it too";
    key(KeyCode::HOME);
    EXPECT_FLOAT_EQ(policy->getContentOffset().y, top);

    // Disagreed, the notice, and back to the agreement.
    ASSERT_TRUE(focusOn(agreement->getLeftButton()));
    key(KeyCode::ENTER);
    stepSecondsWatching(1.0f);
    UPNoticePopup* notice = find<UPNoticePopup>();
    ASSERT_NE(notice, nullptr) << "disagreeing shows the notice";
    ASSERT_TRUE(focusOn(notice->getRightButton()));
    key(KeyCode::ENTER);  // back
    stepSecondsWatching(1.0f);
    agreement = find<UPAgreementPopup>();
    ASSERT_NE(agreement, nullptr) << "back from the notice to the agreement";

    // Agreed: the setting guide waits for the device, then okay by the ring.
    ASSERT_TRUE(focusOn(agreement->getRightButton()));
    key(KeyCode::ENTER);
    stepSecondsWatching(1.0f);
    UPSettingPopup* guide = find<UPSettingPopup>();
    ASSERT_NE(guide, nullptr) << "advertising is off on the device: the guide";
    EXPECT_EQ(callsOf("openSettingView"), 1u) << "the guide opened the device's settings";
    EXPECT_EQ(focus_->getFocused(), guide->getLeftButton()) << "okay waits for the device";
    *adTracking_ = true;  // the player turns it on there
    stepSecondsWatching(1.0f);
    ASSERT_TRUE(guide->isOkayOn());
    EXPECT_EQ(focus_->getFocused(), guide->getRightButton()) << "the ring moved to okay";
    key(KeyCode::ENTER);
    EXPECT_TRUE(eng::Settings::getInstance()->getBool(UserPrivacy::kCheckKey, false))
        << "the answer was stored";
    stepSecondsWatching(1.5f);
    ASSERT_NE(scene()->getView(), nullptr) << "the game came a second after the answer";

    // The title, and the update hint at this opening of the home screen.
    key(KeyCode::ENTER);
    ASSERT_TRUE(scene()->isHomeOpen()) << "Enter on the title presses TAP";
    ASSERT_NE(childOfType<UpdateTutorialView>(scene()), nullptr);
    stepSecondsWatching(UpdateTutorialView::kTouchDelaySeconds + 0.1f);
    key(KeyCode::ENTER);  // nothing to focus: a tap in the middle closes it
    step();
    EXPECT_EQ(childOfType<UpdateTutorialView>(scene()), nullptr);

    // STATUS: an upgrade bought with keys, then the popup closed.
    ASSERT_TRUE(focusOn(frame()->getTabButton(InventoryView::kStatusTab)));
    key(KeyCode::ENTER);
    stepSecondsWatching(0.6f);
    auto* stat = openPanel<InventoryStat>();
    ASSERT_NE(stat, nullptr);
    ASSERT_TRUE(focusOn(stat->getButton(InventoryStat::kArmor)));
    key(KeyCode::ENTER);
    stepSecondsWatching(0.6f);
    ASSERT_NE(stat->getPopup(), nullptr);
    ASSERT_TRUE(focusOn(stat->getPopup()->getUpgradeButton()));
    key(KeyCode::ENTER);
    stepSecondsWatching(0.6f);
    EXPECT_EQ(level(DataManager::kArmorLevelKey), 2) << "the upgrade was bought";
    key(KeyCode::BACK);
    stepSecondsWatching(0.6f);
    EXPECT_EQ(stat->getPopup(), nullptr);

    // ITEMS: the first item's next level bought.
    ASSERT_TRUE(focusOn(frame()->getTabButton(InventoryView::kItemsTab)));
    key(KeyCode::ENTER);
    stepSecondsWatching(0.6f);
    auto* items = openPanel<InventoryHeart>();
    ASSERT_NE(items, nullptr);
    HeartUpgradeData* item = items->getColumn(0);
    const int itemLevel = item->getLevel();
    ASSERT_TRUE(focusOn(item->getUpgradeButton()));
    key(KeyCode::ENTER);
    EXPECT_EQ(item->getLevel(), itemLevel + 1) << "the item was bought";

    // SWORD: a box opened with the key, then a sword equipped in the collection.
    ASSERT_TRUE(focusOn(frame()->getTabButton(InventoryView::kSwordTab)));
    key(KeyCode::ENTER);
    stepSecondsWatching(0.6f);
    ASSERT_NE(sword(), nullptr);
    ASSERT_TRUE(focusOn(sword()->getUseKeyButton()));
    key(KeyCode::ENTER);
    stepSecondsWatching(4.5f);
    EXPECT_EQ(keys(), 0) << "the key opened the box";
    ASSERT_NE(sword()->getPrizeView(), nullptr);
    key(KeyCode::ENTER);
    step();
    EXPECT_EQ(sword()->getPrizeView(), nullptr) << "Enter ends the prize, as a touch does";
    ownSwords({7});
    ASSERT_TRUE(focusOn(sword()->getCollectionButton()));
    key(KeyCode::ENTER);
    InventoryCollection* collection = sword()->getCollection();
    ASSERT_NE(collection, nullptr);
    ASSERT_TRUE(focusOn(collection->getSwordSprite(7)));
    key(KeyCode::ENTER);
    ASSERT_TRUE(focusOn(collection->getSelectButton()));
    key(KeyCode::ENTER);
    EXPECT_EQ(level(DataManager::kSelectedSwordKey), 7) << "the sword was equipped";
    stepSecondsWatching(1.1f);  // the panel takes no input for a second after the collection
    key(KeyCode::BACK);
    stepSecondsWatching(0.6f);

    // The first run: PLAY, the tutorial's pages turned with the pad's A.
    ASSERT_TRUE(focusOn(scene()->getTitleMenu()->getChildren().front()));
    key(KeyCode::ENTER);
    ASSERT_FALSE(scene()->isHomeOpen()) << "Enter at home presses PLAY";
    stepSecondsWatching(0.6f);
    TutorialView* tutorial = childOfType<TutorialView>(scene());
    ASSERT_NE(tutorial, nullptr) << "the first run shows how to play";
    EXPECT_EQ(focus_->getFocused(), tutorial->getOkButton()) << "the ring waits on OK";
    pad(ControllerButton::A);
    EXPECT_TRUE(tutorial->isSecondPage());
    stepSecondsWatching(0.6f);
    pad(ControllerButton::A);
    EXPECT_EQ(childOfType<TutorialView>(scene()), nullptr) << "the second page closed it";

    // Steered by the arrows and by the stick, paused with Start.
    td().director()->getEventDispatcher()->dispatchKeyPressed(KeyCode::DOWN_ARROW);
    step(30);
    td().director()->getEventDispatcher()->dispatchKeyReleased(KeyCode::DOWN_ARROW);
    const int moves = ui()->getMoveCount();
    EXPECT_GT(moves, 0) << "the arrows steered";
    engine()->getEventDispatcher()->dispatchControllerStick({1.0f, 0.0f});
    step(30);
    engine()->getEventDispatcher()->dispatchControllerStick({});
    EXPECT_GT(ui()->getMoveCount(), moves) << "the stick steered";
    pad(ControllerButton::START);
    PauseView* pause = childOfType<PauseView>(ui());
    ASSERT_NE(pause, nullptr) << "Start paused the run";

    // The credits and back, by the keys.
    ASSERT_TRUE(focusOn(pause->getCreditItem()));
    key(KeyCode::ENTER);
    CreditView* credits = childOfType<CreditView>(pause);
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(focusOn(credits->getCloseItem()));
    key(KeyCode::ENTER);
    step();
    ASSERT_TRUE(focusOn(pause->getContinueItem()));
    key(KeyCode::ENTER);
    EXPECT_EQ(childOfType<PauseView>(ui()), nullptr);
    EXPECT_FALSE(engine()->isPaused()) << "the run goes on";
}

}  // namespace
