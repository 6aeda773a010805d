#include "screens/kit/SoundManager.h"

#include "engine/director/Director.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/AudioPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SimpleAudioPlayer.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

namespace {

constexpr const char* kMusicOffKey = "background_sound";
constexpr const char* kEffectsOffKey = "effect_sound";
constexpr const char* kMusicVolumeKey = "music volume";
constexpr const char* kEffectsVolumeKey = "effects volume";
constexpr const char* kDelayTimer = "delay sound";
// The game's effects are mixed at twice the unit gain (clamped by the mixer).
constexpr float kEffectsVolume = 2.0f;

eng::SimpleAudioPlayer* simple() {
    return eng::SimpleAudioPlayer::getInstance();
}
eng::AudioPlayer* idPlayer() {
    return eng::AudioPlayer::getInstance();
}

}  // namespace

SoundManager::~SoundManager() {
    // The players outlive us: no end callback or timer may reach a dead manager.
    for (int id : countedIds_) idPlayer()->setFinishCallback(id, nullptr);
    eng::Director::getInstance()->getScheduler()->unschedule(kDelayTimer, this);
}

bool SoundManager::initManager() {
    stopEverything();
    auto* settings = eng::Settings::getInstance();
    musicOn_ = !settings->getBool(kMusicOffKey, false);
    effectsOn_ = !settings->getBool(kEffectsOffKey, false);
    applyVolumes();
    playingEffects_ = 0;
    effectLimit_ = kEffectLimit;
    setDirectory("sound/", "bgm.mp3");
    return true;
}

void SoundManager::setTimerNode(eng::Node* node) {
    // A delay timer pending on the previous node dies with it: re-arm here so
    // the throttled effect can never stay silenced.
    if (node != timerNode_) throttledReady_ = true;
    timerNode_ = node;
}

void SoundManager::setDirectory(const std::string& directory, const std::string& musicFile) {
    directory_ = directory;
    musicPath_ = directory + musicFile;
}

std::string SoundManager::resolve(const std::string& relative) {
    // A silenced device (headless) plays nothing and opens no file, whatever
    // the path: the search for it would be a file status check a sound.
    if (!eng::AudioDevice::getInstance()->isEnabled()) return relative;
    std::string full = eng::FileUtils::getInstance()->fullPathForFilename(relative);
    return full.empty() ? relative : full;  // the player reports a missing file
}

// --- music ---------------------------------------------------------------------------

void SoundManager::playBackground() {
    if (musicOn_) simple()->playBackgroundMusic(resolve(musicPath_), true);
}

void SoundManager::stopBackground() {
    if (musicOn_) simple()->stopBackgroundMusic(false);
}

void SoundManager::setPlayBackground(bool on) {
    // Music switched on at no volume would still be silent: it comes back full.
    if (on && getMusicVolume() == 0) setVolume(kMusicVolumeKey, kFullVolume);
    if (on) {
        simple()->playBackgroundMusic(resolve(musicPath_), true);
    } else {
        stopBackground();
    }
    musicOn_ = on;
    eng::Settings::getInstance()->setBool(kMusicOffKey, !on);
}

void SoundManager::pauseBackground() {
    if (musicOn_ && !musicHeld_) simple()->pauseBackgroundMusic();
}

void SoundManager::resumeBackground() {
    if (musicOn_ && !musicHeld_) simple()->resumeBackgroundMusic();
}

void SoundManager::pauseHoldBackground() {
    if (!musicOn_) return;
    musicHeld_ = true;
    simple()->pauseBackgroundMusic();
}

void SoundManager::resumeHoldBackground() {
    if (!musicOn_) return;
    musicHeld_ = false;
    simple()->resumeBackgroundMusic();
}

void SoundManager::setBgmVolume(float volume) {
    bgmScale_ = volume;
    applyVolumes();
}

// --- counted effects -------------------------------------------------------------------

int SoundManager::playEffect(const std::string& name, bool loop) {
    if (!effectsOn_) return -1;
    if (playingEffects_ >= effectLimit_ && !loop) return -1;
    ++playingEffects_;
    int id = idPlayer()->play2d(resolve(directory_ + name), loop, getEffectsVolume() / 100.0f);
    if (id == eng::AudioPlayer::INVALID_AUDIO_ID) {
        --playingEffects_;  // nothing plays, so nothing will give the slot back
        return -1;
    }
    countedIds_.insert(id);
    if (!loop) {
        idPlayer()->setFinishCallback(id, [this](int audioId, const std::string&) {
            if (countedIds_.erase(audioId) > 0) endPlayEffect();
        });
    }
    return id;
}

