/*
 * Runs the start-up as timers and one callback that meet in introOut. init starts the services,
 * the preloading and the minimum-time timer. That timer and onConsentEnded each set a flag and
 * then call introOut, and whichever comes second arms the hand-over. handOver passes control on
 * and takes the node out of its parent.
 */
#include "screens/IntroScene.h"

#include "bridge/DeviceCommunicator.h"
#include "bridge/GSCommunicator.h"
#include "core/GameNames.h"
#include "crossmarketing/CrossMarketing.h"
#include "engine/director/Director.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/SimpleAudioPlayer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "userprivacy/UserPrivacy.h"

namespace {

// "prefix1.png" to "prefixN.png".
void addFrames(std::vector<std::string>& list, const std::string& prefix, int count) {
    // Counts from 1 up to and including count: "effect/img_wing" with 4 gives effect/img_wing1.png
    // to effect/img_wing4.png.
    for (int n = 1; n <= count; ++n) list.push_back(prefix + std::to_string(n) + ".png");
}

}  // namespace

const std::vector<std::string>& IntroScene::effectImages() {
    // The lambda fills the list on the first call only, and the reference stays valid afterwards.
    // The total is 7 + 4 + 7 + 15 + 7 = 40.
    static const std::vector<std::string> images = [] {
        std::vector<std::string> list;
        addFrames(list, "effect/wingeffect/img_wing", 7);
        addFrames(list, "effect/img_wing", 4);
        addFrames(list, "effect/attack_animation/img_attack", 7);
        addFrames(list, "effect/beam_animation/img_beam", 15);
        addFrames(list, "effect/horse_effect/img_horse", 7);
        return list;
    }();
    return images;
}

const std::vector<std::string>& IntroScene::countedSounds() {
    static const std::vector<std::string> sounds = {"sound/die.mp3",
                                                    "sound/item.wav",
                                                    "sound/item_hart.mp3",
                                                    "sound/skill_straight.wav",
                                                    "sound/skill_guard.wav",
                                                    "sound/skill_powerattack.wav",
                                                    "sound/skill_guard_end.wav",
                                                    "sound/wind.mp3",
                                                    "sound/item_horse.wav",
                                                    "sound/attack1.wav",
                                                    "sound/attack2.wav"};
    return sounds;
}

// getcoin.wav twice, as the game has always asked: the second is already cached.
const std::vector<std::string>& IntroScene::simpleSounds() {
    static const std::vector<std::string> sounds = {
        "sound/getcoin2.wav", "sound/getcoin.wav",   "sound/boxopen.wav", "sound/gotcha_1.mp3",
        "sound/gotcha_2.mp3", "sound/game_coin.mp3", "sound/getcoin.wav", "sound/pop2.mp3"};
    return sounds;
}

IntroScene* IntroScene::create(HandOver callback) {
    auto* intro = new IntroScene();
    if (!intro->init(std::move(callback))) {
        delete intro;
        return nullptr;
    }
    // From here the autorelease pool holds the reference, so the caller has to add the node to a
    // parent or retain it.
    intro->autorelease();
    return intro;
}

eng::Scene* IntroScene::createScene(HandOver callback) {
    eng::Scene* scene = eng::Scene::create();
    IntroScene* intro = create(std::move(callback));
    if (scene == nullptr || intro == nullptr) return nullptr;
    scene->addChild(intro, 0, kRunningSceneLayerName);
    return scene;
}

bool IntroScene::init(HandOver callback) {
    if (!eng::Node::init()) return false;
    callback_ = std::move(callback);

    GSCommunicator::getInstance()->fillAchievementTable();
    // The hand-over comes at 4.0 s at the earliest, so this timer fires while the node is still
    // waiting.
    scheduleOnce([](float) { GSCommunicator::reconnect(); }, kReconnectSeconds, kReconnectKey);

    const eng::Size window = eng::Director::getInstance()->getWinSize();
    splash_ = eng::Sprite::create(kSplash);
    splash_->setPosition(window.width / 2, window.height / 2);
    addChild(splash_);

    startCrossMarketing();
    // A report before the minimum time, even one made inside this call, only sets the flag,
    // because introOut returns early. The lambda holds a plain pointer to this node, which does
    // not remove itself until the flow has reported.
    UserPrivacy::getInstance()->initUserPrivacy(
        kGameId, this, [this](UPResultType) { onConsentEnded(); }, eng::Vec2(0.0f, 0.0f));
    lodingImg();
    lodingSound();
    scheduleOnce(
        [this](float) {
            minimumTimeDone_ = true;
            introOut();
        },
        kMinimumSeconds, kMinimumKey);
    return true;
}

void IntroScene::startCrossMarketing() {
    CrossMarketing::getInstance()->initialize(kGameId, kCloseImage, kCheckImage, kNavigatorImage);
}

void IntroScene::lodingImg() {
    scheduleOnce(
        [](float) {
            auto* cache = eng::TextureCache::getInstance();
            for (const std::string& image : effectImages()) {
                // The callback is empty because only the cached texture is wanted. The hand-over
                // does not wait for these loads.
                cache->addImageAsync(image, [](eng::Texture*) {});
            }
        },
        0.0f, kImagesKey);
}

void IntroScene::lodingSound() {
    // Unlike the pictures, the sounds are requested inside init itself, each list going to its own
    // player.
    for (const std::string& sound : countedSounds())
        eng::AudioPlayer::getInstance()->preload(sound);
    for (const std::string& sound : simpleSounds()) {
        eng::SimpleAudioPlayer::getInstance()->preloadEffect(sound);
    }
}

// The consent flow's result itself does not matter here.
void IntroScene::onConsentEnded() {
    // The flag has to be set before introOut reads it.
    consentDone_ = true;
    DeviceCommunicator::loadCommunicator();
    introOut();
}

void IntroScene::introOut() {
    // Consent at 5.0 s: the timer's call at 3.0 s returns here, the second call arms, and the
    // hand-over runs at 6.0 s. Consent at 1.2 s: the timer's call arms, and it runs at 4.0 s.
    // handOverArmed_ keeps a further call from scheduling it again.
    if (!minimumTimeDone_ || !consentDone_ || handOverArmed_) return;
    handOverArmed_ = true;
    scheduleOnce([this](float) { handOver(); }, kHandOverSeconds, kHandOverKey);
}

// Last step: leaving the parent may end this node.
void IntroScene::handOver() {
    CrossMarketing::getInstance()->loginCrossmarketing();
    // The local keeps the function object alive while it runs. The member is cleared explicitly,
    // since a moved-from std::function has no specified content.
    HandOver callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
    removeFromParent();
}
