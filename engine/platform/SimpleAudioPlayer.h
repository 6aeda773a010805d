#pragma once
// SimpleAudioPlayer: one music channel plus fire-and-forget effects.
//
// The music channel plays one stream at a time (the game's looping
// background music). Effects are started and forgotten; their ids serve
// only to stop, pause or resume them early. Effects of this player and of
// the id-based AudioPlayer share the mixer but not their pause and stop
// operations: pauseAllEffects() leaves AudioPlayer's sounds alone.
//
// The effects volume scales every effect's gain; the result is clamped to
// full volume (the mixer cannot amplify), so a volume of 2.0 plays effects at
// full strength. Pitch is accepted but not applied (the mixer has no
// resampling per sound).
//
// Process-wide instance; main thread only. Without an audio device every
// call does nothing, and effects get id 0.
//
//   auto* audio = eng::SimpleAudioPlayer::getInstance();
//   audio->playBackgroundMusic("sound/bgm.mp3", true);
//   audio->playEffect("sound/pop2.mp3");

#include <string>

namespace eng {

class SimpleAudioPlayer {
public:
    static SimpleAudioPlayer* getInstance();

    // --- music channel -------------------------------------------------------
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // releaseData also frees the decoded stream.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;  // false while paused or stopped
    bool isBackgroundMusicPaused() const;
    // 0 to 1; kept while no music plays and applied to the next one.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // --- effects -------------------------------------------------------------
    // pan -1 (left) to 1 (right); gain 0 to 1. Returns the effect's id, 0 when
    // nothing was started.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned soundId);
    void pauseEffect(unsigned soundId);
    void resumeEffect(unsigned soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Applies to effects started afterwards; negative values count as 0.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    size_t getPlayingEffectCount() const;  // started, not ended nor stopped (paused ones too)

private:
    SimpleAudioPlayer() = default;

    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool musicPaused_ = false;
};

}  // namespace eng
