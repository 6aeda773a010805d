/*
 * Serves image textures from two maps: textures_ owns each texture under its full path, and names_
 * is a shortcut from a name as asked for to the same object. A miss in addImage goes through load
 * at once. A miss in addImageAsync travels as a Job to loaderLoop, and the decoded surface comes
 * back through the director's queue to deliver, which fills textures_. The maps are used without a
 * lock and so belong to the main thread; mutex_ covers only the job queue and its flags.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <cstdio>
#include <utility>

#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"

namespace eng {

// Decoded pixels on their way from the loader thread to the main thread.
struct TextureCache::DecodedPixels {
    // Null when decoding failed, and again once deliver has moved the surface into a texture.
    SDL_Surface* surface = nullptr;
    ~DecodedPixels() {
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
};

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

TextureCache::~TextureCache() {
    {
        // The lock must be released before the join below, since the loader needs the mutex to see
        // stop_. Jobs still queued are dropped without their callbacks, while a decode in progress
        // runs to its end first.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (loader_.joinable()) loader_.join();
}

std::string TextureCache::keyFor(const std::string& path) const {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

void TextureCache::reportFailure(const std::string& path) {
    if (reportedFailures_.insert(path).second) {
        std::fprintf(stderr, "TextureCache: cannot load image \"%s\"\n", path.c_str());
    }
}

Texture* TextureCache::findByName(const std::string& name) {
    const uint64_t generation = FileUtils::getInstance()->getSearchPathsGeneration();
    if (generation != namesGeneration_) {
        // Under new search paths the same name may lead to another file, so the shortcuts go.
        // textures_ can stay, being keyed by full path.
        names_.clear();
        namesGeneration_ = generation;
        return nullptr;
    }
    auto found = names_.find(name);
    return found == names_.end() ? nullptr : found->second;
}

// A PNG is sized from its header and decoded by the decoder's threads;
// anything else is decoded here.
Texture* TextureCache::load(const std::string& fullPath) {
    PictureDecoder::Header header;
    if (PictureDecoder::readPngHeader(fullPath, &header)) {
        return Texture::createPending(header.width, header.height,
                                      PictureDecoder::getInstance().decodeLater(fullPath));
    }
    return Texture::createWithSurface(PictureDecoder::decodeFile(fullPath));
}

Texture* TextureCache::addImage(const std::string& path) {
    if (Texture* known = findByName(path)) return known;
    const std::string key = keyFor(path);
    if (key.empty()) {
        reportFailure(path);
        return nullptr;
    }
    Texture* texture = nullptr;
    // Two names that resolve to one file meet here and share its texture.
    if (auto found = textures_.find(key); found != textures_.end()) {
        texture = found->second.get();
    } else {
        texture = load(key);
        if (texture == nullptr) {
            reportFailure(path);
            return nullptr;
        }
        textures_[key] = texture;
    }
    // Recorded only once textures_ holds the texture, because names_ keeps a bare pointer.
    if (texture != nullptr) names_[path] = texture;
    return texture;
}

// Each request decodes on its own: a file asked for twice while loading is
// decoded twice, and the second delivery finds the first one's texture.
void TextureCache::addImageAsync(const std::string& path, LoadCallback callback) {
    Texture* cached = findByName(path);
    // With a cached texture the key is only tested for emptiness, so the path itself serves and
    // the file search is skipped.
    const std::string key = cached != nullptr ? path : keyFor(path);
    if (cached == nullptr && !key.empty()) cached = getTextureForKey(key);
    if (key.empty() || cached != nullptr) {
        if (key.empty()) reportFailure(path);
        // Keeps the texture alive until the task runs, even if it leaves the cache in between.
        // After a failed lookup it is null, and the callback receives nullptr.
        RefPtr<Texture> hold(cached);
        Director::getInstance()->runOnMainThread([hold, callback]() {
            if (callback) callback(hold.get());
        });
        return;
    }
    startLoaderIfNeeded();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(Job{key, std::move(callback)});
    }
    wake_.notify_one();
}

void TextureCache::startLoaderIfNeeded() {
    if (!loader_.joinable()) loader_ = std::thread([this]() { loaderLoop(); });
}

void TextureCache::loaderLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The predicate is tested under the lock, so a job queued just before the wait is not
            // missed.
            wake_.wait(lock, [this]() { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            // Set in the same locked step that takes the job. Otherwise waitForPendingDecodes
            // could see an empty queue and no decoding while a job was in hand.
            decoding_ = true;
        }
        auto pixels = std::make_shared<DecodedPixels>();
        pixels->surface = PictureDecoder::decodeFile(job.fullPath);
        Director::getInstance()->runOnMainThread(
            [this, key = job.fullPath, pixels, callback = std::move(job.callback)]() {
                deliver(key, pixels, callback);
            });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Cleared only after the delivery has been posted, so whoever waits on idle_ finds the
            // task already handed to the director.
            decoding_ = false;
        }
        idle_.notify_all();
    }
}

// The surface passes to a new texture, unless the file is cached meanwhile.
void TextureCache::deliver(const std::string& key, const std::shared_ptr<DecodedPixels>& pixels,
                           const LoadCallback& callback) {
    Texture* texture = getTextureForKey(key);
    if (texture == nullptr && pixels->surface != nullptr) {
        // The exchange leaves null behind, so ~DecodedPixels does not free a surface the texture
        // now owns. If the key was cached already, the surface stays in pixels and is freed there.
        texture = Texture::createWithSurface(std::exchange(pixels->surface, nullptr));
        if (texture != nullptr) textures_[key] = texture;
    }
    if (texture == nullptr) reportFailure(key);
    // The callback may remove the texture from the cache; this reference keeps it alive until the
    // callback returns.
    RefPtr<Texture> hold(texture);
    if (callback) callback(texture);
}

Texture* TextureCache::getTextureForKey(const std::string& path) const {
    // Being const, this cannot clear outdated names as findByName does, so it ignores them when
    // the generation differs. It then tries the path as a full path, and searches for the file
    // last.
    if (auto named = names_.find(path);
        named != names_.end() &&
        namesGeneration_ == FileUtils::getInstance()->getSearchPathsGeneration()) {
        return named->second;
    }
    auto found = textures_.find(path);
    if (found == textures_.end()) found = textures_.find(keyFor(path));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture* texture) {
    if (texture == nullptr) return;
    // Names go along with the owner, or findByName would return a dangling pointer. Both maps are
    // scanned by value because one texture can have several names.
    std::erase_if(names_, [texture](const auto& entry) { return entry.second == texture; });
    std::erase_if(textures_,
                  [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& path) {
    removeTexture(getTextureForKey(path));
}

void TextureCache::removeAllTextures() {
    names_.clear();
    textures_.clear();
    // A file that failed before is reported again if it fails after this.
    reportedFailures_.clear();
}

void TextureCache::waitForPendingDecodes() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this]() { return jobs_.empty() && !decoding_; });
}

}  // namespace eng
