// The display font of the asset tree ("fonts/SadanaSquare.ttf") fits the game's
// label texts into their places at the sizes the screens give them, and covers the
// letters and digits they use. A wider face (as a plain bold once was: "GAME OVER"
// ran past both screen edges) fails here before anyone sees it.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace {

std::string fontPath() {
    // The test main defaults CRYPTAL_ASSET_DIR to the build's own tree.
    const char* dir = std::getenv("CRYPTAL_ASSET_DIR");
    return (std::filesystem::path(dir ? dir : "") / "fonts/SadanaSquare.ttf").string();
}

// Labels round their size to whole points before opening the font.
TTF_Font* openAt(double size) {
    return TTF_OpenFont(fontPath().c_str(), int(std::lround(size)));
}

struct FitCase {
    const char* name;
    const char* text;
    double size;
    int maxWidth;  // the room the label has, in design points
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayFont : public ::testing::TestWithParam<FitCase> {
protected:
    static void SetUpTestSuite() { TTF_Init(); }
    static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(DisplayFont, LabelFitsItsPlace) {
    const FitCase& c = GetParam();
    TTF_Font* font = openAt(c.size);
    ASSERT_NE(font, nullptr) << fontPath() << ": " << TTF_GetError();
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeUTF8(font, c.text, &w, &h), 0);
    EXPECT_LE(w, c.maxWidth) << '"' << c.text << "\" at " << c.size;
    TTF_CloseFont(font);
}

// Widths: the 1242-point screen less 40 at each side; the ending's jewel columns are
// 162 apart; the pause panel is 1000 wide with a 40-point border; the counters of the
// ending draw at 2.2 times their size; the HUD distance stays clear of the pause
// button's column (x < 200) on both sides of the centre.
INSTANTIATE_TEST_SUITE_P(
    Labels, DisplayFont,
    ::testing::Values(FitCase{"GameOverTitle", "GAME OVER", 190, 1162},
                      FitCase{"EndingDistanceCounter", "99999m", 77 * 2.2, 1162},
                      FitCase{"EndingJewelCount", "X 99", 79, 162},
                      FitCase{"TitleBestCaption", "BEST SCORE", 120, 1162},
                      FitCase{"PauseDistance", "99999m", 158.4, 920},
                      FitCase{"HudDistance", "99999M", 198, 842},
                      FitCase{"CollectionTitle", "COLLECTION", 132, 1162}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(DisplayFontGlyphs, CoversLettersDigitsAndSigns) {
    TTF_Init();
    TTF_Font* font = openAt(72);
    ASSERT_NE(font, nullptr) << fontPath() << ": " << TTF_GetError();
    const std::string used =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,!?:+-%";
    for (const char ch : used) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(ch)))
            << "missing '" << ch << "'";
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
