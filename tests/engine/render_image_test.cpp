// Image decoding: the PngSuite table (corrupt files, named x*, rejected; all
// others decoded, the textures' decoder giving the same pixels), JPEG,
// garbage, and the bound on a picture's sides, read from its header.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "render_fixture.h"
#include "tests/support/TestData.h"

namespace {

// Feeds picture bytes through eng::Image and checks what is decoded, what is refused and what size
// a header announces. The bytes come from the PngSuite folder, from pictures encoded on the spot,
// and from such pictures altered afterwards. The suite's file names are listed when tests are
// registered, so each file becomes a test of its own. The helpers return an empty vector when they
// cannot deliver, which callers check before trusting a refusal: empty input would be refused as
// well.
std::filesystem::path pngSuiteDir() {
    return testsupport::testDataDir() / "png";
}

std::vector<std::string> pngSuiteFiles() {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload yields no entries for a missing folder instead of throwing while
    // tests are being registered. PngSuiteDir.HoldsTheWholeSuite then reports the absence.
    for (const auto& entry : std::filesystem::directory_iterator(pngSuiteDir(), error)) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting keeps the order of the tests stable.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened gives an empty vector, not an error. The stream-buffer iterators
// copy each byte, white space included.
std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PngSuiteTest : public ::testing::TestWithParam<std::string> {};

TEST_P(PngSuiteTest, CorruptFilesAreRejectedAndTheRestDecoded) {
    const std::string name = GetParam();
    const std::vector<uint8_t> bytes = readBytes(pngSuiteDir() / name);
    ASSERT_FALSE(bytes.empty()) << name;
    eng::Image image;
    const bool corrupt = name[0] == 'x';
    const bool decoded = image.initWithImageData(bytes.data(), bytes.size());
    EXPECT_EQ(decoded, !corrupt) << name << (corrupt ? " is corrupt" : " is valid");
    if (decoded) {
        EXPECT_GT(image.getWidth(), 0);
        // Four bytes per pixel with no padding between rows.
        EXPECT_EQ(image.getData().size(), size_t(image.getWidth()) * image.getHeight() * 4);
    } else {
        EXPECT_TRUE(image.isEmpty()) << "a rejected file leaves no picture";
    }

    // Textures decode straight into ARGB8888: the same file, the same pixels.
    SDL_Surface* pixels = eng::PictureDecoder::decodeBytes(bytes.data(), bytes.size());
    // Both decoders must agree on refusal too: a null surface exactly where the Image was
    // rejected.
    ASSERT_EQ(pixels != nullptr, decoded) << name;
    if (pixels == nullptr) return;
    ASSERT_EQ(pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(pixels->w, image.getWidth());
    ASSERT_EQ(pixels->h, image.getHeight());
    // Counted rather than checked pixel by pixel, so a bad file gives one message and not
    // thousands.
    int differing = 0;
    for (int y = 0; y < pixels->h; ++y) {
        // pitch is the row length in bytes and may exceed w * 4, so the row's start is found in
        // bytes before the cast to 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(pixels->pixels) + size_t(y) * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            const eng::Color4B c = image.getPixel(x, y);
            // ARGB8888 is a packed 32-bit number with alpha in the top byte: opaque red (255, 0,
            // 0, 255) becomes 0xFFFF0000. Comparing whole numbers makes the check independent of
            // byte order.
            const uint32_t argb =
                (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
            differing += row[x] != argb;
        }
    }
    SDL_FreeSurface(pixels);
    EXPECT_EQ(differing, 0) << name;
}

INSTANTIATE_TEST_SUITE_P(Files, PngSuiteTest, ::testing::ValuesIn(pngSuiteFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Cuts the four characters of ".png", then turns whatever is not a
                             // letter or digit into an underscore, since GoogleTest allows no
                             // other characters in a test name.
                             std::string id = info.param.substr(0, info.param.size() - 4);
                             for (char& c : id) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // may hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return id;
                         });

TEST(PngSuiteDir, HoldsTheWholeSuite) {
    const auto files = pngSuiteFiles();
    EXPECT_GE(files.size(), 170u) << "PngSuite missing under " << pngSuiteDir();
}

TEST(Image, DecodesPixelsInOrderFromTheTopLeft) {
    const eng::TemporaryDirectory scratch("image-test-");
    const std::string path = scratch.file("order.png");
    ASSERT_TRUE(
        rendertest::stackedImage(4, 4, rendertest::kRed, rendertest::kBlue).saveToPng(path));
    eng::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    // Red is the top half and blue the bottom, so a decoder starting with the bottom row would
    // swap these two.
    EXPECT_EQ(image.getPixel(0, 0), rendertest::kRed);
    EXPECT_EQ(image.getPixel(3, 3), rendertest::kBlue);
}

TEST(Image, DecodesJpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    const eng::TemporaryDirectory scratch("image-test-");
    const std::string path = scratch.file("flat.jpg");
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0);
    SDL_FreeSurface(surface);

    eng::Image image;
    ASSERT_TRUE(image.initWithFile(path));
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 8);
    const eng::Color4B c = image.getPixel(8, 4);
    // JPEG is lossy, so even a flat colour comes back only roughly.
    EXPECT_NEAR(c.r, 200, 8);
    EXPECT_NEAR(c.g, 40, 8);
}

TEST(Image, RejectsGarbageTruncationAndEmptyInput) {
    eng::Image image;
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_FALSE(image.initWithImageData(garbage, sizeof(garbage)));
    EXPECT_FALSE(image.initWithImageData(nullptr, 0));
    const std::vector<uint8_t> png = readBytes(pngSuiteDir() / "basn2c08.png");
    // Guards the halving below: a missing file would be empty, and its refusal would say nothing
    // about truncation.
    ASSERT_GT(png.size(), 100u);
    EXPECT_FALSE(image.initWithImageData(png.data(), png.size() / 2)) << "truncated PNG";
    EXPECT_TRUE(image.isEmpty());
}

// --- the bound on the sides -----------------------------------------------------------------

enum class Format { Png, Jpeg };

// The bytes of a w x h picture, one colour, written as PNG or as JPEG.
std::vector<uint8_t> encodedPicture(Format format, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 30, 90, 200, 255));
    const eng::TemporaryDirectory scratch("image-test-");
    // The name needs no extension, as the save function called decides the format.
    const std::string path = scratch.file("picture");
    const int saved = format == Format::Png ? IMG_SavePNG(surface, path.c_str())
                                            : IMG_SaveJPG(surface, path.c_str(), 90);
    SDL_FreeSurface(surface);
    return saved == 0 ? readBytes(path) : std::vector<uint8_t>{};
}

