/*
 * Builds one tall layer whose upper part is an animated title world and whose lower part is the
 * run's field, then switches it from title to run. Creation registers the layer as the host's
 * target, builds the scenery, asks the enemy manager for the first lines and adds the player last.
 * From then on timers and looping actions keep clouds, fires and horse moving without a per-frame
 * update. gameStart() flips the run flag, which the cloud code reads, and sends the player to its
 * starting cell; gameOver() gathers what the ending picture needs.
 */
#include "hud/GameView.h"

#include <string>
#include <vector>

#include "core/HudHost.h"
#include "core/RunScene.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Random.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "hud/EndingBackdrop.h"
#include "run/EnemyManager.h"
#include "run/Player.h"
#include "screens/TitleView.h"

namespace {

constexpr int kFirstLines = 11;
constexpr int kCloudTimers = 5;  // clouds start 0, 2, 4, 6 and 8 s after the build
constexpr float kCloudBandBottom = 1786.0f;
constexpr float kCloudSeconds = 10.0f;
constexpr float kHorseY = 1427.0f;
constexpr float kHorseEndX = -352.0f;
const eng::Vec2 kPlayerAtEntrance{621.0f, 2546.0f};
const eng::Vec2 kBoxOnHorse{250.0f, 85.0f};
// Equals kHorseY + kBoxOnHorse.y - GameView::kTitleBottom: 1427 + 85 - 1246 = 266. Change it along
// with any of those three.
constexpr float kBoxClaimY = 266.0f;  // the box's height on screen while the title shows

eng::Sprite* addPicture(eng::Node* parent, const char* file, eng::Vec2 anchor, eng::Vec2 position,
                        int z, float scale = 1.0f) {
    eng::Sprite* sprite = eng::Sprite::create(file);
    sprite->setScale(scale);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

// Loops the frames without end. Callers list the sprite's own picture first, so the loop starts
// without a visible jump.
void playForever(eng::Sprite* sprite, const std::vector<std::string>& frames, float delay) {
    auto* animation = eng::Animation::createWithFiles(frames, delay);
    sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

}  // namespace

GameView::~GameView() {
    // The field layer goes with its scene: the director must not keep pointing at it.
    // At exit the director may be gone before the last scene.
    if (!HudHost::isInstalled()) return;
    HudHost* host = HudHost::getInstance();
    // Another scene's layer may have become the target before this one is destroyed, so the target
    // is cleared only if it is still this layer.
    if (host->getTarget() == this) host->setTarget(nullptr);
}

GameView* GameView::create() {
    // With the box limit at 520, 21 of the 101 values carry a box, about one horse in five.
    return createWithHorseDraw(eng::Random::getInstance()->randomInt(500, 600));
}

GameView* GameView::createWithHorseDraw(int draw) {
    return eng::initAndAutorelease(new GameView(), &GameView::initWithHorseDraw, draw);
}

bool GameView::initWithHorseDraw(int draw) {
    if (!Layer::init()) return false;
    horseDraw_ = draw;
    // Must be set before buildTitleWorld(), since the horse's start and its return point are taken
    // from this width.
    windowSize_ = eng::Director::getInstance()->getVisibleSize();
    HudHost::getInstance()->setTarget(this);
    buildTitleWorld();
    // The lines are requested after setTarget(), so the host already knows this layer when they
    // are made. Without an enemy manager the layer is still built, with no lines.
    if (EnemyManager* field = HudHost::getInstance()->getEnemyManager()) {
        for (int i = 0; i < kFirstLines; ++i) field->createEnemyLine();
    }
    player_ = Player::create();
    if (player_ != nullptr) {
        player_->setPosition(kPlayerAtEntrance);
        addChild(player_, 2);
    }
    return true;
}

void GameView::buildTitleWorld() {
    titleBackground_ =
        addPicture(this, "titlepage/img_title_bg.png", {0, 0}, {0, kTitleBottom}, 0, 2.0f);
    castle_ = addPicture(this, "titlepage/img_castle.png", {0.5f, 1}, {287, 2280}, 0);
    addPicture(this, "titlepage/img_tower.png", {0.5f, 1}, {621, 2490}, 0);
    tree_ = addPicture(this, "titlepage/img_tree.png", {0, 0}, {0, kTitleBottom}, 0);
    // Depth 1 puts the entrance over the title pictures at 0 and under the player at 2; clouds
    // pass over them all at 10.
    entrance_ = addPicture(this, "titlepage/img_cryptalenterance.png", {0, 0}, {0, 1245}, 1);
    addTitleMenus();
    addFires();
    armClouds();
    addHorse();
}

void GameView::addTitleMenus() {
    titleMenus_ = TitleView::create();
    if (titleMenus_ == nullptr) return;
    // The layer sits 1246 lower during the title, so this offset brings the menus' origin to the
    // bottom of the screen.
    titleMenus_->setPosition(0.0f, kTitleBottom);
    addChild(titleMenus_, 0);
}

void GameView::addFires() {
    // The fires are children of the entrance, so their positions count from its lower left corner,
    // not from the layer's.
    eng::Sprite* left = addPicture(entrance_, "gamepage/img_fire1.png", {0.5f, 0}, {506, 338}, 0);
    playForever(left,
                {"gamepage/img_fire1.png", "gamepage/img_fire2.png", "gamepage/img_fire3.png",
                 "gamepage/img_fire4.png"},
                0.05f);
    // The right fire starts two frames later, so the two flicker out of step.
    eng::Sprite* right = addPicture(entrance_, "gamepage/img_fire3.png", {0.5f, 0}, {734, 338}, 0);
    playForever(right,
                {"gamepage/img_fire3.png", "gamepage/img_fire4.png", "gamepage/img_fire1.png",
                 "gamepage/img_fire2.png"},
                0.05f);
}

void GameView::armClouds() {
    for (int i = 0; i < kCloudTimers; ++i) {
        // Each timer has its own key, so the five stay separate. Each starts a chain in which a
        // cloud lives 10 s and then makes its successor; with starts 2 s apart, a new cloud
        // appears about every 2 s.
        scheduleOnce([this](float) { createCloud(); }, 2.0f * static_cast<float>(i),
                     "cloud" + std::to_string(i));
    }
}

void GameView::createCloud() {
    // The flag is read once per cloud: those already in flight when the run starts keep their
    // title height, and their successors use the run's limit.
    const float top = runStarted_ ? eng::kDesignSize.height : windowSize_.height + kTitleBottom;
    auto* random = eng::Random::getInstance();
    const int n = random->randomInt(1, 4);
    // Dividing by 2^32 gives r from 0 to just under 1, so the height runs from kCloudBandBottom up
    // to, but not including, top.
    const float r = static_cast<float>(static_cast<double>(random->randomUint32()) / 4294967296.0);
    eng::Sprite* cloud = eng::Sprite::create("gamepage/img_cloud" + std::to_string(n) + ".png");
    cloud->setPosition(windowSize_.width + 200.0f, kCloudBandBottom + r * (top - kCloudBandBottom));
    addChild(cloud, 10);
    // Travels from 200 beyond the right edge to 200 beyond the left: at a width of 720, from 920
    // to -200. The successor is created before the cloud removes itself, because removal ends its
    // actions and would cut the chain.
    cloud->runAction(eng::Sequence::create(
        {eng::MoveBy::create(kCloudSeconds, {-(windowSize_.width + 400.0f), 0.0f}),
         eng::CallFunc::create([this] { createCloud(); }), eng::RemoveSelf::create()}));
}

void GameView::addHorse() {
    eng::Sprite* horse =
        addPicture(this, "titlepage/img_horse1.png", {0, 0}, {windowSize_.width, kHorseY}, 0);
    horse->setTag(kHorseTag);
    playForever(horse,
                {"titlepage/img_horse1.png", "titlepage/img_horse2.png", "titlepage/img_horse1.png",
                 "titlepage/img_horse3.png"},
                0.1f);
    // A 15 s round: 10 s across, 5 s waiting out of view, then a zero-length move back to the
    // right edge. The targets are absolute, so the rounds don't drift.
    horse->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveTo::create(10.0f, {kHorseEndX, kHorseY}), eng::DelayTime::create(5.0f),
         eng::MoveTo::create(0.0f, {windowSize_.width, kHorseY})})));
    if (horseDraw_ <= kBoxDrawMax) addRewardBox(horse);
}

