#pragma once
// Image: a decoded picture in memory, 8-bit RGBA, rows from the top.
//
// Decodes PNG (through libpng, which rejects corrupt files: bad signatures,
// checksums, chunk lengths, missing image data) and JPEG (through SDL_image)
// from bytes in memory. A picture is sized from its header before anything
// is decoded, and refused when a side is longer than the caller allows, so a
// small file cannot make a huge picture (a PNG of zeros announcing 16384 x
// 16384 takes about a megabyte and decodes to 1 GB). Any thread may
// decode; the texture cache's loader thread does. Also the form screenshots
// take (SdlRenderer::readPixels).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace eng {

class Image {
public:
    Image() = default;
    Image(int width, int height, std::vector<uint8_t> rgba);

    // The longest side ever decoded; a caller may allow less (16384 x 16384
    // RGBA is 1 GB).
    static constexpr int kMaxSide = 16384;

    // Replaces the content with the decoded bytes; false (and an empty
    // image) when the data is not a valid PNG or JPEG, or when its header
    // announces a side longer than maxSide (nothing is decoded then).
    bool initWithImageData(const uint8_t* data, size_t size, int maxSide = kMaxSide);
    // Reads and decodes a file given by its full path.
    bool initWithFile(const std::string& fullPath, int maxSide = kMaxSide);

    // Whether the bytes start as a PNG (its signature) or a JPEG (a start of
    // image and a marker).
    static bool isPng(const uint8_t* data, size_t size);
    static bool isJpeg(const uint8_t* data, size_t size);
    // The width and height a PNG's header chunk or a JPEG's frame header
    // announces; false when the bytes are neither or announce no size.
    static bool readAnnouncedSize(const uint8_t* data, size_t size, int* width, int* height);

    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // width x height x 4 bytes: R, G, B, A.
    const std::vector<uint8_t>& getData() const { return rgba_; }

    // The pixel at (x, y), counted from the top left; transparent black
    // outside the picture.
    Color4B getPixel(int x, int y) const;

    // Written whole or not at all: a failure leaves the file at path untouched.
    bool saveToPng(const std::string& path) const;

private:
    bool decodePng(const uint8_t* data, size_t size);
    bool decodeJpeg(const uint8_t* data, size_t size);
    void reset();

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace eng