// A small JPEG whose frame header is rewritten to announce w x h: its scan
// still holds 16 x 8 pixels, but a decoder makes (and fills) the picture
// the header announces.
std::vector<uint8_t> jpegAnnouncing(uint16_t width, uint16_t height) {
    std::vector<uint8_t> bytes = encodedPicture(Format::Jpeg, 16, 8);
    // Starts behind the two-byte start-of-image marker. The bound keeps at + 8, the last byte
    // written, inside the data.
    for (size_t at = 2; at + 9 < bytes.size(); ++at) {
        if (bytes[at] == 0xff && bytes[at + 1] == 0xc0) {  // baseline frame header
            // Behind the marker come two length bytes and one for precision, then height and
            // width, high byte first. A width of 3000 is 0x0BB8 and is written as 0b, b8.
            bytes[at + 5] = uint8_t(height >> 8), bytes[at + 6] = uint8_t(height);
            bytes[at + 7] = uint8_t(width >> 8), bytes[at + 8] = uint8_t(width);
            return bytes;
        }
    }
    return {};
}

struct SideCase {
    const char* name;
    Format format;
    int width;
    int height;
    // Passed on as the bound for the decoder; a side equal to it is still accepted.
    int maxSide;
    bool decodes;
};

void PrintTo(const SideCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageSideBound : public ::testing::TestWithParam<SideCase> {};

TEST_P(ImageSideBound, RefusesAPictureWithASideOverTheBound) {
    const SideCase& c = GetParam();
    const std::vector<uint8_t> bytes = encodedPicture(c.format, c.width, c.height);
    ASSERT_FALSE(bytes.empty()) << "the picture could not be made";
    eng::Image image;
    EXPECT_EQ(image.initWithImageData(bytes.data(), bytes.size(), c.maxSide), c.decodes)
        << c.width << " x " << c.height << " against " << c.maxSide;
    if (c.decodes) {
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
    } else {
        EXPECT_TRUE(image.isEmpty());
    }
}

constexpr int kLargest = eng::Image::kMaxSide;

// Pictures one pixel thin reach the bound while staying small. 4096 passes and 4097 fails, with
// width and height tried separately. The last case gives a bound of 1 << 30 and is still refused,
// so a caller cannot raise the limit above kMaxSide.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ImageSideBound,
    ::testing::Values(
        SideCase{"PngAtTheBound", Format::Png, 4096, 1, 4096, true},
        SideCase{"PngWiderThanTheBound", Format::Png, 4097, 1, 4096, false},
        SideCase{"PngTallerThanTheBound", Format::Png, 1, 4097, 4096, false},
        SideCase{"JpegAtTheBound", Format::Jpeg, 1, 4096, 4096, true},
        SideCase{"JpegWiderThanTheBound", Format::Jpeg, 4097, 1, 4096, false},
        SideCase{"JpegTallerThanTheBound", Format::Jpeg, 1, 4097, 4096, false},
        SideCase{"PngOverTheLargestSide", Format::Png, kLargest + 1, 1, kLargest, false},
        SideCase{"JpegOverTheLargestSide", Format::Jpeg, 1, kLargest + 1, kLargest, false},
        SideCase{"ABoundAboveTheLargestSideIsTheLargestSide", Format::Png, kLargest + 1, 1, 1 << 30,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageBomb, ASmallJpegAnnouncingAHugePictureIsRefused) {
    const std::vector<uint8_t> bomb = jpegAnnouncing(8192, 8192);
    ASSERT_FALSE(bomb.empty());
    // The file's own length gives no warning: under 2,000 bytes announce 8192 x 8192 pixels, which
    // at four bytes each is 268,435,456 bytes.
    ASSERT_LT(bomb.size(), 2000u);
    eng::Image image;
    EXPECT_FALSE(image.initWithImageData(bomb.data(), bomb.size(), 4096))
        << "a decoder would make a 256 MB picture of it";
    EXPECT_TRUE(image.isEmpty());
}

TEST(ImageAnnouncedSize, ReadsTheHeaderOnly) {
    // Width and height differ, so reading them in the wrong order would show.
    const std::vector<uint8_t> jpeg = jpegAnnouncing(3000, 2000);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(eng::Image::readAnnouncedSize(jpeg.data(), jpeg.size(), &width, &height));
    EXPECT_EQ(width, 3000);
    EXPECT_EQ(height, 2000);
    const std::vector<uint8_t> png = encodedPicture(Format::Png, 40, 60);
    // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then 4 each for width and height
    // make 24. With 23 the last byte of the height is missing.
    ASSERT_TRUE(eng::Image::readAnnouncedSize(png.data(), 24, &width, &height))
        << "the first 24 bytes of a PNG carry its size";
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 60);
    EXPECT_FALSE(eng::Image::readAnnouncedSize(png.data(), 23, &width, &height));

    // A JPEG cut before its frame header, or whose segments do not chain, announces nothing.
    const std::vector<uint8_t> signatureOnly(jpeg.begin(), jpeg.begin() + 4);
    EXPECT_FALSE(
        eng::Image::readAnnouncedSize(signatureOnly.data(), signatureOnly.size(), &width, &height));
    // The rewritten frame header is still in the data further on. The reader has to step from
    // segment to segment and give up here, not search ahead for the next marker that looks right.
    std::vector<uint8_t> broken = jpeg;
    broken[2] = 0x00;  // where the first segment's marker should be
    EXPECT_FALSE(eng::Image::readAnnouncedSize(broken.data(), broken.size(), &width, &height));
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_FALSE(eng::Image::readAnnouncedSize(garbage, sizeof garbage, &width, &height));
}

}  // namespace
