#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/render/Image.h"

namespace eng {

namespace {

// Pictures larger than this on a side are refused, as Image refuses them.
constexpr uint32_t kMaxSide = Image::kMaxSide;
// Signature, then the header chunk's length, type and width and height.
constexpr size_t kPngHeaderBytes = 24;

// libpng's simplified reader writes B, G, R, A bytes, which is ARGB8888 in a
// little-endian word; on a big-endian machine the same word is A, R, G, B.
png_uint_32 argb8888PngFormat() {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
}

// Any error (bad CRC, bad chunk, truncated or missing image data) makes
// begin or finish fail.
SDL_Surface* decodePng(const uint8_t* data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return nullptr;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        png_image_free(&image);
        return nullptr;
    }
    image.format = argb8888PngFormat();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, int(image.width), int(image.height),
                                                          32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        png_image_free(&image);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace

SDL_Surface* PictureDecoder::decodeJpeg(const uint8_t* data, size_t size, uint32_t sdlFormat) {
    // SDL_image loads its JPEG decoder on first use; once, whichever thread comes first.
    static std::once_flag jpegReady;
    std::call_once(jpegReady, []() { IMG_Init(IMG_INIT_JPG); });
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (rw == nullptr) return nullptr;
    SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, "JPG");
    if (decoded == nullptr) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, sdlFormat, 0);
    SDL_FreeSurface(decoded);
    return converted;
}

// --- pending pixels ----------------------------------------------------------------------------

PendingPixels::~PendingPixels() {
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool PendingPixels::begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (state_ != State::Waiting) return false;
    state_ = State::Decoding;
    return true;
}

void PendingPixels::finish(SDL_Surface* surface) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        surface_ = surface;
        state_ = State::Done;
    }
    done_.notify_all();
}

void PendingPixels::decodeIfNotBegun() {
    if (!begin()) return;
    SDL_Surface* pixels = PictureDecoder::decodeFile(path_);
    // Said by whoever decodes it, as soon as it fails: a decoding thread
    // ahead of the first drawing, or the drawing itself (once: the texture
    // is cached).
    if (pixels == nullptr)
        std::fprintf(stderr, "TextureCache: cannot load image \"%s\"\n", path_.c_str());
    finish(pixels);
}

SDL_Surface* PendingPixels::take() {
    decodeIfNotBegun();
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this]() { return state_ == State::Done; });
    return std::exchange(surface_, nullptr);
}

// --- decoder -----------------------------------------------------------------------------------

PictureDecoder& PictureDecoder::getInstance() {
    static PictureDecoder instance;
    return instance;
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

bool PictureDecoder::readPngHeader(const std::string& fullPath, Header* header) {
    std::ifstream in(fullPath, std::ios::binary);
    uint8_t bytes[kPngHeaderBytes] = {};
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
    int width = 0;
    int height = 0;
    if (!Image::isPng(bytes, sizeof bytes) ||
        !Image::readAnnouncedSize(bytes, sizeof bytes, &width, &height) ||
        width > Image::kMaxSide || height > Image::kMaxSide) {
        return false;
    }
    header->width = width;
    header->height = height;
    return true;
}

SDL_Surface* PictureDecoder::decodeFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return decodeBytes(bytes.data(), bytes.size());
}

SDL_Surface* PictureDecoder::decodeBytes(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0) return nullptr;
    if (Image::isPng(data, size)) return decodePng(data, size);
    if (Image::isJpeg(data, size)) return decodeJpeg(data, size, SDL_PIXELFORMAT_ARGB8888);
    return nullptr;
}

std::shared_ptr<PendingPixels> PictureDecoder::decodeLater(const std::string& fullPath) {
    auto pending = std::make_shared<PendingPixels>(fullPath);
    if (!decodeAhead_) return pending;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        startThreadsIfNeeded();
        jobs_.push_back(pending);
    }
    wake_.notify_one();
    return pending;
}

// One thread per core but the main thread's, at least one, at most eight.
void PictureDecoder::startThreadsIfNeeded() {
    if (!threads_.empty()) return;
    // SDL works out the CPU's features when first asked, unguarded: threads
    // asking at once can leave it believing the CPU has none, and then it
    // has no audio converters and every sound fails to decode. Asked here,
    // before the threads exist, it is settled for all of them.
    SDL_HasSSE2();
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const unsigned count = std::min(8u, cores - 1);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back([this]() { work(); });
}

// Jobs still queued when the decoder stops are finished first: a texture
// may be waiting for them.
void PictureDecoder::work() {
    for (;;) {
        std::shared_ptr<PendingPixels> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this]() { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Nobody holds the pixels but this queue: their texture is gone.
        if (job.use_count() > 1) job->decodeIfNotBegun();
    }
}

}  // namespace eng
