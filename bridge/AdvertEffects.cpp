#include "bridge/AdvertEffects.h"

#include "app/GameDirector.h"
#include "engine/director/Director.h"
#include "screens/SoundManager.h"
#include "screens/UiToolMethods.h"

namespace {

// The sound manager exists once the game director has made its managers.
SoundManager* soundManager() {
    return GameDirector::getInstance()->getSoundManager();
}

}  // namespace

AdvertEffects AdvertEffects::gameDefaults() {
    AdvertEffects effects;
    effects.blockInput = [] { UiToolMethods::createTouchCancelLayer(); };
    effects.unblockInput = [] { UiToolMethods::removeTouchCancelLayer(); };
    effects.pauseMusic = [] {
        if (SoundManager* sound = soundManager()) {
            sound->pauseHoldBackground();
        }
    };
    effects.resumeMusic = [] {
        if (SoundManager* sound = soundManager()) {
            sound->resumeHoldBackground();
        }
    };
    effects.pauseGame = [] { eng::Director::getInstance()->pause(); };
    effects.resumeGame = [] { eng::Director::getInstance()->resume(); };
    return effects;
}
