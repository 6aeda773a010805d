#include "app/GameAdvertEffects.h"

#include "core/HudHost.h"
#include "screens/kit/SoundManager.h"
#include "screens/kit/UiToolMethods.h"

namespace {

// The sound manager exists once the game director has made its managers.
SoundManager* soundManager() {
    return HudHost::getInstance()->getSoundManager();
}

}  // namespace

AdvertEffects gameAdvertEffects() {
    AdvertEffects effects = AdvertEffects::directorDefaults();
    effects.blockInput = [] { UiToolMethods::createTouchCancelLayer(); };
    effects.unblockInput = [] { UiToolMethods::removeTouchCancelLayer(); };
    effects.pauseMusic = [] {
        if (SoundManager* sound = soundManager()) sound->pauseHoldBackground();
    };
    effects.resumeMusic = [] {
        if (SoundManager* sound = soundManager()) sound->resumeHoldBackground();
    };
    return effects;
}
