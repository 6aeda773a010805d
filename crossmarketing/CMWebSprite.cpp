/*
 * Fills a sprite from cached bytes when they can be used, and otherwise leaves it empty until
 * CMWebSpriteManager calls spriteLoad. Both ways end in callLoadCallback, whose flag lets one run
 * through. The destructor gives back what the sprite holds in the manager: its place in the
 * waiting list and its decoded bytes.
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
    // The waiting list holds plain pointers, so one left there would dangle.
    CMWebSpriteManager::getInstance()->deleteWebSprite(this);
    CMWebSpriteManager::getInstance()->releaseDecoded(decodedBytes_);
}

bool CMWebSprite::initWithAddress(const std::string& address, LoadedCallback loaded) {
    if (!Sprite::init()) return false;
    loaded_ = std::move(loaded);
    const std::vector<char> cached = CMPictureCache::read(address);
    if (cached.empty()) {
        loadingImage(address);
        return true;
    }
    eng::RefPtr<eng::Texture> texture;
    switch (CMWebSpriteManager::getInstance()->decodeFor(this, cached, &texture)) {
        case CMWebSpriteManager::Decoding::Done:
            setTexture(texture.get());
            // Put off to a tick so that a creator can still set the callback after create()
            // returns, as makeBadgeItem does.
            scheduleOnce([this](float) { callLoadCallback(); }, 0.0f, kLoadingTimerKey);
            break;
        case CMWebSpriteManager::Decoding::OverBudget:
            // No more pictures are decoded: it stays empty, and is not tried again.
            CMWebSpriteManager::getInstance()->refuseOverBudget(address);
            break;
        case CMWebSpriteManager::Decoding::NotAPicture:
            // Dropped first, so the unusable bytes are not read again if the new download brings
            // nothing.
            CMPictureCache::forget(address);
            loadingImage(address);
            break;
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
    // Set before the call, so a callback that leads back here is not run twice.
    loaded_ran_ = true;
    if (loaded_) loaded_();
}
