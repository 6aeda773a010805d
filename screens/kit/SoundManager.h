#pragma once
// SoundManager: the game's one door to audio.
//
// It keeps the two sound settings ("background_sound" and
// "effect_sound" in the settings store, both true for silence, so a fresh
// install has sound), plays the looping background music through the
// simple player's music channel and effects through both engine players:
// counted effects on the id-based player (at most 5 non-looping ones at
// once, each giving its slot back when it ends), plain fire-and-forget
// effects on the simple player, and a throttled effect that sounds at most
// once per 0.1 s ("delay sound" timer on the timer node). Callers pass bare
// file names; they lie under "sound/".
//
// Created and owned by the game director (one per process); everything
// runs on the main thread, end callbacks included.

#include <set>
#include <string>

#include "core/BaseManager.h"

namespace eng {
class Node;
}

class SoundManager : public BaseManager {
public:
    static constexpr int kEffectLimit = 5;
    static constexpr float kThrottleSeconds = 0.1f;

    SoundManager() = default;
    ~SoundManager() override;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    bool initManager() override;
    void endManager() override {}

    // The node whose timer re-arms the throttled effect (the field layer,
    // handed over by the game director). Not owned.
    void setTimerNode(eng::Node* node);
    void setTarget(eng::Node* node) { setTimerNode(node); }
    eng::Node* getTimerNode() const { return timerNode_; }

    void setDirectory(const std::string& directory, const std::string& musicFile);

    // --- music ---------------------------------------------------------------------
    void playBackground();
    void stopBackground();
    void setPlayBackground(bool on);
    void pauseBackground();
    void resumeBackground();
    void pauseHoldBackground();
    void resumeHoldBackground();
    // A share (0 to 1) of the music volume, for a quieter moment.
    void setBgmVolume(float volume);

    // --- counted effects (id-based player) -----------------------------------------
    // Returns the sound's id, or -1 when nothing was started.
    int playEffect(const std::string& name, bool loop);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void endPlayEffect();

    // --- simple effects ------------------------------------------------------------
    unsigned playEffectSimple(const std::string& name, bool loop);
    unsigned playEffectSimpleMulty(const std::string& name, bool loop);
    void stopEffectSimple(unsigned id);

    void stopAllEffect();
    void setPlayEffect(bool on);
    void pauseAllEffect();
    void resumeAllEffect();

    // --- volumes, 0 to 100 (the desktop's options panel) -----------------------------
    // Kept in the settings ("music volume", "effects volume"; full by
    // default). 0 turns the matching switch off, more turns it on, and the
    // switch turned on at 0 brings the volume back to full.
    static constexpr int kFullVolume = 100;
    int getMusicVolume() const;
    int getEffectsVolume() const;
    void setMusicVolume(int percent);
    void setEffectsVolume(int percent);

    // --- state -----------------------------------------------------------------------
    bool isPlayBackground() const { return musicOn_; }
    bool isPlayEffect() const { return effectsOn_; }
    bool isBackgroundHeld() const { return musicHeld_; }
    int getPlayingEffectCount() const { return playingEffects_; }
    int getEffectLimit() const { return effectLimit_; }
    bool isThrottledEffectReady() const { return throttledReady_; }
    const std::string& getDirectory() const { return directory_; }
    const std::string& getMusicPath() const { return musicPath_; }

private:
    static std::string resolve(const std::string& relative);
    static int storedVolume(const char* key);
    void setVolume(const char* key, int percent);
    void applyVolumes() const;
    void stopEverything();
    void armThrottle();

    eng::Node* timerNode_ = nullptr;
    float bgmScale_ = 1.0f;  // setBgmVolume's share of the music volume
    int effectLimit_ = kEffectLimit;
    int playingEffects_ = 0;
    std::string directory_;
    std::string musicPath_;
    bool musicOn_ = true;
    bool effectsOn_ = true;
    bool musicHeld_ = false;
    bool throttledReady_ = true;
    std::set<int> countedIds_;  // counted effects still holding a slot
};
