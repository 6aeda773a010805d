/*
 * Passes music calls straight to SDL_mixer and turns effects into voices of the shared
 * AudioDevice, which supplies both by path. Most music methods ask isOpen() before they touch the
 * mixer. Effects are started under Owner::Simple, and the calls that act on all effects select by
 * that owner. The only state kept here is the two volumes and the pause flag.
 */
#include "engine/platform/SimpleAudioPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "engine/platform/AudioDevice.h"

namespace eng {

namespace {

AudioDevice* device() {
    return AudioDevice::getInstance();
}

int asVoice(unsigned soundId) {
    return static_cast<int>(soundId);
}

}  // namespace

SimpleAudioPlayer* SimpleAudioPlayer::getInstance() {
    static SimpleAudioPlayer instance;
    return &instance;
}

void SimpleAudioPlayer::preloadBackgroundMusic(const std::string& path) {
    device()->music(path);
}

void SimpleAudioPlayer::playBackgroundMusic(const std::string& path, bool loop) {
    Mix_Music* music = device()->music(path);
    if (!music) return;
    // Adding 0.5 rounds to the nearest mixer step: with MIX_MAX_VOLUME at 128, 0.7 gives 89.6 and
    // becomes 90.
    Mix_VolumeMusic(static_cast<int>(musicVolume_ * MIX_MAX_VOLUME + 0.5f));
    // Mix_PlayMusic takes the number of plays, so 1 is once and -1 is endless.
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        device()->reportFile(path, "cannot play music " + path + " (" + Mix_GetError() + ")");
    }
    musicPaused_ = false;
}

void SimpleAudioPlayer::stopBackgroundMusic(bool releaseData) {
    if (!device()->isOpen()) return;
    Mix_HaltMusic();
    musicPaused_ = false;
    // Released only after the halt, so the mixer is no longer playing the stream.
    if (releaseData) device()->releaseMusic();
}

void SimpleAudioPlayer::pauseBackgroundMusic() {
    // Without music playing the flag stays false, so a later resume does nothing.
    if (!device()->isOpen() || !Mix_PlayingMusic()) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void SimpleAudioPlayer::resumeBackgroundMusic() {
    if (!device()->isOpen() || !musicPaused_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

void SimpleAudioPlayer::rewindBackgroundMusic() {
    if (device()->isOpen() && Mix_PlayingMusic()) Mix_RewindMusic();
}

bool SimpleAudioPlayer::isBackgroundMusicPlaying() const {
    // Mix_PlayingMusic() stays true for paused music, hence the second test.
    return device()->isOpen() && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool SimpleAudioPlayer::isBackgroundMusicPaused() const {
    return device()->isOpen() && Mix_PlayingMusic() && Mix_PausedMusic();
}

void SimpleAudioPlayer::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device()->isOpen()) Mix_VolumeMusic(static_cast<int>(musicVolume_ * MIX_MAX_VOLUME + 0.5f));
}

unsigned SimpleAudioPlayer::playEffect(const std::string& path, bool loop, float /*pitch*/,
                                       float pan, float gain) {
    Mix_Chunk* chunk = device()->chunk(path);
    if (!chunk) return 0;
    // Not limited to 1 here: gain 0.5 at effects volume 2.0 gives 1.0, gain 1.0 gives 2.0.
    float volume = std::max(0.0f, gain) * effectsVolume_;
    int id = device()->startVoice(chunk, loop ? -1 : 0, volume, pan, AudioDevice::Owner::Simple,
                                  nullptr);
    // A negative id means no voice was started; callers get 0 for it.
    return id < 0 ? 0u : static_cast<unsigned>(id);
}

void SimpleAudioPlayer::stopEffect(unsigned soundId) {
    device()->stopVoice(asVoice(soundId));
}

void SimpleAudioPlayer::pauseEffect(unsigned soundId) {
    device()->pauseVoice(asVoice(soundId));
}

void SimpleAudioPlayer::resumeEffect(unsigned soundId) {
    device()->resumeVoice(asVoice(soundId));
}

void SimpleAudioPlayer::pauseAllEffects() {
    for (int id : device()->voicesOf(AudioDevice::Owner::Simple)) device()->pauseVoice(id);
}

// Also resumes effects that were paused one by one with pauseEffect().
void SimpleAudioPlayer::resumeAllEffects() {
    for (int id : device()->voicesOf(AudioDevice::Owner::Simple)) device()->resumeVoice(id);
}

void SimpleAudioPlayer::stopAllEffects() {
    for (int id : device()->voicesOf(AudioDevice::Owner::Simple)) device()->stopVoice(id);
}

void SimpleAudioPlayer::setEffectsVolume(float volume) {
    effectsVolume_ = std::max(0.0f, volume);
}

void SimpleAudioPlayer::preloadEffect(const std::string& path) {
    device()->chunk(path);
}

void SimpleAudioPlayer::unloadEffect(const std::string& path) {
    device()->uncacheChunk(path);
}

size_t SimpleAudioPlayer::getPlayingEffectCount() const {
    return device()->voicesOf(AudioDevice::Owner::Simple).size();
}

}  // namespace eng
