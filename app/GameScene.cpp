#include "app/GameScene.h"

#include <cmath>
#include <string>

#include "app/AutoPlayer.h"
#include "app/GameDirector.h"
#include "core/GameNames.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "hud/GameUI.h"
#include "hud/GameView.h"
#include "progress/DataManager.h"
#include "progress/inventory/InventoryView.h"
#include "run/EnemyDataManager.h"
#include "run/EnemyManager.h"
#include "run/Player.h"
#include "screens/IntroScene.h"
#include "screens/IpadImage.h"
#include "screens/TutorialView.h"
#include "screens/UpdateTutorialView.h"
#include "screens/kit/MenuItemImageSound.h"
#include "screens/kit/SoundManager.h"
#include "screens/kit/StaticFunction.h"
#include "screens/kit/ToastManager.h"

namespace {

const eng::Color4B kBackdrop{16, 25, 25, 255};
constexpr float kSlideSeconds = 0.5f;
constexpr float kAdvanceSeconds = 0.08f;
constexpr float kScrollPointsPerSecond = 10000.0f;  // the scroll back: 123 rows in about 1.5 s
// Heights of the inventory panel: it slides down from kInventoryOut to kInventoryIn and leaves the
// same way up.
constexpr float kInventoryIn = 1498.0f;
constexpr float kInventoryOut = 2918.0f;
constexpr float kBackResetSeconds = 2.0f;
// About 30 % of the full opacity of 255.
constexpr uint8_t kDimmedMenu = 76;

SoundManager* sound() {
    return GameDirector::getInstance()->getSoundManager();
}
EnemyManager* field() {
    return GameDirector::getInstance()->getEnemyManager();
}

}  // namespace

eng::Scene* GameScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    GameScene* layer = GameScene::create();
    if (scene == nullptr || layer == nullptr) return nullptr;
    // AutoPlayer finds the layer by this name, so the child must carry it.
    scene->addChild(layer, 0, kRunningSceneLayerName);
    return scene;
}

GameScene::~GameScene() {
    // A following scene may have registered itself before this one is destroyed; clearing without
    // the comparison would wipe out its entry.
    if (director_ != nullptr && director_->getScene() == this) director_->setScene(nullptr);
}

GameScene* GameScene::create() {
    return eng::initAndAutorelease(new GameScene(), &GameScene::init);
}

bool GameScene::init() {
    if (!LayerColor::initWithColor(kBackdrop, eng::kDesignSize.width, eng::kDesignSize.height))
        return false;
    director_ = GameDirector::getInstance();
    if (director_->isIntroDone()) {
        buildContent();
    } else {
        initIntro();
    }
    return true;
}

// The first scene of a process: the loading scene first, and this scene's
// content once it hands over.
void GameScene::initIntro() {
    setColor({kBackdrop.r, kBackdrop.g, kBackdrop.b});
    setOpacity(kBackdrop.a);
    // Set as soon as the loading scene is due, so later scenes of the process build their content
    // directly in init().
    director_->setIntroDone(true);
    auto startGame = [this] {
        buildContent();
        if (SoundManager* music = sound()) music->playBackground();
    };
    // If the loading scene cannot be made, the content is built at once, so the game still reaches
    // its title.
    if (IntroScene* intro = IntroScene::create(startGame)) {
        addChild(intro);
    } else {
        startGame();
    }
}

// --- construction --------------------------------------------------------------------------

void GameScene::buildContent() {
    CrossMarketing::getInstance()->createView(this, eng::Vec2{0.0f, 0.0f});
    IpadImage::showBG();
    // Has to come before the first sound(), which returns null until the managers exist. For later
    // scenes this call does nothing and the same managers are initialised again below.
    director_->createManager();
    if (SoundManager* music = sound()) music->setBgmVolume(1.0f);
    setColor({kBackdrop.r, kBackdrop.g, kBackdrop.b});
    setOpacity(kBackdrop.a);
    director_->initManager();
    showStoreNotice();
    if (EnemyDataManager* catalogue = director_->getEnemyDataManager()) catalogue->loadTexture();
    // From here the director reaches this scene, though getPlayer() still answers null until view_
    // is set.
    director_->setScene(this);

    view_ = GameView::create();
    // The view waits at the title height; gameStart() slides it to zero, the height from which a
    // run is measured.
    view_->setPosition(0.0f, kTitleViewY);
    addChild(view_);
    deadLayer_ = eng::Node::create();
    addChild(deadLayer_);
    ui_ = GameUI::create();
    // Depth 2 keeps the HUD above the view, the layer of dead objects and the title menu, which
    // are added without a depth.
    addChild(ui_, 2);
    addTitleButton();
    initKey();
    AutoPlayer::startIfAsked();
}