void GameView::addRewardBox(eng::Sprite* horse) {
    rewardBox_ = eng::MenuItemImage::create("item/img_box.png", "item/img_box.png",
                                            [this](eng::Ref* sender) { selectHorseItem(sender); });
    rewardBox_->setAnchorPoint({0.5f, 0.0f});
    rewardBox_->setPosition(kBoxOnHorse);
    eng::Menu* menu = eng::Menu::create(rewardBox_);
    // With the menu at the horse's origin, the box's position reads in the horse's coordinates and
    // the box rides along with it.
    menu->setPosition(0.0f, 0.0f);
    horse->addChild(menu);
}

void GameView::selectHorseItem(eng::Ref* /*sender*/) {
    eng::Node* horse = getChildByTag(kHorseTag);
    RunScene* scene = HudHost::getInstance()->getRunScene();
    if (horse == nullptr || scene == nullptr || rewardBox_ == nullptr) return;
    // The horse moves, so x is worked out at the moment of the tap: a horse at 300 gives 550. The
    // height is constant.
    const eng::Vec2 claim{horse->getPositionX() + kBoxOnHorse.x, kBoxClaimY};
    // When the scene turns the claim down, the box stays and can be tapped again.
    if (!scene->getTitleHorseBox(claim)) return;
    rewardBox_->removeFromParent();
    rewardBox_ = nullptr;
}

void GameView::onInventory() {
    if (titleMenus_ == nullptr) return;
    titleMenus_->endTitle();
    // Clearing the pointer makes a second call do nothing.
    titleMenus_ = nullptr;
}

void GameView::gameStart() {
    if (player_ != nullptr) player_->startPlayer();
    runStarted_ = true;
    // The box stays visible on the horse but can no longer be claimed once the run has started.
    if (rewardBox_ != nullptr) rewardBox_->setEnabled(false);
    if (player_ == nullptr) return;
    // The grid cell changes at once, while the picture takes half a second to glide there; until
    // then the two disagree.
    player_->setGridCell(4, -1);
    player_->runAction(eng::MoveTo::create(0.5f, EnemyManager::gridToPosition(4, -1)));
}

void GameView::initTouch() {
    if (touchListener_ != nullptr) return;
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    // The listener accepts each touch but doesn't swallow it, so the touch still reaches other
    // listeners.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void GameView::removeTouch() {
    getEventDispatcher()->removeEventListenersForTarget(this);
    // Resetting the pointer lets initTouch() register again; otherwise its guard would return
    // early.
    touchListener_ = nullptr;
}

void GameView::gameOver() {
    EnemyManager* field = HudHost::getInstance()->getEnemyManager();
    const std::vector<int> jewels =
        field != nullptr ? field->getJewelDataIndex() : std::vector<int>{};
    // A missing player counts as row 0 and a missing enemy manager as no jewels, so the backdrop
    // is requested either way.
    const int row = player_ != nullptr ? player_->getGridRow() : 0;
    EndingBackdrop::addTo(this, tree_, row, jewels);
}
