#include "engine/render/Image.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"

namespace eng {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian16(const uint8_t* p) {
    return (uint32_t(p[0]) << 8) | p[1];
}

uint32_t bigEndian32(const uint8_t* p) {
    return (bigEndian16(p) << 16) | bigEndian16(p + 2);
}

// The header chunk comes first: its length (13) and type follow the
// signature, then the width and the height.
bool readPngSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
    constexpr size_t kHeaderEnd = sizeof(kPngSignature) + 8 + 8;
    if (size < kHeaderEnd || bigEndian32(data + 8) != 13 ||
        std::memcmp(data + 12, "IHDR", 4) != 0) {
        return false;
    }
    *width = bigEndian32(data + 16);
    *height = bigEndian32(data + 20);
    return true;
}

// The segments after the start-of-image marker, up to the first frame
// header (markers C0 to CF but C4, C8 and CC, which are tables): its length
// and sample precision are followed by the height and the width. A scan
// (DA), an end (D9) or anything out of shape before it: no size.
bool readJpegSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
    size_t at = 2;
    while (at + 2 <= size) {
        if (data[at] != 0xff) return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xff) {  // a fill byte before the marker
            ++at;
            continue;
        }
        at += 2;
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda || at + 2 > size) return false;
        const size_t length = bigEndian16(data + at);
        if (length < 2 || length > size - at) return false;
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (length < 7) return false;
            *height = bigEndian16(data + at + 3);
            *width = bigEndian16(data + at + 5);
            return true;
        }
        at += length;
    }
    return false;
}

}  // namespace

bool Image::isPng(const uint8_t* data, size_t size) {
    return data != nullptr && size >= sizeof(kPngSignature) &&
           std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0;
}

bool Image::isJpeg(const uint8_t* data, size_t size) {
    return data != nullptr && size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

bool Image::readAnnouncedSize(const uint8_t* data, size_t size, int* width, int* height) {
    if (data == nullptr) return false;
    uint32_t w = 0;
    uint32_t h = 0;
    const bool read = (isPng(data, size) && readPngSize(data, size, &w, &h)) ||
                      (isJpeg(data, size) && readJpegSize(data, size, &w, &h));
    // PNG allows sides up to 2^31 - 1, so each fits an int.
    if (!read || w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    *width = int(w);
    *height = int(h);
    return true;
}

Image::Image(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    if (width_ <= 0 || height_ <= 0 || rgba_.size() != size_t(width_) * size_t(height_) * 4) {
        reset();
    }
}

void Image::reset() {
    width_ = 0;
    height_ = 0;
    rgba_.clear();
}

bool Image::initWithImageData(const uint8_t* data, size_t size, int maxSide) {
    reset();
    int width = 0;
    int height = 0;
    const int bound = std::min(maxSide, kMaxSide);
    if (!readAnnouncedSize(data, size, &width, &height) || width > bound || height > bound) {
        return false;
    }
    const bool ok = isPng(data, size) ? decodePng(data, size) : decodeJpeg(data, size);
    if (!ok) reset();
    return ok;
}

bool Image::initWithFile(const std::string& fullPath, int maxSide) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        reset();
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return initWithImageData(bytes.data(), bytes.size(), maxSide);
}

// libpng's simplified reader: any error (bad CRC, bad chunk, truncated or
// missing image data) makes begin or finish fail.
bool Image::decodePng(const uint8_t* data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width_ = int(image.width);
    height_ = int(image.height);
    rgba_ = std::move(pixels);
    return true;
}

bool Image::decodeJpeg(const uint8_t* data, size_t size) {
    SDL_Surface* rgba = PictureDecoder::decodeJpeg(data, size, SDL_PIXELFORMAT_RGBA32);
    if (rgba == nullptr) return false;
    width_ = rgba->w;
    height_ = rgba->h;
    rgba_.resize(size_t(width_) * size_t(height_) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        std::memcpy(rgba_.data() + size_t(y) * width_ * 4, row, size_t(width_) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return width_ > 0 && height_ > 0;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = rgba_.data() + (size_t(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool Image::saveToPng(const std::string& path) const {
    if (isEmpty()) return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width_);
    image.height = png_uint_32(height_);
    image.format = PNG_FORMAT_RGBA;
    // Encoded in memory, then written beside the target and renamed over it:
    // a failed write leaves whatever was at the path as it was.
    png_alloc_size_t size = 0;
    if (png_image_write_get_memory_size(image, size, 0, rgba_.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return false;
    }
    std::vector<uint8_t> png(size);
    const bool encoded =
        png_image_write_to_memory(&image, png.data(), &size, 0, rgba_.data(), 0, nullptr) != 0;
    png_image_free(&image);
    png.resize(size);
    return encoded && FileUtils::getInstance()->writeDataToFile(png, path);
}

}  // namespace eng