// Told once, over the title, when the saved progress had to be set aside.
void GameScene::showStoreNotice() {
    DataManager* store = director_->getDataManager();
    const std::string notice = store != nullptr ? store->takeStartNotice() : std::string();
    if (notice.empty()) return;
    // The toast is left to the scheduler instead of being shown in the middle of construction; the
    // lambda holds its own copy of the text.
    scheduleOnce(
        [notice](float) { ToastManager::getInstance()->onToast(notice, kDisplayFont, 5.0f); }, 0.0f,
        "store notice");
}

void GameScene::addTitleButton() {
    auto* tap = MenuItemImageSound::create("titlepage/btn_tap.png", "titlepage/btn_tap_prs.png",
                                           [this](eng::Ref*) { onGame(); });
    tap->setPosition(621.0f, 693.0f);
    tap->setFocusPreferred(true);  // Enter or A on the title taps it
    titleMenu_ = eng::Menu::create(tap);
    titleMenu_->setPosition(0.0f, 0.0f);
    addChild(titleMenu_);
}

void GameScene::addPlayButton() {
    auto* play = MenuItemImageSound::create("titlepage/btn_play.png", "titlepage/btn_play_prs.png",
                                            [this](eng::Ref*) { gameStart(); });
    play->setPosition(621.0f, 820.0f);
    play->setFocusPreferred(true);  // Enter or A at home starts the run
    titleMenu_ = eng::Menu::create(play);
    titleMenu_->setPosition(0.0f, 0.0f);
    addChild(titleMenu_);
}

// --- title and home -----------------------------------------------------------------------------

void GameScene::onGame() {
    onInventory();
    if (titleMenu_ != nullptr) titleMenu_->removeFromParent();
    // Cleared before addPlayButton() stores the new menu, so titleMenu_ refers to the menu on
    // screen or to nothing.
    titleMenu_ = nullptr;
    addPlayButton();
}

void GameScene::onInventory() {
    view_->onInventory();
    addInventoryPanel();
    countInventoryOpening();
}

void GameScene::addInventoryPanel() {
    inventory_ = InventoryView::create();
    if (inventory_ == nullptr) return;
    inventory_->setPosition(0.0f, kInventoryOut);
    addChild(inventory_, InventoryView::kDepth);
    inventory_->runAction(
        eng::EaseExponentialOut::create(eng::MoveTo::create(kSlideSeconds, {0.0f, kInventoryIn})));
}

void GameScene::countInventoryOpening() {
    auto* settings = eng::Settings::getInstance();
    const int count = settings->getInt("update count", 0);
    // The stored count makes the hint appear on the second opening: the first turns 0 into 1, the
    // second shows the hint and stores 2, and later ones match neither branch.
    if (count == 1) {
        if (UpdateTutorialView* hint = UpdateTutorialView::create()) addChild(hint, 500);
        settings->setInt("update count", 2);
    } else if (count <= 0) {
        settings->setInt("update count", count + 1);
    }
}

void GameScene::offInventory() {
    if (inventory_ == nullptr) return;
    // Touch goes first, so the panel takes no input during the half second in which it slides out.
    inventory_->removeTouch();
    inventory_->runAction(eng::Sequence::create(
        {eng::EaseExponentialOut::create(eng::MoveTo::create(kSlideSeconds, {0.0f, kInventoryOut})),
         eng::RemoveSelf::create()}));
    // Forgotten at once although the node lives until RemoveSelf: the back key and the horse
    // reward then treat the panel as closed, and a second call does nothing.
    inventory_ = nullptr;
}

void GameScene::hidePlayer() {
    if (titleMenu_ != nullptr) {
        // The menu stays disabled until showPlayer(), so no run can be started from it while the
        // player is hidden.
        titleMenu_->setEnabled(false);
        titleMenu_->setOpacity(kDimmedMenu);
    }
    if (Player* player = view_->getPlayer()) player->onViewHide();
}

