// Every button's pressed picture reads as pressed: clearly darker than its
// normal twin. The game also shows it on a disabled button (an UPGRADE the
// jewels do not pay for), so a pressed picture that looked like the normal
// one made a disabled button look enabled.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tools/assetgen/AssetManifest.h"

namespace {

std::string generatedAssetDir() {
    const char* dir = std::getenv("CRYPTAL_ASSET_DIR");
    return dir ? dir : "";
}

// The mean brightness (0 to 1) of a picture's pixels, each weighted by its
// alpha; -1 when it does not load.
double meanBrightness(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return -1.0;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return -1.0;
    double sum = 0.0;
    double weight = 0.0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + x * 4;
            const double a = p[3] / 255.0;
            sum += a * (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
            weight += a;
        }
    }
    SDL_FreeSurface(rgba);
    return weight > 0.0 ? sum / weight : 0.0;
}

TEST(PressedPictures, AreClearlyDarkerThanTheirNormalTwins) {
    ASSERT_FALSE(generatedAssetDir().empty()) << "CRYPTAL_ASSET_DIR must name the generated tree";
    IMG_Init(IMG_INIT_PNG);
    std::set<std::string> paths;
    for (const auto& entry : assetgen::AssetManifest::entries()) paths.insert(entry.path);
    int pairs = 0;
    for (const std::string& pressed : paths) {
        const size_t at = pressed.rfind("_prs.png");
        if (at == std::string::npos || at + 8 != pressed.size()) continue;
        const std::string normal = pressed.substr(0, at) + ".png";
        // The joystick's knob is no button: held, it glows brighter.
        if (paths.count(normal) == 0 || pressed.rfind("joystick/", 0) == 0) continue;
        ++pairs;
        const double up = meanBrightness(generatedAssetDir() + "/" + normal);
        const double down = meanBrightness(generatedAssetDir() + "/" + pressed);
        ASSERT_GE(up, 0.0) << normal;
        ASSERT_GE(down, 0.0) << pressed;
        EXPECT_LE(down, up * 0.8) << pressed << " (" << down << ") is hardly darker than " << normal
                                  << " (" << up << ")";
    }
    EXPECT_GT(pairs, 30) << "the manifest's button pairs were not found";
    IMG_Quit();
}

// A button the game disables by showing another picture in its place reads
// as disabled: as much darker than its enabled picture as a pressed one.
// (USE KEY's "off" is also the picture it shows while pressed.)
TEST(DisabledPictures, AreClearlyDarkerThanTheirEnabledTwins) {
    ASSERT_FALSE(generatedAssetDir().empty()) << "CRYPTAL_ASSET_DIR must name the generated tree";
    IMG_Init(IMG_INIT_PNG);
    const struct {
        const char* disabled;
        const char* enabled;
    } pairs[] = {
        // USE KEY with no box to open (or no key).
        {"inventory/inventory_sword/btn_usekey_off.png",
         "inventory/inventory_sword/btn_usekey_on.png"},
    };
    for (const auto& pair : pairs) {
        const double off = meanBrightness(generatedAssetDir() + "/" + pair.disabled);
        const double on = meanBrightness(generatedAssetDir() + "/" + pair.enabled);
        ASSERT_GE(off, 0.0) << pair.disabled;
        ASSERT_GE(on, 0.0) << pair.enabled;
        EXPECT_LE(off, on * 0.8) << pair.disabled << " (" << off << ") reads as enabled beside "
                                 << pair.enabled << " (" << on << ")";
    }
    IMG_Quit();
}

}  // namespace