void SoundManager::stopEffect(int id) {
    if (!effectsOn_) return;
    idPlayer()->stop(id);
    // Only a sound that still holds a slot gives it back; stopping an id
    // twice, or after it ended, must not free a slot that another holds.
    if (countedIds_.erase(id) > 0) --playingEffects_;
}

void SoundManager::pauseEffect(int id) {
    if (effectsOn_) idPlayer()->pause(id);
}

void SoundManager::resumeEffect(int id) {
    if (effectsOn_) idPlayer()->resume(id);
}

void SoundManager::endPlayEffect() {
    if (playingEffects_ > 0) --playingEffects_;
}

// --- simple effects ----------------------------------------------------------------------

unsigned SoundManager::playEffectSimple(const std::string& name, bool loop) {
    if (!effectsOn_) return 0;
    return simple()->playEffect(resolve(directory_ + name), loop, 1.0f, 0.0f, 1.0f);
}

unsigned SoundManager::playEffectSimpleMulty(const std::string& name, bool loop) {
    if (!effectsOn_ || !throttledReady_) return 0;
    throttledReady_ = false;
    armThrottle();
    return playEffectSimple(name, loop);
}

void SoundManager::armThrottle() {
    auto rearm = [this](float) { throttledReady_ = true; };
    if (timerNode_ && timerNode_->isRunning()) {
        timerNode_->scheduleOnce(rearm, kThrottleSeconds, kDelayTimer);
    } else {
        // No live field layer: a manager timer keeps the throttle from sticking.
        eng::Director::getInstance()->getScheduler()->schedule(
            rearm, this, 0.0f, 0, kThrottleSeconds, false, kDelayTimer);
    }
}

void SoundManager::stopEffectSimple(unsigned id) {
    if (effectsOn_) simple()->stopEffect(id);
}

// --- all effects -------------------------------------------------------------------------

void SoundManager::stopEverything() {
    idPlayer()->stopAll();
    simple()->stopAllEffects();
    throttledReady_ = true;
    playingEffects_ = 0;
    countedIds_.clear();
}

void SoundManager::stopAllEffect() {
    if (effectsOn_) stopEverything();
}

void SoundManager::setPlayEffect(bool on) {
    if (on && getEffectsVolume() == 0) setVolume(kEffectsVolumeKey, kFullVolume);
    if (!on) stopAllEffect();
    effectsOn_ = on;
    eng::Settings::getInstance()->setBool(kEffectsOffKey, !on);
}

void SoundManager::pauseAllEffect() {
    if (!effectsOn_) return;
    simple()->pauseAllEffects();
    idPlayer()->pauseAll();
}

void SoundManager::resumeAllEffect() {
    if (!effectsOn_) return;
    simple()->resumeAllEffects();
    idPlayer()->resumeAll();
}

// --- volumes ---------------------------------------------------------------------------

int SoundManager::getMusicVolume() const {
    return storedVolume(kMusicVolumeKey);
}

int SoundManager::getEffectsVolume() const {
    return storedVolume(kEffectsVolumeKey);
}

// A volume of 0 is the switch off, and any other the switch on, so the
// switches and the volumes always say the same.
void SoundManager::setMusicVolume(int percent) {
    setVolume(kMusicVolumeKey, percent);
    if ((getMusicVolume() > 0) != musicOn_) setPlayBackground(!musicOn_);
}

void SoundManager::setEffectsVolume(int percent) {
    setVolume(kEffectsVolumeKey, percent);
    if ((getEffectsVolume() > 0) != effectsOn_) setPlayEffect(!effectsOn_);
}

int SoundManager::storedVolume(const char* key) {
    const int stored = eng::Settings::getInstance()->getInt(key, kFullVolume);
    return stored < 0 ? 0 : stored > kFullVolume ? kFullVolume : stored;
}

void SoundManager::setVolume(const char* key, int percent) {
    eng::Settings::getInstance()->setInt(key, percent < 0             ? 0
                                              : percent > kFullVolume ? kFullVolume
                                                                      : percent);
    applyVolumes();
}

void SoundManager::applyVolumes() const {
    simple()->setBackgroundMusicVolume(bgmScale_ * getMusicVolume() / 100.0f);
    simple()->setEffectsVolume(kEffectsVolume * getEffectsVolume() / 100.0f);
}
