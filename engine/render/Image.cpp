#include "engine/render/Image.h"

#include <SDL.h>
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"

namespace eng {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool hasPngSignature(const uint8_t* data, size_t size) {
    return size >= sizeof(kPngSignature) &&
           std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0;
}

bool hasJpegSignature(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff;
}

}  // namespace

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

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    reset();
    if (data == nullptr || size == 0) return false;
    bool ok = false;
    if (hasPngSignature(data, size)) {
        ok = decodePng(data, size);
    } else if (hasJpegSignature(data, size)) {
        ok = decodeJpeg(data, size);
    }
    if (!ok) reset();
    return ok;
}

bool Image::initWithFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        reset();
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return initWithImageData(bytes.data(), bytes.size());
}

// libpng's simplified reader: any error (bad CRC, bad chunk, truncated or
// missing image data) makes begin or finish fail.
bool Image::decodePng(const uint8_t* data, size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) return false;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        return false;
    }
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
