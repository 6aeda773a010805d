#include "app/GameApplication.h"

#include "app/GameDirector.h"
#include "app/GameScene.h"
#include "bridge/DeviceCommunicator.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/SimpleAudioPlayer.h"
#include "engine/scene/Scene.h"
#include "hud/GameUI.h"
#include "screens/kit/SoundManager.h"

namespace {}  // namespace

void GameApplication::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    // The view (window or headless surface) already exists: the runner made
    // it, titled with getViewName(), before launching.
    eng::Director* director = eng::Director::getInstance();
    // The engine draws no frame-rate statistics overlay: nothing to switch off.
    director->setAnimationInterval(1.0f / 60.0f);
    director->setDesignResolutionSize(eng::kDesignSize.width, eng::kDesignSize.height);
    // Made first: the game director is the host every folder below app/ asks.
    GameDirector::getInstance();
    // Headless, the game's time is the only time there is: the interstitial
    // gate counts it, so a run meets the same advertisements on any machine.
    if (getOptions().headless) CrossMarketing::getInstance()->useGameClock();
    eng::Scene* scene = GameScene::createScene();
    if (scene == nullptr) return false;
    director->runWithScene(scene);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    pauseAllSound();
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    resumeAllSound();
}

void GameApplication::applicationDidLoseFocus() {
    GameScene* scene = GameDirector::getInstance()->getScene();
    if (scene != nullptr && scene->getUI() != nullptr && scene->getUI()->pauseWhereBackKeyWould()) {
        return;  // the pause screen holds the sound until the run continues
    }
    if (soundHeldForFocus_) return;
    pauseAllSound();
    soundHeldForFocus_ = true;
}

void GameApplication::applicationDidGainFocus() {
    if (!soundHeldForFocus_) return;
    soundHeldForFocus_ = false;
    resumeAllSound();
}

void GameApplication::pauseAllSound() {
    if (GameDirector::getInstance()->getSoundManager() == nullptr) return;
    // Whatever the sound settings: effects, then the music, then the counted effects.
    eng::SimpleAudioPlayer::getInstance()->pauseAllEffects();
    eng::SimpleAudioPlayer::getInstance()->pauseBackgroundMusic();
    eng::AudioPlayer::getInstance()->pauseAll();
}

void GameApplication::resumeAllSound() {
    SoundManager* sound = GameDirector::getInstance()->getSoundManager();
    if (sound == nullptr) return;
    if (sound->isPlayEffect()) {
        eng::SimpleAudioPlayer::getInstance()->resumeAllEffects();
        eng::AudioPlayer::getInstance()->resumeAll();
    }
    if (sound->isPlayBackground()) {
        eng::SimpleAudioPlayer::getInstance()->resumeBackgroundMusic();
    }
}

void GameApplication::applicationNotice(const std::string& text) {
    DeviceCommunicator::onToast(text);
}
