#pragma once
// AdvertEffects: what a full-screen advertisement does to the game around
// it: the touch-cancel layer over the running scene while a rewarded video
// shows, the held background music, and the paused director while an
// interstitial shows. IronSourceCommunicator owns one. It starts with the
// director's pause and resume alone (directorDefaults); the game puts in the
// whole set when its director is made (app/GameAdvertEffects.h), and tests
// put recorders in their place.

#include <functional>

struct AdvertEffects {
    std::function<void()> blockInput;
    std::function<void()> unblockInput;
    std::function<void()> pauseMusic;
    std::function<void()> resumeMusic;
    std::function<void()> pauseGame;
    std::function<void()> resumeGame;

    // Pauses and resumes the engine's director; the other effects do nothing.
    static AdvertEffects directorDefaults();
};
