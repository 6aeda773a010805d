// Text that fits on every screen and popup a player can open beyond the
// home screen's tabs and a run: the upgrade popups of every stat, the box's
// prizes of every rank, the collection, the tutorials' pages, the options
// panel, the end of a run and its ending, the consent popups, and the
// desktop's own popups, panels and advert stand-ins, each at the longest
// values it can show. Every shown label keeps to the screen, the picture it
// is written on and the one it sits on (tests/app/label_boxes.h).

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "app/GameDirector.h"
#include "bridge/GSCommunicator.h"
#include "bridge/desktop/DesktopAdvert.h"
#include "bridge/desktop/EngineDesktopPresenter.h"
#include "core/GameNames.h"
#include "engine/app/Application.h"
#include "engine/app/KeyBindings.h"
#include "engine/director/Director.h"
#include "engine/input/ControllerNames.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "progress/BoxPrize.h"
#include "progress/inventory/InventoryPopup.h"
#include "progress/inventory/InventoryStat.h"
#include "run/EnemyManager.h"
#include "run/Player.h"
#include "screens/OptionsView.h"
#include "screens/TutorialView.h"
#include "screens/UpdateTutorialView.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/ToastManager.h"
#include "tests/app/label_boxes.h"
#include "tests/progress/inventory/scenarios/sword_world.h"
#include "userprivacy/UPAgreementPopup.h"
#include "userprivacy/UPNoticePopup.h"
#include "userprivacy/UPSettingPopup.h"
#include "userprivacy/UserPrivacy.h"

