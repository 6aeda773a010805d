#pragma once
// CMWebSpriteManager: the downloads of the web sprites (CMWebSprite). One
// process-wide instance. Each download gets a tag from a counter (0, 1,
// ...); the waiting sprite is named with it and listed here (not owned: a
// sprite takes itself off the list when it is destroyed). When a download
// ends with a picture (it decodes as PNG or JPEG), its bytes go into the
// picture cache unchanged and the first listed sprite of that tag gets the
// texture; a failure, a body that is no picture (or a picture larger than
// the cache takes, CMPictureCache::kMaxPictureSide) or one longer than
// kMaxPictureBytes, or a sprite gone in the meantime leaves no trace.
//
// What the web sprites hold decoded is capped: a picture, downloaded or
// cached, whose announced size would take their pixels past
// kMaxDecodedBytes is not decoded at all (its sprite stays empty); a
// sprite gives its share back when it goes. Every download ends within
// kDownloadSeconds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {
class HttpResponse;
class Texture;
}  // namespace eng
class CMWebSprite;

class CMWebSpriteManager {
public:
    static constexpr size_t kMaxPictureBytes = 8 * 1024 * 1024;
    // One 4096 x 4096 picture, or ten of the usual 1000 x 1500.
    static constexpr size_t kMaxDecodedBytes = 64 * 1024 * 1024;
    static constexpr double kDownloadSeconds = 10.0;

    enum class Decoding { Done, NotAPicture, OverBudget };

    static CMWebSpriteManager* getInstance();

    // Starts the download of the sprite's picture (nothing for an empty address).
    void downloadImage(CMWebSprite* sprite, const std::string& address);
    void downloadCallback(const eng::HttpResponse& response);
    // Hands the texture to the first waiting sprite named `tag`.
    void refreshTexture(const std::string& tag, eng::Texture* texture);

    // Decodes picture bytes for `sprite` within the cap; with Done, *texture
    // holds the picture and the sprite its share of the cap.
    Decoding decodeFor(CMWebSprite* sprite, const std::vector<char>& bytes,
                       eng::RefPtr<eng::Texture>* texture);
    // A sprite's share of the cap, given back when it goes.
    void releaseDecoded(size_t bytes);
    size_t getDecodedBytes() const { return decodedBytes_; }

    void addWebSprite(CMWebSprite* sprite);
    void deleteWebSprite(CMWebSprite* sprite);
    // The next download's tag; the counter moves on.
    std::string getWebSpriteIndex();
    size_t getWaitingCount() const { return sprites_.size(); }

private:
    CMWebSpriteManager() = default;
    std::vector<CMWebSprite*>::iterator findWaiting(const std::string& tag);

    uint64_t counter_ = 0;
    size_t decodedBytes_ = 0;
    std::vector<CMWebSprite*> sprites_;
};