void GameScene::showPlayer() {
    if (titleMenu_ != nullptr) {
        titleMenu_->setEnabled(true);
        titleMenu_->setOpacity(255);
    }
    if (Player* player = view_->getPlayer()) player->onViewShow();
}

// --- the back key on the title and home screens -------------------------------------------------

void GameScene::initKey() {
    if (keyListener_ != nullptr) return;
    keyListener_ = eng::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](eng::KeyCode key, eng::Event*) {
        // Only the back key: desktop steering keys on the home screen are not a request to quit.
        if (key == eng::KeyCode::BACK) onBackKey();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_, this);
}

void GameScene::removeKey() {
    if (keyListener_ != nullptr) getEventDispatcher()->removeEventListener(keyListener_);
    keyListener_ = nullptr;
}

void GameScene::onBackKey() {
    // An open inventory panel closes first (or stays, while the frame is locked).
    if (inventory_ != nullptr && inventory_->closePanel()) return;
    ++backPresses_;
    // The first press makes the count 1 and shows the toast; a second one before the reset makes
    // it 2 and ends the program. After the two seconds counting starts again from zero.
    if (backPresses_ > 1) eng::Director::getInstance()->end();
    ToastManager::getInstance()->onToast("Press again to quit", kDisplayFont, 2.0f);
    scheduleOnce([this](float) { backPresses_ = 0; }, kBackResetSeconds, "back count reset");
}

// --- the run ------------------------------------------------------------------------------------

void GameScene::gameStart() {
    CrossMarketing::getInstance()->deleteView();
    if (titleMenu_ != nullptr) titleMenu_->removeFromParent();
    titleMenu_ = nullptr;
    offInventory();
    view_->gameStart();
    ui_->gameStart();
    if (EnemyManager* lines = field()) lines->gameStart();
    view_->runAction(eng::MoveTo::create(kSlideSeconds, {0.0f, 0.0f}));
    // The home screen's back key ends here; the HUD gets its own in startRunInput().
    removeKey();
    armBoost();
    // The music drops to a fifth for the run; buildContent() of the next scene sets it to full
    // again.
    if (SoundManager* music = sound()) music->setBgmVolume(0.2f);
}

void GameScene::armBoost() {
    // Slightly longer than the view's slide of kSlideSeconds, so the controls come alive when the
    // view is in place.
    scheduleOnce([this](float) { startRunInput(); }, 0.55f, "boost");
}

void GameScene::startRunInput() {
    view_->initTouch();
    DataManager* data = director_->getDataManager();
    Player* player = view_->getPlayer();
    // The opening boost needs at least one level of the wind upgrade.
    if (data != nullptr && player != nullptr &&
        data->selectDataTable(DataManager::kWindLevelKey) > 0) {
        player->startBoost();
    }
    auto* settings = eng::Settings::getInstance();
    if (settings->getInt("first start", 0) == 0) {
        // Stored before the tutorial is created, so it is offered for one run and not again, even
        // if that run is broken off.
        settings->setInt("first start", 1);
        if (TutorialView* tutorial = TutorialView::create()) addChild(tutorial, 100);
    }
    // AutoPlayer takes the HUD's touch listener as the sign that the run has begun.
    ui_->initTouch();
    ui_->initBackkey();
}

// One row down for the player: the view rises by one cell and the field gains one row at the
// bottom, so the rows ahead do not run out. The score is the player's grid row.
void GameScene::moveView() {
    view_->runAction(eng::MoveTo::create(
        kAdvanceSeconds, {view_->getPositionX(), view_->getPositionY() + EnemyManager::kCellSize}));
    if (EnemyManager* lines = field()) lines->createEnemyLine();
    if (Player* player = view_->getPlayer()) ui_->setScore(player->getGridRow());
}

void GameScene::moveViewDouble() {
    view_->runAction(eng::MoveTo::create(
        kAdvanceSeconds,
        {view_->getPositionX(), view_->getPositionY() + 2.0f * EnemyManager::kCellSize}));
    // Two cells of movement need two new rows, or the field would fall one behind.
    if (EnemyManager* lines = field()) {
        lines->createEnemyLine();
        lines->createEnemyLine();
    }
    if (Player* player = view_->getPlayer()) ui_->setScore(player->getGridRow());
}

