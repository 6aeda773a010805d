#pragma once
// The world of a scenario test of the game scene: the real game scene
// running in the headless director on a manual clock (frames of 1/60 s),
// the real managers and data store in a temporary directory, a seeded
// random engine, and a Java side that records the game-services calls
// instead of reaching a phone. The store and the settings are put back to a
// fresh install's values before each test (the first-run tutorial counted
// as seen, so runs start without it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "bridge/GSCommunicator.h"
#include "bridge/JavaSide.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "hud/GameUI.h"
#include "hud/GameView.h"
#include "hud/Joystick.h"
#include "progress/DataManager.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestDirector.h"

// Records every static Java call as "method(arg,arg)".
class RecordingJavaSide : public JavaSide {
public:
    std::optional<JavaValue> callStatic(const std::string& /*classPath*/, const char* methodName,
                                        const char* /*signature*/,
                                        const std::vector<JavaArg>& args) override {
        std::string call = std::string(methodName) + "(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i > 0) call += ",";
            if (const int* number = std::get_if<int>(&args[i])) {
                call += std::to_string(*number);
            } else {
                call += std::get<std::string>(args[i]);
            }
        }
        calls->push_back(call + ")");
        return JavaValue{};
    }
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
};

class SceneWorld : public ::testing::Test {
protected:
    static constexpr float kJoystickX = 1242.0f - 410.0f;  // the default layout: right side
    static constexpr float kJoystickY = 440.0f;

    void SetUp() override {
        static testsupport::TempDir dataDir;
        eng::FileUtils::getInstance()->setWritablePath(dataDir.path());
        if (const char* assets = std::getenv("CRYPTAL_ASSET_DIR")) {
            eng::FileUtils::getInstance()->setSearchPaths({assets});
        }
        auto side = std::make_unique<RecordingJavaSide>();
        javaCalls_ = side->calls;
        previousSide_ = JavaSide::install(std::move(side));
        GSCommunicator::getInstance()->fillAchievementTable();

        auto* director = GameDirector::getInstance();
        director->createManager();
        director->getDataManager()->initManager();
        director->getDataManager()->deleteDatas();
        director->getDataManager()->initManager();
        auto* settings = eng::Settings::getInstance();
        settings->setInt("setting key", 0);
        settings->setInt("first start", 1);
        settings->setInt("update count", 0);
        eng::Random::getInstance()->seed(7);
        td_ = std::make_unique<testsupport::TestDirector>(false);
    }

    void TearDown() override {
        td_.reset();
        eng::AutoreleasePool::getInstance().clear();
        JavaSide::install(std::move(previousSide_));
    }

    // Opens a game scene at the title (call after setting up the store).
    void openScene() {
        td_->runScene(GameScene::createScene());
        step();
    }

    GameScene* scene() const {
        return static_cast<GameScene*>(td_->scene()->getChildByName(GameScene::kLayerName));
    }
    GameUI* ui() const { return scene()->getUI(); }
    GameView* view() const { return scene()->getView(); }
    DataManager* store() const { return GameDirector::getInstance()->getDataManager(); }
    testsupport::TestDirector& td() { return *td_; }
    eng::Director* engine() const { return eng::Director::getInstance(); }
    std::vector<std::string> takeJavaCalls() {
        std::vector<std::string> calls = *javaCalls_;
        javaCalls_->clear();
        return calls;
    }

    void step(int frames = 1) { td_->step(frames); }
    void stepSeconds(float seconds) { td_->stepSeconds(seconds); }

    // Title -> home: the TAP button.
    void tapTitle() {
        td_->tap(621, 693);
        step();
    }
    // Home -> run: the PLAY button; then the run's input is live 0.55 s later.
    void tapPlay() {
        td_->tap(621, 820);
        step();
    }
    void startRun() {
        openScene();
        tapTitle();
        tapPlay();
        stepSeconds(0.6f);
    }
    // A finger on the joystick pushed toward (dx, dy) from its centre.
    void holdJoystick(float dx, float dy, int id = 0) {
        td_->touchDown(id, kJoystickX + dx * 0.1f, kJoystickY + dy * 0.1f);
        td_->touchMove(id, kJoystickX + dx, kJoystickY + dy);
    }

private:
    std::unique_ptr<testsupport::TestDirector> td_;
    std::shared_ptr<std::vector<std::string>> javaCalls_;
    std::unique_ptr<JavaSide> previousSide_;
};
