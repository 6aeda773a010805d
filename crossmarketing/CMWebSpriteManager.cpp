/*
 * Matches downloads under way with waiting sprites by tag, which is also the sprite's name.
 * downloadImage enters both; downloadCallback takes the download off, decodes for the waiting
 * sprite, stores the bytes and lets refreshTexture hand the texture over. Downloaded and cached
 * pictures alike are decoded through decodeFor, which keeps the running total that releaseDecoded
 * lowers.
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
    if (address.empty() || cannotShow(address)) return;
    std::string tag;
    // If the sprite that got tag "0" is destroyed, the next one for the same address is named "0"
    // and receives that answer. While the first still waits, its download counts as claimed, and a
    // second sprite sends its own request as "1".
    if (const auto unclaimed = findUnclaimed(address); unclaimed != downloads_.end()) {
        tag = unclaimed->tag;
    } else {
        tag = getWebSpriteIndex();
        eng::HttpRequest request(address, tag);
        request.setTimeouts(kDownloadSeconds, kDownloadSeconds);
        request.setMaxBodySize(kMaxPictureBytes);
        eng::HttpClient::getInstance()->send(
            request, [this](const eng::HttpResponse& response) { downloadCallback(response); });
        downloads_.push_back({tag, address});
    }
    sprite->setName(tag);
    addWebSprite(sprite);
}

void CMWebSpriteManager::downloadCallback(const eng::HttpResponse& response) {
    const auto download = findDownload(response.getTag());
    if (download == downloads_.end()) return;  // from before forgetDownloads()
    const std::string address = download->address;
    downloads_.erase(download);
    if (!response.isSucceed()) {
        refused_.insert(address);
        return;
    }
    const auto waiting = findWaiting(response.getTag());
    // The address is not refused here, so a later sprite may download it again.
    if (waiting == sprites_.end()) return;
    const std::vector<char>& body = response.getResponseData();
    eng::RefPtr<eng::Texture> texture;
    if (decodeFor(*waiting, body, &texture) != Decoding::Done) {
        refused_.insert(address);
        return;
    }
    // Stored only after decoding has succeeded, so what cannot be shown is not cached from here.
    CMPictureCache::store(response.getUrl(), body);
    refreshTexture(response.getTag(), texture.get());
}

CMWebSpriteManager::Decoding CMWebSpriteManager::decodeFor(CMWebSprite* sprite,
                                                           const std::vector<char>& bytes,
                                                           eng::RefPtr<eng::Texture>* texture) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    int width = 0;
    int height = 0;
    // The size is read before any decoding, so a small file that announces a huge picture costs no
    // pixel memory.
    if (!eng::Image::readAnnouncedSize(data, bytes.size(), &width, &height) || width <= 0 ||
        height <= 0 || width > CMPictureCache::kMaxPictureSide ||
        height > CMPictureCache::kMaxPictureSide) {
        return Decoding::NotAPicture;
    }
    const size_t pixels = size_t(width) * size_t(height) * 4;  // RGBA, as decoded
    // The subtraction cannot wrap: the total grows only after this test, so it stays within the
    // cap. A 1000 x 1500 picture counts 6000000 bytes; eleven (66000000) fit under 67108864 and a
    // twelfth does not.
    if (pixels > kMaxDecodedBytes - decodedBytes_) return Decoding::OverBudget;
    eng::Image image;
    if (!CMPictureCache::decode(bytes, &image)) return Decoding::NotAPicture;
    *texture = eng::RefPtr<eng::Texture>(eng::Texture::createWithImage(image));
    if (!*texture) return Decoding::NotAPicture;
    // Counted last and in both places by the same amount, so the other outcomes leave nothing to
    // give back.
    decodedBytes_ += pixels;
    sprite->holdDecoded(pixels);
    return Decoding::Done;
}

void CMWebSpriteManager::releaseDecoded(size_t bytes) {
    // Stops at zero, because an unsigned total taken below it would become huge.
    decodedBytes_ -= std::min(bytes, decodedBytes_);
}

void CMWebSpriteManager::refreshTexture(const std::string& tag, eng::Texture* texture) {
    const auto waiting = findWaiting(tag);
    if (waiting == sprites_.end()) return;
    CMWebSprite* sprite = *waiting;
    // Off the list and unnamed before spriteLoad, because the loaded callback it runs may create
    // or destroy sprites and so change the list.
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

std::vector<CMWebSpriteManager::Download>::iterator CMWebSpriteManager::findDownload(
    const std::string& tag) {
    return std::find_if(downloads_.begin(), downloads_.end(),
                        [&](const Download& d) { return d.tag == tag; });
}

std::vector<CMWebSpriteManager::Download>::iterator CMWebSpriteManager::findUnclaimed(
    const std::string& address) {
    return std::find_if(downloads_.begin(), downloads_.end(), [&](const Download& d) {
        return d.address == address && findWaiting(d.tag) == sprites_.end();
    });
}

bool CMWebSpriteManager::cannotShow(const std::string& address) const {
    return refused_.count(address) > 0;
}

void CMWebSpriteManager::refuseOverBudget(const std::string& address) {
    refused_.insert(address);
}

void CMWebSpriteManager::forgetDownloads() {
    // The tag counter is not restarted: a late answer to an old "0" would otherwise be taken for a
    // new download with that tag.
    downloads_.clear();
    refused_.clear();
}
