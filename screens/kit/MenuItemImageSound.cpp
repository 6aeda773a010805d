/*
 * Adds a click sound to an image button's tap, then hands the tap on to the base class.
 */
#include "screens/kit/MenuItemImageSound.h"

#include <utility>

#include "core/HudHost.h"
#include "screens/kit/SoundManager.h"

MenuItemImageSound* MenuItemImageSound::create(const std::string& normalFile,
                                               const std::string& selectedFile, Callback callback) {
    return eng::initAndAutorelease(new MenuItemImageSound(), &MenuItemImageSound::initWithFiles,
                                   normalFile, selectedFile, "", std::move(callback));
}

void MenuItemImageSound::activate() {
    // Only the sound depends on this test. The base activate runs either way, and a null sound
    // manager costs just the click.
    if (isEnabled()) {
        if (SoundManager* sound = HudHost::getInstance()->getSoundManager()) {
            sound->playEffectSimple("pop2.mp3", false);
        }
    }
    MenuItemImage::activate();
}