void GameScene::pushEnemy(eng::Node* node) {
    if (node == nullptr || deadLayer_ == nullptr) return;
    // Moves the node from the view's coordinates into this layer's, where deadLayer_ sits at the
    // origin: (300, -500) in a view at height 800 becomes (300, 300). It stays in the same place
    // on screen but no longer scrolls with the view.
    const eng::Vec2 position = node->getPosition() + view_->getPosition();
    // Removal from the parent may drop the last reference, so this one keeps the node alive until
    // deadLayer_ holds it.
    eng::RefPtr<eng::Node> keep(node);
    // Without cleanup, the node's actions and timers survive the change of parent.
    node->removeFromParentAndCleanup(false);
    node->setPosition(position);
    deadLayer_->addChild(node);
}

void GameScene::refreshHealtPointUI() {
    Player* player = view_->getPlayer();
    if (player == nullptr) return;
    ui_->updateHealthPoint(player->getHealthPoint(), player->getGuardPoint(),
                           player->getMaxHealthPoint());
}

// Brings the run to rest without changing the scene: input goes first, then the timers of HUD and
// view, then the player's skills and the player itself. The caller does the actual leaving.
void GameScene::goToHome() {
    ui_->removeTouch();
    view_->removeTouch();
    ui_->unscheduleAllCallbacks();
    view_->unscheduleAllCallbacks();
    if (Player* player = view_->getPlayer()) {
        player->stopAllSkills();
        player->pause();
    }
}

void GameScene::changeKey() {
    ui_->changeButton();
}

// --- the end of a run
// -------------------------------------------------------------------------------

void GameScene::gameOver() {
    // A second call would restart the timers and the ending, so the first one wins.
    if (gameOver_) return;
    // Read before anything moves the view; both the scroll time and the row rebuilding depend on
    // the height at death.
    const float y = view_->getPositionY();
    director_->offBoostEffect();
    director_->offDangerEffect();
    gameOver_ = true;

    ui_->removeTouch();
    // The back key too: a pause screen over the ending would hand back a live
    // pause button there.
    ui_->removeKey();
    view_->removeTouch();
    // Must come before ui_->gameOver(), whose own timer for the ending would otherwise be
    // cancelled too.
    ui_->unscheduleAllCallbacks();
    view_->unscheduleAllCallbacks();

    // The speed is fixed, so the time grows with depth: a view at 5000 scrolls back in 0.5 s.
    const float scrollTime = y / kScrollPointsPerSecond;
    ui_->gameOver(scrollTime);
    view_->gameOver();

    gameOverViewHeight_ = y;
    if (EnemyManager* lines = field()) lines->gameOver();
    // These first three rows cover the stretch that scrollBackStep() waits for before it rebuilds
    // more.
    rebuildHiddenRows(3);

    // The scene stays still for 1.5 s, then scrolls. The skip touch is installed with the scroll
    // and removed after scrollTime, so a touch during the pause skips nothing.
    scheduleOnce(
        [this, scrollTime](float) {
            view_->runAction(eng::MoveTo::create(scrollTime, {0.0f, 0.0f}));
            scheduleOnce([this](float) { removeSkipTouch(); }, scrollTime, "touch remove");
            installSkipTouch();
        },
        1.5f, "move");
    // Runs every frame from now on, also through the pause, until scrollBackStep() or a skip
    // unschedules it by name.
    schedule([this](float) { scrollBackStep(); }, "view move");
    if (SoundManager* effects = sound()) effects->playEffect("die.mp3", false);
}

void GameScene::rebuildHiddenRows(int times) {
    EnemyManager* lines = field();
    if (lines == nullptr) return;
    for (int i = 0; i < times; ++i) lines->createGameOverEnemyTexture();
}

void GameScene::scrollBackStep() {
    // Once the view has scrolled three rows down, three more hidden rows come
    // back on every frame, ahead of the scroll, until their records run out.
    if (view_->getPositionY() < gameOverViewHeight_ - 3.0f * EnemyManager::kCellSize)
        rebuildHiddenRows(3);
    // Called on every step, also before the scroll has begun and whether or not rows were rebuilt.
    if (EnemyManager* lines = field()) lines->removeGameOverEnemyTexture();
    // The cast drops the fraction, so a height of 0.4 already counts as the top; waiting for an
    // exact zero would hang on rounding.
    if (static_cast<int>(view_->getPositionY()) == 0) unschedule("view move");
}

