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
// Nothing is asked for twice in a process to no end: an address whose
// download failed or brought no picture, or whose picture would pass the
// cap, is not downloaded again (its sprites stay empty; the client builds
// no view that could never appear), and a sprite asking for an address
// whose download is still under way for a sprite that has gone (the view
// of the previous title) takes that download over instead of sending
// another.
//
// What the web sprites hold decoded is capped: a picture, downloaded or
// cached, whose announced size would take their pixels past
// kMaxDecodedBytes is not decoded at all (its sprite stays empty); a
// sprite gives its share back when it goes. Every download ends within
// kDownloadSeconds.

#include <cstddef>
#include <cstdint>
#include <set>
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

    // True when the address's picture cannot be had in this process.
    bool cannotShow(const std::string& address) const;
    // A picture that would pass the cap: it is not tried again either.
    void refuseOverBudget(const std::string& address);
    // Back to a new process (tests): no download under way or refused.
    void forgetDownloads();

private:
    struct Download {
        std::string tag;
        std::string address;
    };

    CMWebSpriteManager() = default;
    std::vector<CMWebSprite*>::iterator findWaiting(const std::string& tag);
    std::vector<Download>::iterator findDownload(const std::string& tag);
    // A download of the address that no sprite waits for any more.
    std::vector<Download>::iterator findUnclaimed(const std::string& address);

    uint64_t counter_ = 0;
    size_t decodedBytes_ = 0;
    std::vector<CMWebSprite*> sprites_;
    std::vector<Download> downloads_;  // under way
    std::set<std::string> refused_;    // addresses that brought no picture we can show
};