namespace {

// Reports each fault as a failure of its own and goes on, so one run lists every label that
// strays. No faults could also mean that no label was found, so the count is tested as well: with
// `fewest` at 1, a screen whose popup never opened and that shows no text fails instead of passing
// empty.
void expectLabelsInTheirBoxes(const std::string& where, int fewest = 1) {
    int checked = 0;
    // The call runs once, before the loop's first turn, so `checked` is filled in even when the
    // list comes back empty and the body never runs.
    for (const std::string& fault : labelboxes::labelsOutOfTheirBoxes(where, &checked)) {
        ADD_FAILURE() << fault;
    }
    EXPECT_GE(checked, fewest) << where << ": fewer labels shown than it has";
}

class ScreensFit : public SwordWorld {
protected:
    // Every level, count and purse at the most a store can hold.
    void setMostOfEverything() {
        // The five upgrade levels go through the player's own clamp, so the labels are measured at
        // the highest level a store may yield and not at a number the game would cut down.
        const int most = Player::clampStoredLevel(INT_MAX);
        for (const char* key : {DataManager::kArmorLevelKey, DataManager::kDamageLevelKey,
                                DataManager::kStraightLevelKey, DataManager::kShieldLevelKey,
                                DataManager::kSmashLevelKey}) {
            setLevel(key, most);
        }
        // These are stored as a plain INT_MAX with no clamp here, 2147483647, ten digits wide.
        for (const char* key : {DataManager::kGainHpLevelKey, DataManager::kWindLevelKey,
                                DataManager::kCarriageLevelKey, DataManager::kBestDistanceKey}) {
            setLevel(key, INT_MAX);
        }
        setJewels(INT_MAX);
        setKeys(INT_MAX);
        setBoxes(INT_MAX);
    }
    // A screen of its own on the running scene, grown to its size.
    void show(eng::Node* screen) {
        // The very high order draws the screen after its siblings of lower order. The label walk
        // takes the topmost picture drawn before a label, so the screen's labels are held against
        // its own pictures where it has one beneath them.
        engine()->getRunningScene()->addChild(screen, 1000000001);
        stepSeconds(0.6f);
    }
    // Tries the seeds 1, 2, 3 and on, and returns the first whose very first draw is a wanted
    // prize. The search ends only on a match, so `wanted` must accept something BoxPrize::draw()
    // can give. The shared generator is left one draw past the returned seed, so a caller has to
    // seed it again.
    static uint32_t seedFor(const std::function<bool(const BoxPrize&)>& wanted) {
        for (uint32_t seed = 1;; ++seed) {
            eng::Random::getInstance()->seed(seed);
            if (wanted(BoxPrize::draw())) return seed;
        }
    }
};

// The first pass runs on the levels the fixture starts with. The second raises them before home is
// opened again, so the panel and its popups are opened with the highest values already in the
// store.
TEST_F(ScreensFit, TheUpgradePopupOfEveryStatAtItsFirstAndItsLongestPrice) {
    for (bool most : {false, true}) {
        if (most) setMostOfEverything();
        openHome();
        openTab(InventoryView::kStatusTab);
        auto* stat = openPanel<InventoryStat>();
        ASSERT_NE(stat, nullptr);
        // Counts through the stats as integers, so it relies on kArmor to kSmash being
        // consecutive: a stat numbered outside that range would not be visited.
        for (int type = InventoryStat::kArmor; type <= InventoryStat::kSmash; ++type) {
            tapNode(stat->getButton(type));
            stepSeconds(0.6f);
            ASSERT_NE(stat->getPopup(), nullptr);
            expectLabelsInTheirBoxes("stat " + std::to_string(type) + " popup" +
                                     (most ? " at the most" : " at first"));
            // The popup is dismissed and given time to go, so that the next tap is meant for the
            // panel's button and getPopup() is asked about a new popup.
            td().pressKey(eng::KeyCode::BACK);
            stepSeconds(0.6f);
        }
    }
}

TEST_F(ScreensFit, TheTitleAndEveryTabAtTheMost) {
    setMostOfEverything();
    openScene();
    stepSeconds(1.0f);
    expectLabelsInTheirBoxes("the title at the most");
    tapTitle();
    stepSeconds(0.5f);
    for (int tab :
         {InventoryView::kStatusTab, InventoryView::kItemsTab, InventoryView::kSwordTab}) {
        openTab(tab);
        stepSeconds(0.5f);
        expectLabelsInTheirBoxes("tab " + std::to_string(tab) + " at the most");
    }
}

TEST_F(ScreensFit, TheGamesToasts) {
    openScene();
    // The first three texts are the game's own constants, so a longer wording is measured here
    // without a change to the test. The last is spelled out and has to be kept in step by hand.
    for (const char* text : {DataManager::kUnreadableProgressNotice, DataManager::kDiskFullNotice,
                             DataManager::kUnsavedProgressNotice, "Press again to quit"}) {
        ToastManager::getInstance()->onToast(text, kDisplayFont, 5.0f);
        step();
        expectLabelsInTheirBoxes(std::string("the toast \"") + text + "\"");
    }
}

TEST_F(ScreensFit, TheBoxsPrizeOfEveryRankAndTheMostJewels) {
    // Each entry pairs a name for the failure message with the test a draw must pass. NORMAL goes
    // by the sword's number, below 15, the other ranks by rankName. The jewels entry asks for
    // exactly kMostJewels, since a smaller amount could be a shorter text.
    const std::vector<std::pair<const char*, std::function<bool(const BoxPrize&)>>> prizes = {
        {"NORMAL",
         [](const BoxPrize& p) { return p.kind == BoxPrize::Kind::Sword && p.sword < 15; }},
        {"UNIQUE",
         [](const BoxPrize& p) {
             return p.kind == BoxPrize::Kind::Sword && BoxPrize::rankName(p.sword) == "UNIQUE";
         }},
        {"LEGENDARY",
         [](const BoxPrize& p) {
             return p.kind == BoxPrize::Kind::Sword && BoxPrize::rankName(p.sword) == "LEGENDARY";
         }},
        {"SUPER LEGENDARY",
         [](const BoxPrize& p) {
             return p.kind == BoxPrize::Kind::Sword &&
                    BoxPrize::rankName(p.sword) == "SUPER LEGENDARY";
         }},
        {"jewels", [](const BoxPrize& p) {
             return p.kind == BoxPrize::Kind::Jewels && p.jewelAmount == BoxPrize::kMostJewels;
         }}};
    setKeys(INT_MAX);
    setBoxes(INT_MAX);
    for (const auto& [name, wanted] : prizes) {
        openSword();
        // The search inside seedFor has already used up the draw it found, so the same seed is set
        // once more for createRandomItem to repeat it. This is done after openSword, so that
        // random numbers used while opening cannot shift the sequence.
        eng::Random::getInstance()->seed(seedFor(wanted));
        sword()->createRandomItem();
        ASSERT_NE(sword()->getPrizeView(), nullptr);
        stepSeconds(0.5f);
        expectLabelsInTheirBoxes(std::string("the prize: ") + name);
    }
}

TEST_F(ScreensFit, TheCollectionWithEverySwordChosen) {
    setMostOfEverything();
    openSword();
    InventoryCollection* collection = openCollection();
    ASSERT_NE(collection, nullptr);
    stepSeconds(0.6f);
    const std::vector<eng::Sprite*>& swords = collection->getSwordSprites();
    for (size_t i = 0; i < swords.size(); ++i) {
        // choiceSword takes the place in the list, while the message names the sprite's tag; the
        // two need not be equal.
        collection->choiceSword(static_cast<int>(i), false);
        step();
        expectLabelsInTheirBoxes("the collection, sword " + std::to_string(swords[i]->getTag()));
    }
}

TEST_F(ScreensFit, TheTutorialsPagesAndTheUpdateHint) {
    // Without this key the run counts as a first start, which is what brings up the tutorial
    // looked for below.
    eng::Settings::getInstance()->removeKey("first start");
    eng::Application::setHasKeyboard(true);  // the pages name the keys
    eng::ControllerNames::setPadKind(eng::ControllerNames::PadKind::PlayStation);  // the longest
    startRun();
    // Both settings are static and outlive the test. They are put back before the first ASSERT,
    // which would leave the test early on failure and hand them on to later tests.
    eng::Application::setHasKeyboard(false);
    eng::ControllerNames::setPadKind(eng::ControllerNames::PadKind::Generic);
    TutorialView* tutorial = childOfType<TutorialView>(scene());
    ASSERT_NE(tutorial, nullptr);
    expectLabelsInTheirBoxes("the tutorial's first page");
    stepSeconds(0.6f);
    tapNode(tutorial->getOkButton());
    ASSERT_TRUE(tutorial->isSecondPage());
    expectLabelsInTheirBoxes("the tutorial's second page");

    eng::Settings::getInstance()->setInt("update count", 1);  // the second opening of home
    openScene();
    tapTitle();
    ASSERT_NE(childOfType<UpdateTutorialView>(scene()), nullptr);
    stepSeconds(0.6f);
    expectLabelsInTheirBoxes("the update hint");
}

// The pads' names differ in length; a key row waiting for its key says so.
TEST_F(ScreensFit, TheOptionsPanelForEveryPadAndAKeyBeingBound) {
    using Pad = eng::ControllerNames::PadKind;
    eng::Application::setHasKeyboard(true);  // the desktop, where the panel is
    for (Pad kind : {Pad::Generic, Pad::Xbox, Pad::PlayStation, Pad::Nintendo}) {
        // The pad is chosen before the scene is opened, so the title and the panel opened from it
        // are made with that pad's names.
        eng::ControllerNames::setPadKind(kind);
        openScene();
        stepSeconds(1.0f);
        td().tap(1170.0f, 1970.0f);  // the gear
        stepSeconds(0.6f);
        auto* options =
            dynamic_cast<OptionsView*>(engine()->getRunningScene()->getChildByName("options"));
        ASSERT_NE(options, nullptr);
        expectLabelsInTheirBoxes("options from the title, pad " +
                                 eng::ControllerNames::kindName(kind));
        tapNode(options->getKeyButton(eng::KeyBindings::Action::Smash));
        // Confirms that the row really waits for a key before it is measured; otherwise the check
        // below would only repeat the one above.
        ASSERT_EQ(options->getKeyLabel(eng::KeyBindings::Action::Smash)->getString(),
                  "PRESS A KEY");
        expectLabelsInTheirBoxes("options binding a key");
        // The wait for a key belongs to KeyBindings and not to the panel, so it is ended here.
        // Left on, it could take a later press, such as BACK after the loop, for the key to bind.
        eng::KeyBindings::cancelCapture();
    }
    eng::ControllerNames::setPadKind(Pad::Generic);
    startRun();
    td().pressKey(eng::KeyCode::BACK);
    step();
    td().tap(127.0f, 2091.0f);  // the pause screen's gear
    stepSeconds(0.6f);
    ASSERT_NE(engine()->getRunningScene()->getChildByName("options"), nullptr);
    expectLabelsInTheirBoxes("options from the pause");
    eng::Application::setHasKeyboard(false);
}

TEST_F(ScreensFit, ARunAtTheLongestDistance) {
    setMostOfEverything();
    startRun();
    // Set after the run has started, and followed by a step so that the frame shows the ten
    // digits.
    ui()->setScore(INT_MAX);
    step();
    expectLabelsInTheirBoxes("a run at the longest distance");
}

TEST_F(ScreensFit, TheEndOfTheLongestRunAndItsEnding) {
    setMostOfEverything();
    startRun();
    view()->getPlayer()->setGridCell(4, 11);  // far enough for the ending's sky
    // One call adds one jewel, so each of the seven kinds reaches 9999, four digits, in 69993
    // calls. They have to come before gameOver(), so that the end of the run has them to show.
    for (int kind = 1; kind <= 7; ++kind) {
        for (int i = 0; i < 9999; ++i)
            GameDirector::getInstance()->getEnemyManager()->addJewelDataIndex(kind);
    }
    ui()->setScore(INT_MAX);
    scene()->gameOver();
    // Looks every half second, as the labels come and move: the first check is at 0.5 s and the
    // last, with `half` at 7, at 4.0 s, still ahead of the new scene. At least one label must be
    // showing at each of the eight moments.
    for (int half = 0; half < 8; ++half) {  // the new scene comes at 4.5 s
        stepSeconds(0.5f);
        expectLabelsInTheirBoxes("the end of the run at " + std::to_string(half * 0.5f + 0.5f) +
                                 " s");
    }
}

TEST_F(ScreensFit, TheConsentPopupsInEveryMode) {
    openScene();
    // The built-in policy is read from its file, so the agreement is measured with real text.
    const std::string policy =
        eng::FileUtils::getInstance()->getStringFromFile(UserPrivacy::kBuiltInPolicyFile);
    show(UPAgreementPopup::create(policy, nullptr, nullptr, 0.0f));
    expectLabelsInTheirBoxes("the agreement");
    // A fresh scene for each popup, so that the labels of the one before are not walked again
    // under the new one.
    openScene();
    show(UPNoticePopup::create(nullptr, nullptr, 0.0f));
    expectLabelsInTheirBoxes("the notice");
    for (bool turnOn : {true, false}) {
        openScene();
        show(UPSettingPopup::create(nullptr, nullptr, turnOn, 0.0f));
        expectLabelsInTheirBoxes(turnOn ? "the guide to turn on" : "the guide to turn off");
    }
}

TEST_F(ScreensFit, TheDesktopsPopupsPanelsAndAdverts) {
    auto presenter = std::make_unique<EngineDesktopPresenter>();
    openScene();
    // Starts each case clean. The old presenter is destroyed before its nodes are taken off the
    // overlay, and since the lambda captures by reference, later calls through `presenter` reach
    // the new one.
    const auto closeAll = [&] {
        presenter = std::make_unique<EngineDesktopPresenter>();
        engine()->getOverlay()->removeAllChildren();
        step();
    };
    // The address is the hard part: it has no space to wrap at, so it shows whether a long
    // unbroken line still keeps to the popup.
    presenter->showPopup(
        "This address could not be opened here.\nOpen it in your browser:\n\n"
        "https://play.example.com/store/apps/details?id=com.example.game.cryptal");
    step();
    expectLabelsInTheirBoxes("a desktop popup");
    closeAll();
    // Joins a long path without spaces to the largest distance, INT_MAX with its unit.
    presenter->showToast(
        "Screenshot saved to /data/a-player-with-a-long-name/.local/share/cryptal/screenshot.png "
        "(2147483647m)");
    step();
    expectLabelsInTheirBoxes("a desktop toast");
    closeAll();
    presenter->showToast("Fullscreen needs a window manager; the window keeps its size.");
    step();
    expectLabelsInTheirBoxes("the fullscreen notice");
    closeAll();
    presenter->showPanel("Ranking", {"Best distance: 2147483647m"});
    step();
    expectLabelsInTheirBoxes("the ranking");
    closeAll();
    std::vector<std::string> lines;
    // Takes every achievement from the game's table, each with the "[x]" mark in front, so a new
    // or longer entry is measured as soon as it is added.
    for (const auto& achievement : GSCommunicator::getInstance()->getAchievementTable()) {
        lines.push_back("[x] " + achievement.title + " - " + achievement.description);
    }
    presenter->showPanel("Achievements", lines);
    step();
    expectLabelsInTheirBoxes("the achievements");
    closeAll();
    for (bool on : {false, true}) {
        presenter->showSwitchPanel("Settings - Ads", "Opt out of interest-based ads", on,
                                   [](bool) {});
        step();
        expectLabelsInTheirBoxes(on ? "the device's switch on" : "the device's switch off");
        closeAll();
    }
    for (DesktopAdvert::Kind kind :
         {DesktopAdvert::Kind::Video, DesktopAdvert::Kind::Interstitial}) {
        // The callback does nothing, since only the layout one step after showing is looked at and
        // the advert is never played to its end.
        presenter->showAdvert(std::make_shared<DesktopAdvert>(kind, [](bool) {}));
        step();
        expectLabelsInTheirBoxes(kind == DesktopAdvert::Kind::Video ? "the rewarded video"
                                                                    : "the advertisement");
        closeAll();
    }
}

}  // namespace