void GameScene::installSkipTouch() {
    if (skipListener_ != nullptr) return;
    skipListener_ = eng::EventListenerTouchOneByOne::create();
    skipListener_->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        // Back at the top there is nothing left to skip: the HUD's own timer
        // brings (or has brought) the ending, which a skip would show twice.
        if (static_cast<int>(view_->getPositionY()) != 0) skipScroll();
        // The touch is claimed whether or not it skipped anything.
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(skipListener_, this);
}

void GameScene::removeSkipTouch() {
    // The timer set in gameOver() may still fire after a skip has removed the listener; the null
    // check makes that second call harmless.
    if (skipListener_ != nullptr) getEventDispatcher()->removeEventListener(skipListener_);
    skipListener_ = nullptr;
}

// Jumps to the state the scroll would have reached. The row step and the view's movement stop
// before the view is set to zero, or they would go on working against it. The HUD's timers are
// cancelled before createEnding(), so the ending is not made a second time, and the listener goes
// last so that further touches do not repeat the skip.
void GameScene::skipScroll() {
    unschedule("view move");
    view_->stopAllActions();
    view_->setPosition(0.0f, 0.0f);
    ui_->unscheduleAllCallbacks();
    ui_->createEnding();
    if (EnemyManager* lines = field()) lines->skipGameOverScroll();
    removeSkipTouch();
}

// --- the horse reward on the home screen -------------------------------------------------------

bool GameScene::getTitleHorseBox(eng::Vec2 position) {
    // False means that no reward was given: without the open panel nothing is stored or shown.
    if (inventory_ == nullptr) return false;
    // Keeps PLAY from starting a run while the jewels fly; the last timer enables it again after
    // 1.3 s.
    if (titleMenu_ != nullptr) titleMenu_->setEnabled(false);
    auto* random = eng::Random::getInstance();
    const int kind = random->randomInt(1, 7);
    const int count = random->randomInt(3, 5);
    if (DataManager* data = director_->getDataManager()) {
        // Stored before the animation, so the reward does not depend on the timers below.
        data->updateJewelTable(kind, data->selectJewelTable(kind) + count);
    }
    for (int i = 0; i < count; ++i) flyRewardJewel(kind, position);
    if (SoundManager* effects = sound()) effects->playEffectSimple("getcoin2.wav", false);
    // At 0.9 s the jewels have finished their 0.4 s throw and 0.5 s rest and set off for the
    // counter.
    scheduleOnce(
        [](float) {
            if (SoundManager* effects = sound()) effects->playEffectSimple("getcoin.wav", false);
        },
        0.9f, "move play sound");
    scheduleOnce(
        [this, count, position](float) {
            StaticFunction::createNumperUp(this, count, position, {255, 255, 255});
            // The panel may have been closed since the reward began, so it is checked again. Its
            // numbers change here, 0.1 s before the jewels finish their flight.
            if (inventory_ != nullptr) inventory_->refreshJawelData();
            if (titleMenu_ != nullptr) titleMenu_->setEnabled(true);
        },
        1.3f, "add label");
    return true;
}

void GameScene::flyRewardJewel(int kind, eng::Vec2 position) {
    auto* random = eng::Random::getInstance();
    eng::Sprite* jewel = eng::Sprite::create("jewels/img_jewel" + std::to_string(kind) + ".png");
    jewel->setPosition(position);
    addChild(jewel, 10);
    const float angle = random->randomReal() * 360.0f;  // used as radians
    const float distance = static_cast<float>(random->randomInt(10, 300));
    // Scatters the jewel around the start point by a random direction and a distance drawn between
    // 10 and 300.
    const eng::Vec2 throwBy{std::cos(angle) * distance, std::sin(angle) * distance};
    // The counters stand 162 points apart: kind 1 flies to x 135 and kind 7 to x 1107.
    const eng::Vec2 counter{162.0f * static_cast<float>(kind) - 27.0f, 1905.0f};
    // Takes 1.4 s in all, after which the sprite removes itself.
    jewel->runAction(
        eng::Sequence::create({eng::EaseExponentialOut::create(eng::MoveBy::create(0.4f, throwBy)),
                               eng::DelayTime::create(0.5f),
                               eng::EaseExponentialOut::create(eng::MoveTo::create(0.5f, counter)),
                               eng::RemoveSelf::create()}));
}
