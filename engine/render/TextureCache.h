#pragma once
// TextureCache: the process-wide store of textures loaded from image files.
//
// A file is decoded once; later requests share the texture (the cache
// retains it until removed). A name asked for before is answered from
// memory, without looking for the file again (the search paths are walked
// only for names not seen since they last changed). addImage answers at
// once with a texture of the picture's size, its pixels decoded by the
// PictureDecoder's threads while the caller goes on (the texture waits for
// them at its first drawing); addImageAsync decodes on the cache's loader
// thread and hands the texture over on the main thread through the
// director's task queue. Pixels go straight into the textures' format. A
// missing file or one that is no picture gives nullptr and one message on
// stderr; a PNG whose data turns out corrupt gives a texture that draws
// nothing, with the same message.
//
//   auto* cache = eng::TextureCache::getInstance();
//   eng::Texture* hero = cache->addImage("player/img_hero.png");
//   cache->addImageAsync("effect/img_beam1.png", [](eng::Texture* t) { ... });

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
public:
    using LoadCallback = std::function<void(Texture*)>;

    static TextureCache* getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image file (asset name or full path); nullptr when
    // the file is missing or not a picture.
    Texture* addImage(const std::string& path);
    // Decodes on the loader thread; the callback runs on the main thread
    // with the texture (nullptr on failure), also when it was cached already.
    void addImageAsync(const std::string& path, LoadCallback callback);

    Texture* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    // Blocks until the loader thread has decoded everything queued; the
    // callbacks still arrive through the director's task queue.
    void waitForPendingDecodes();

private:
    struct Job {
        std::string fullPath;  // also the cache key
        LoadCallback callback;
    };

    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    // The texture a name was last answered with; forgets every name when
    // the search paths have changed since.
    Texture* findByName(const std::string& name);
    // Starts decoding the file; nullptr when it is no picture.
    Texture* load(const std::string& fullPath);
    void reportFailure(const std::string& path);
    void startLoaderIfNeeded();
    void loaderLoop();
    struct DecodedPixels;
    void deliver(const std::string& key, const std::shared_ptr<DecodedPixels>& pixels,
                 const LoadCallback& callback);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;  // by full path
    std::unordered_map<std::string, Texture*> names_;            // as asked for; held in textures_
    uint64_t namesGeneration_ = 0;  // the search paths the names were resolved under
    std::unordered_set<std::string> reportedFailures_;

    mutable std::mutex mutex_;  // guards jobs_, stop_, decoding_
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool decoding_ = false;
    bool stop_ = false;
    std::thread loader_;
};

}  // namespace eng
