#include "engine/render/StretchCache.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace eng {

namespace {

constexpr size_t kMostEntries = 4096;  // pictures and sizes seen once together
constexpr uint64_t kSweepEvery = 30;   // flushes

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Pixels along one axis surely inside a logical span from `at`, `length`
// long, whichever way SDL rounds it to pixels (down, up or to the nearest).
void surelyInside(int at, int length, float scale, int& lo, int& hi) {
    const double a = double(at) * scale;
    lo = int(std::ceil(a));
    hi = int(std::floor(a)) + int(std::floor(double(length) * scale));
}

}  // namespace

bool StretchCache::Key::operator==(const Key& o) const {
    return serial == o.serial && generation == o.generation && x == o.x && y == o.y && w == o.w &&
           h == o.h && pixelsWide == o.pixelsWide && pixelsHigh == o.pixelsHigh;
}

size_t StretchCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = k.serial * 0x9e3779b97f4a7c15ull ^ k.generation;
    for (const int v : {k.x, k.y, k.w, k.h, k.pixelsWide, k.pixelsHigh}) {
        h = (h ^ uint32_t(v)) * 0x100000001b3ull;
    }
    return size_t(h ^ (h >> 29));
}

StretchCache::StretchCache(SDL_Renderer* renderer)
    : renderer_(renderer), software_(isSoftware(renderer)) {}

StretchCache::~StretchCache() {
    setEnabled(false);
}

void StretchCache::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) return;
    for (auto& [key, entry] : entries_) drop(entry);
    entries_.clear();
}

// SDL_RenderCopyF scales the target rectangle to pixels in floats and
// truncates each of its four numbers. SDL stretches the whole source to
// the whole of them when they lie inside the clip in force (and the
// viewport), or when they cross the target's own edge (it stretches into a
// surface of their size, then blits that, cut); a rectangle inside the
// target that crosses the clip is cut before the stretch.
bool StretchCache::coversAsSdlWouldStretchIt(const SDL_FRect& target, int w, int h,
                                             const SDL_Rect* clip, float scaleX,
                                             float scaleY) const {
    if ((clip != nullptr) != bool(SDL_RenderIsClipEnabled(renderer_))) return false;
    int targetWide = 0;
    int targetHigh = 0;
    if (SDL_Texture* layer = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(layer, nullptr, nullptr, &targetWide, &targetHigh);
    } else {
        SDL_GetRendererOutputSize(renderer_, &targetWide, &targetHigh);
    }
    // Only a viewport over the whole target (no bars): its pixels start at
    // the corner, where SDL adds them to the rectangle's.
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    if (viewport.x != 0 || viewport.y != 0 ||
        std::lround(double(viewport.w) * scaleX) != targetWide ||
        std::lround(double(viewport.h) * scaleY) != targetHigh) {
        return false;
    }
    const int x = int(target.x * scaleX);
    const int y = int(target.y * scaleY);
    if (x < 0 || y < 0 || x + w > targetWide || y + h > targetHigh) return true;
    int left = 0, right = 0, top = 0, bottom = 0;
    surelyInside(0, viewport.w, scaleX, left, right);
    surelyInside(0, viewport.h, scaleY, top, bottom);
    if (clip != nullptr) {
        int l, r, t, b;
        surelyInside(clip->x, clip->w, scaleX, l, r);
        surelyInside(clip->y, clip->h, scaleY, t, b);
        left = std::max(left, l), right = std::min(right, r);
        top = std::max(top, t), bottom = std::min(bottom, b);
    }
    return x >= left && x + w <= right && y >= top && y + h <= bottom;
}

bool StretchCache::copy(const Texture& texture, const SDL_Rect& source, const SDL_FRect& target,
                        Color4B colour, int blendMode, const SDL_Rect* clip) {
    if (!isActive()) return false;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    // As SDL_RenderCopyF: the size in floats, truncated; the source within the picture.
    const int w = int(target.w * scaleX);
    const int h = int(target.h * scaleY);
    const SDL_Rect bounds{0, 0, texture.getPixelsWide(), texture.getPixelsHigh()};
    SDL_Rect from;
    if (w <= 0 || h <= 0 || !SDL_IntersectRect(&source, &bounds, &from)) return false;
    if (from.w == w && from.h == h) return false;  // a blit already
    if (!coversAsSdlWouldStretchIt(target, w, h, clip, scaleX, scaleY)) return false;

    const Key key{
        texture.getSerial(), texture.getGeneration(), from.x, from.y, from.w, from.h, w, h};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        if (entries_.size() < kMostEntries) entries_.emplace(key, Entry{nullptr, flushes_});
        return false;
    }
    Entry& entry = found->second;
    entry.lastUsed = flushes_;
    if (entry.picture == nullptr && !make(texture, key, entry)) return false;
    SDL_SetTextureColorMod(entry.picture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(entry.picture, colour.a);
    SDL_SetTextureBlendMode(entry.picture, SDL_BlendMode(blendMode));
    if (SDL_RenderCopyF(renderer_, entry.picture, nullptr, &target) != 0) return false;
    ++copies_;
    return true;
}

// The stretch SDL makes for such a copy, into a picture of its own.
bool StretchCache::make(const Texture& texture, const Key& key, Entry& entry) {
    SDL_Surface* pixels = texture.getPixels();
    if (pixels == nullptr || pixels->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    const size_t bytes = size_t(key.pixelsWide) * size_t(key.pixelsHigh) * 4;
    if (!makeRoom(bytes)) return false;
    SDL_Texture* picture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          key.pixelsWide, key.pixelsHigh);
    if (picture == nullptr) return false;
    void* data = nullptr;
    int pitch = 0;
    SDL_Surface* into = nullptr;
    const SDL_Rect from{key.x, key.y, key.w, key.h};
    const bool made =
        SDL_LockTexture(picture, nullptr, &data, &pitch) == 0 &&
        (into = SDL_CreateRGBSurfaceWithFormatFrom(data, key.pixelsWide, key.pixelsHigh, 32, pitch,
                                                   SDL_PIXELFORMAT_ARGB8888)) != nullptr &&
        SDL_SoftStretchLinear(pixels, &from, into, nullptr) == 0;
    SDL_FreeSurface(into);
    if (data != nullptr) SDL_UnlockTexture(picture);
    if (!made) {
        SDL_DestroyTexture(picture);
        return false;
    }
    entry.picture = picture;
    entry.bytes = bytes;
    bytes_ += bytes;
    return true;
}

// Lets go of the pictures used longest ago, none used in this flush.
bool StretchCache::makeRoom(size_t bytes) {
    if (bytes > kBudgetBytes) return false;
    while (bytes_ + bytes > kBudgetBytes) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->second.picture != nullptr &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed)) {
                oldest = it;
            }
        }
        if (oldest == entries_.end() || oldest->second.lastUsed == flushes_) return false;
        drop(oldest->second);
        entries_.erase(oldest);
    }
    return true;
}

void StretchCache::drop(Entry& entry) {
    if (entry.picture == nullptr) return;
    SDL_DestroyTexture(entry.picture);
    entry.picture = nullptr;
    bytes_ -= entry.bytes;
    entry.bytes = 0;
}

void StretchCache::endFlush() {
    ++flushes_;
    if (flushes_ % kSweepEvery != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed + kKeptFlushes < flushes_) {
            drop(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
