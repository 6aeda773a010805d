/*
 * Keeps a path and an optional finish callback for each sound it starts, under the voice id
 * AudioDevice gave out, and leaves channels, pausing and volume to the device. The device may drop
 * a voice without telling this player, so state queries check both the entry here and the voice
 * there.
 */
#include "engine/platform/AudioPlayer.h"

#include <SDL_mixer.h>

#include "engine/platform/AudioDevice.h"

namespace eng {

namespace {

AudioDevice* device() {
    return AudioDevice::getInstance();
}

}  // namespace

AudioPlayer* AudioPlayer::getInstance() {
    static AudioPlayer instance;
    return &instance;
}

int AudioPlayer::play2d(const std::string& filePath, bool loop, float volume) {
    Mix_Chunk* chunk = device()->chunk(filePath);
    if (!chunk) return INVALID_AUDIO_ID;
    // The device counts repeats, so -1 loops for ever and 0 plays once. The handler runs from a
    // later frame, after the entry below exists.
    int id = device()->startVoice(chunk, loop ? -1 : 0, volume, 0.0f, AudioDevice::Owner::IdBased,
                                  [this](int voiceId) { onFinished(voiceId); });
    if (id < 0) return INVALID_AUDIO_ID;
    sounds_[id] = Sound{filePath, nullptr};
    return id;
}

void AudioPlayer::onFinished(int audioId) {
    auto it = sounds_.find(audioId);
    if (it == sounds_.end()) return;
    // Taken out of the map first, so the callback can safely start or stop sounds, and its path
    // argument outlives the erased entry.
    Sound sound = std::move(it->second);
    sounds_.erase(it);
    if (sound.onFinish) sound.onFinish(audioId, sound.path);
}

void AudioPlayer::stop(int audioId) {
    sounds_.erase(audioId);
    device()->stopVoice(audioId);
}

void AudioPlayer::pause(int audioId) {
    // Both players draw ids from one sequence, so the lookup keeps this call off the other
    // player's voices.
    if (sounds_.count(audioId)) device()->pauseVoice(audioId);
}

void AudioPlayer::resume(int audioId) {
    if (sounds_.count(audioId)) device()->resumeVoice(audioId);
}

void AudioPlayer::stopAll() {
    for (int id : device()->voicesOf(AudioDevice::Owner::IdBased)) device()->stopVoice(id);
    sounds_.clear();
}

void AudioPlayer::pauseAll() {
    for (int id : device()->voicesOf(AudioDevice::Owner::IdBased)) device()->pauseVoice(id);
}

void AudioPlayer::resumeAll() {
    for (int id : device()->voicesOf(AudioDevice::Owner::IdBased)) device()->resumeVoice(id);
}

void AudioPlayer::setVolume(int audioId, float volume) {
    if (sounds_.count(audioId)) device()->setVoiceVolume(audioId, volume);
}

void AudioPlayer::setFinishCallback(int audioId, FinishCallback callback) {
    auto it = sounds_.find(audioId);
    if (it != sounds_.end() && device()->hasVoice(audioId))
        it->second.onFinish = std::move(callback);
}

AudioPlayer::AudioState AudioPlayer::getState(int audioId) const {
    // A sound that ended by itself keeps its voice, and so its state, until the device delivers
    // the end in a later frame.
    if (!sounds_.count(audioId) || !device()->hasVoice(audioId)) return AudioState::ERROR;
    return device()->isVoicePaused(audioId) ? AudioState::PAUSED : AudioState::PLAYING;
}

size_t AudioPlayer::getPlayingCount() const {
    return device()->voicesOf(AudioDevice::Owner::IdBased).size();
}

void AudioPlayer::preload(const std::string& filePath) {
    // The chunk stays in the device's cache, so the result is not needed here; a failure is
    // reported there.
    device()->chunk(filePath);
}

void AudioPlayer::uncache(const std::string& filePath) {
    device()->uncacheChunk(filePath);
    // Uncaching removes the voices that used the file without running their handlers, so their
    // entries have to be swept out here.
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        it = device()->hasVoice(it->first) ? std::next(it) : sounds_.erase(it);
    }
}

void AudioPlayer::end() {
    // Closing the device runs no handlers, so the entries and their callbacks are dropped here.
    sounds_.clear();
    device()->close();
}

}  // namespace eng
