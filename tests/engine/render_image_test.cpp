// Image decoding: the PngSuite table (corrupt files, named x*, rejected; all
// others decoded, the textures' decoder giving the same pixels), JPEG, and
// garbage.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/PictureDecoder.h"
#include "render_fixture.h"
#include "tests/support/TestData.h"

namespace {

std::filesystem::path pngSuiteDir() {
    return testsupport::testDataDir() / "png";
}

std::vector<std::string> pngSuiteFiles() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(pngSuiteDir(), error)) {
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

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
        EXPECT_EQ(image.getData().size(), size_t(image.getWidth()) * image.getHeight() * 4);
    } else {
        EXPECT_TRUE(image.isEmpty()) << "a rejected file leaves no picture";
    }

    // Textures decode straight into ARGB8888: the same file, the same pixels.
    SDL_Surface* pixels = eng::PictureDecoder::decodeBytes(bytes.data(), bytes.size());
    ASSERT_EQ(pixels != nullptr, decoded) << name;
    if (pixels == nullptr) return;
    ASSERT_EQ(pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(pixels->w, image.getWidth());
    ASSERT_EQ(pixels->h, image.getHeight());
    int differing = 0;
    for (int y = 0; y < pixels->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(pixels->pixels) + size_t(y) * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            const eng::Color4B c = image.getPixel(x, y);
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
                             std::string id = info.param.substr(0, info.param.size() - 4);
                             for (char& c : id) {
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
    EXPECT_NEAR(c.r, 200, 8);
    EXPECT_NEAR(c.g, 40, 8);
}

TEST(Image, RejectsGarbageTruncationAndEmptyInput) {
    eng::Image image;
    const uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_FALSE(image.initWithImageData(garbage, sizeof(garbage)));
    EXPECT_FALSE(image.initWithImageData(nullptr, 0));
    const std::vector<uint8_t> png = readBytes(pngSuiteDir() / "basn2c08.png");
    ASSERT_GT(png.size(), 100u);
    EXPECT_FALSE(image.initWithImageData(png.data(), png.size() / 2)) << "truncated PNG";
    EXPECT_TRUE(image.isEmpty());
}

}  // namespace
