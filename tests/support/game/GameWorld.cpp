/*
 * Puts the game's program-wide singletons into a known state around each test and drives the scene
 * with taps and frames. SetUp replaces the Java side and the service address before it touches the
 * managers, then resets the store and makes the test director last. The tap and step helpers go
 * through that director. openScene() has to come before scene(), ui() and view(), which look the
 * game layer up in the running scene.
 */
#include "tests/support/game/GameWorld.h"

#include <cstdlib>
#include <utility>

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "bridge/GSCommunicator.h"
#include "core/GameNames.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "services/ServiceAddress.h"
#include "tests/support/TempDir.h"
#include "tests/support/bridge/RecordingJavaSide.h"

GameWorld::GameWorld(JavaValue javaAnswer) : javaAnswer_(std::move(javaAnswer)) {}

void GameWorld::SetUp() {
    // Static, so it is made by the first SetUp and shared by every later one; that is why
    // prepareInstall() has to empty the store each time.
    static testsupport::TempDir dataDir;  // the store keeps its first directory
    auto* files = eng::FileUtils::getInstance();
    files->setWritablePath(dataDir.path());
    if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) files->setSearchPaths({assets});
    previousSide_ = JavaSide::install(
        std::make_unique<testsupport::RecordingJavaSide>(javaCalls_, javaAnswer_));
    // The scene's start-up reaches for the web services: a closed local port
    // refuses at once, so no test waits on the network or a name lookup.
    ServiceAddress::setOverride(kNoServices);

    auto* director = GameDirector::getInstance();
    director->setIntroDone(true);  // scenes open at the title; the loading scene has its own tests
    director->createManager();
    director->getDataManager()->initManager();
    prepareInstall();
    // The generator outlives a test, so seeding here gives each test the same sequence whatever
    // ran before it.
    eng::Random::getInstance()->seed(7);
    td_ = std::make_unique<testsupport::TestDirector>(false);
}

void GameWorld::TearDown() {
    // The engine director is shared by the whole program, so a test that ended paused would pass
    // its pause on to the next.
    engine()->resume();
    td_.reset();
    // Cleared before the Java side is put back, so a call made while these objects are destroyed
    // still goes to the recorder.
    eng::AutoreleasePool::getInstance().clear();
    JavaSide::install(std::move(previousSide_));
    ServiceAddress::setOverride("");
}

void GameWorld::prepareInstall() {
    GSCommunicator::getInstance()->fillAchievementTable();
    store()->deleteDatas();
    store()->initManager();
    auto* settings = eng::Settings::getInstance();
    settings->setInt("setting key", 0);
    settings->setInt("first start", 1);
    settings->setInt("update count", 0);
}

void GameWorld::openScene() {
    td_->runScene(GameScene::createScene());
    step();
}

GameScene* GameWorld::scene() const {
    // The cast is unchecked: the child of this name has to be a GameScene.
    return static_cast<GameScene*>(td_->scene()->getChildByName(kRunningSceneLayerName));
}

GameUI* GameWorld::ui() const {
    return scene()->getUI();
}
GameView* GameWorld::view() const {
    return scene()->getView();
}
DataManager* GameWorld::store() const {
    return GameDirector::getInstance()->getDataManager();
}
SoundManager* GameWorld::sound() const {
    return GameDirector::getInstance()->getSoundManager();
}
eng::Director* GameWorld::engine() const {
    return eng::Director::getInstance();
}

void GameWorld::tapTitle() {
    td_->tap(621, 693);
    step();
}

void GameWorld::tapPlay() {
    td_->tap(621, 820);
    step();
}

void GameWorld::startRun() {
    openScene();
    tapTitle();
    tapPlay();
    // 36 frames, just past the 0.55 s after which the run takes input.
    stepSeconds(0.6f);
}

void GameWorld::holdJoystick(float dx, float dy, int id) {
    // The finger lands a tenth of the way out and then moves: for (0, 200) it goes down at (832,
    // 460) and moves to (832, 640). It is not lifted here.
    td_->touchDown(id, kJoystickX + dx * 0.1f, kJoystickY + dy * 0.1f);
    td_->touchMove(id, kJoystickX + dx, kJoystickY + dy);
}

void GameWorld::tapNode(eng::Node* node) {
    const eng::Size size = node->getContentSize();
    const eng::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    td_->tap(at.x, at.y);
    step();
}

std::vector<std::string> GameWorld::takeJavaCalls() {
    // The vector is moved out but the pointer stays, because the installed Java side writes to the
    // same list. A moved-from vector has no promised content, hence the clear().
    std::vector<std::string> calls = std::move(*javaCalls_);
    javaCalls_->clear();
    return calls;
}

size_t GameWorld::javaCalls(const std::string& method) const {
    const std::string prefix = method + "(";
    size_t count = 0;
    // rfind at position 0 tests for a prefix. The "(" in it keeps "get" from counting "getAdid()".
    for (const std::string& call : *javaCalls_) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}
