/*
 * Gives the default effects only the engine director's pause and resume; the other four
 * std::functions stay empty.
 */
#include "bridge/AdvertEffects.h"

#include "engine/director/Director.h"

AdvertEffects AdvertEffects::directorDefaults() {
    AdvertEffects effects;
    effects.pauseGame = [] { eng::Director::getInstance()->pause(); };
    effects.resumeGame = [] { eng::Director::getInstance()->resume(); };
    return effects;
}
