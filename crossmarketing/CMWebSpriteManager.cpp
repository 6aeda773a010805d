/*
 * Starts picture downloads and leads each result to the sprite waiting for it. The tag joins the
 * two: downloadImage gives it to the request and the sprite, and downloadCallback finds the sprite
 * by it. As the request carries no sprite pointer, a sprite may be destroyed while its download
 * runs.
 */
#include "crossmarketing/CMWebSpriteManager.h"

#include <algorithm>

#include "crossmarketing/CMPictureCache.h"
#include "crossmarketing/CMWebSprite.h"
#include "engine/base/Ref.h"
#include "engine/platform/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

CMWebSpriteManager* CMWebSpriteManager::getInstance() {
    static CMWebSpriteManager instance;
    return &instance;
}

std::string CMWebSpriteManager::getWebSpriteIndex() {
    return std::to_string(counter_++);
}

void CMWebSpriteManager::downloadImage(CMWebSprite* sprite, const std::string& address) {
    if (address.empty()) return;
    const std::string tag = getWebSpriteIndex();
    eng::HttpRequest request(address, tag);
    request.setMaxBodySize(kMaxPictureBytes);
    eng::HttpClient::getInstance()->send(
        request, [this](const eng::HttpResponse& response) { downloadCallback(response); });
    sprite->setName(tag);
    addWebSprite(sprite);
}

void CMWebSpriteManager::downloadCallback(const eng::HttpResponse& response) {
    // Checked before decoding, so a picture nobody waits for is neither decoded nor stored.
    if (!response.isSucceed() || findWaiting(response.getTag()) == sprites_.end()) return;
    const std::vector<char>& body = response.getResponseData();
    eng::Image image;
    if (!CMPictureCache::decode(body, &image)) return;
    eng::RefPtr<eng::Texture> texture(eng::Texture::createWithImage(image));
    if (!texture) return;
    // The result is not needed: after a failed write the sprite still gets its texture from
    // memory.
    CMPictureCache::store(response.getUrl(), body);
    refreshTexture(response.getTag(), texture.get());
}

void CMWebSpriteManager::refreshTexture(const std::string& tag, eng::Texture* texture) {
    const auto waiting = findWaiting(tag);
    if (waiting == sprites_.end()) return;
    CMWebSprite* sprite = *waiting;
    // Taken off the list before spriteLoad, whose callback may destroy sprites or start downloads;
    // either changes sprites_ and would invalidate the iterator.
    sprites_.erase(waiting);
    sprite->setName("");
    sprite->spriteLoad(texture);
}

std::vector<CMWebSprite*>::iterator CMWebSpriteManager::findWaiting(const std::string& tag) {
    return std::find_if(sprites_.begin(), sprites_.end(),
                        [&](CMWebSprite* s) { return s->getName() == tag; });
}

void CMWebSpriteManager::addWebSprite(CMWebSprite* sprite) {
    sprites_.push_back(sprite);
}

void CMWebSpriteManager::deleteWebSprite(CMWebSprite* sprite) {
    sprites_.erase(std::remove(sprites_.begin(), sprites_.end(), sprite), sprites_.end());
}
