/*
 * Shows a cached picture at once or waits for a downloaded one. Both paths end in
 * callLoadCallback, which lets only the first call through.
 */
#include "crossmarketing/CMWebSprite.h"

#include <utility>

#include "crossmarketing/CMPictureCache.h"
#include "crossmarketing/CMWebSpriteManager.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

CMWebSprite* CMWebSprite::create(const std::string& address, LoadedCallback loaded) {
    return eng::initAndAutorelease(new CMWebSprite(), &CMWebSprite::initWithAddress, address,
                                   std::move(loaded));
}

CMWebSprite::~CMWebSprite() {
    // The manager lists raw pointers, so a sprite that stayed listed would be used after its
    // destruction.
    CMWebSpriteManager::getInstance()->deleteWebSprite(this);
}

bool CMWebSprite::initWithAddress(const std::string& address, LoadedCallback loaded) {
    if (!Sprite::init()) return false;
    loaded_ = std::move(loaded);
    if (eng::Texture* cached = CMPictureCache::load(address)) {
        setTexture(cached);
        // The timer delays the callback until create has returned and the owner can store the
        // sprite.
        scheduleOnce([this](float) { callLoadCallback(); }, 0.0f, kLoadingTimerKey);
    } else {
        loadingImage(address);
    }
    return true;
}

void CMWebSprite::loadingImage(const std::string& address) {
    CMWebSpriteManager::getInstance()->downloadImage(this, address);
}

void CMWebSprite::spriteLoad(eng::Texture* texture) {
    setTexture(texture);
    setContentSize(texture->getContentSize());
    callLoadCallback();
}

void CMWebSprite::callLoadCallback() {
    if (loaded_ran_) return;
    // Set before the call, so a callback that leads back here does not run twice.
    loaded_ran_ = true;
    if (loaded_) loaded_();
}
