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

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class HttpResponse;
class Texture;
}  // namespace eng
class CMWebSprite;

class CMWebSpriteManager {
public:
    static constexpr size_t kMaxPictureBytes = 8 * 1024 * 1024;

    static CMWebSpriteManager* getInstance();

    // Starts the download of the sprite's picture (nothing for an empty address).
    void downloadImage(CMWebSprite* sprite, const std::string& address);
    void downloadCallback(const eng::HttpResponse& response);
    // Hands the texture to the first waiting sprite named `tag`.
    void refreshTexture(const std::string& tag, eng::Texture* texture);

    void addWebSprite(CMWebSprite* sprite);
    void deleteWebSprite(CMWebSprite* sprite);
    // The next download's tag; the counter moves on.
    std::string getWebSpriteIndex();
    size_t getWaitingCount() const { return sprites_.size(); }

private:
    CMWebSpriteManager() = default;
    std::vector<CMWebSprite*>::iterator findWaiting(const std::string& tag);

    uint64_t counter_ = 0;
    std::vector<CMWebSprite*> sprites_;
};
