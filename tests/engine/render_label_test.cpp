// Labels: size of the rendered text, outline growth, wrapping, line breaks,
// re-rendering only on change, missing fonts, and pixels on screen.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "render_fixture.h"

namespace {

using namespace rendertest;

// Builds labels from the fixture's text font and checks them in two ways: by the size, string and
// texture they report, and by reading back pixels. A size can be asked for as soon as the label is
// made, but a pixel test has to position the label, add it to scene_ and call draw() before it
// samples. Since exact glyph sizes depend on the font, expected values come from loose ranges or
// from a second label that differs in one property. The parameterised suites reuse the same
// fixture to run one check over several outline widths or line separators.
class LabelTest : public SceneFixture {};

TEST_F(LabelTest, ContentSizeIsTheTextSizeAndTextIsDrawn) {
    auto* label = eng::Label::createWithTTF("HELLO", textFont(), 72);
    EXPECT_EQ(label->getString(), "HELLO");
    EXPECT_EQ(label->getText(), "HELLO");
    const eng::Size size = label->getContentSize();
    EXPECT_GT(size.width, 150.0f);
    EXPECT_GT(size.height, 60.0f);
    EXPECT_LT(size.height, 120.0f);

    label->setTextColor(eng::Color4B(0, 255, 0, 255));
    label->setPosition(621, 1104);
    scene_->addChild(label);
    draw();
    int green = 0;
    // The position is the label's centre, so half the width to each side spans all of it. Sampling
    // at 1104.5 reads the middle of a pixel row rather than the border between two rows.
    for (float x = 621 - size.width / 2; x < 621 + size.width / 2; x += 1.0f) {
        if (pixel(x, 1104.5f).g > 200) ++green;
    }
    EXPECT_GT(green, 10) << "glyph strokes cross the middle line";
    // Three units past the reported right edge must still be background, so the reported width may
    // not be smaller than what is drawn.
    EXPECT_EQ(pixel(621 + size.width / 2 + 3, 1104.5f), kBlack);
}

class OutlineTest : public LabelTest, public ::testing::WithParamInterface<int> {};

TEST_P(OutlineTest, OutlineGrowsEachDimensionByTwiceItsWidth) {
    const int width = GetParam();
    auto* plain = eng::Label::createWithTTF("123", textFont(), 55);
    auto* outlined = eng::Label::createWithTTF("123", textFont(), 55);
    outlined->enableOutline(eng::Color4B(0, 0, 0, 255), width);
    // The outline adds its width on both sides: a width of 3 makes the label 6 wider and 6 higher.
    // The plain label supplies the base size, so no font measurement is written down here.
    EXPECT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 2 * width);
    EXPECT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 2 * width);
}

// The generated names w1, w3 and w6 keep to letters and digits, which GoogleTest requires of
// parameter names.
INSTANTIATE_TEST_SUITE_P(Widths, OutlineTest, ::testing::Values(1, 3, 6),
                         [](const auto& info) { return "w" + std::to_string(info.param); });

TEST_F(LabelTest, OutlineIsDrawnAroundTheFill) {
    auto* label = eng::Label::createWithTTF("I", textFont(), 100);
    label->setTextColor(eng::Color4B(255, 255, 255, 255));
    label->enableOutline(eng::Color4B(255, 0, 0, 255), 6);
    label->setPosition(300, 300);
    scene_->addChild(label);
    draw();
    // Scan the middle row from the left: red outline first, then white fill.
    const eng::Size size = label->getContentSize();
    // -1 stands for "not found yet", so each variable keeps only the first x at which its colour
    // turns up.
    int firstRed = -1, firstWhite = -1;
    for (int x = int(300 - size.width / 2); x < int(300 + size.width / 2); ++x) {
        const eng::Color4B c = pixel(x + 0.5f, 300.5f);
        // Red and white both have a high red channel, so green tells them apart: below 80 is
        // outline, above 200 is fill. Blended edge pixels in between count as neither.
        if (firstRed < 0 && c.r > 200 && c.g < 80) firstRed = x;
        if (firstWhite < 0 && c.r > 200 && c.g > 200) firstWhite = x;
    }
    // Both colours must have been found before they are compared; a firstRed left at -1 would pass
    // the order check below without any outline.
    ASSERT_GE(firstRed, 0);
    ASSERT_GE(firstWhite, 0);
    EXPECT_LT(firstRed, firstWhite);
}

TEST_F(LabelTest, WrapsAtTheMaximumLineWidth) {
    const std::string text = "one two three four five six seven eight nine ten";
    auto* wide = eng::Label::createWithTTF(text, textFont(), 32);
    auto* wrapped = eng::Label::createWithTTF(text, textFont(), 32);
    wrapped->setMaxLineWidth(200);
    EXPECT_LE(wrapped->getContentSize().width, 200.0f);
    // The unwrapped label is a single line and serves as the unit of height: at most 200 wide,
    // this text has to take at least three such lines.
    EXPECT_GE(wrapped->getContentSize().height, 3 * wide->getContentSize().height);
    wrapped->setAlignment(eng::TextHAlignment::CENTER);
    EXPECT_EQ(wrapped->getHorizontalAlignment(), eng::TextHAlignment::CENTER);
}

// One row of the line break table: the suffix of the test's name, the text to lay out and the
// number of lines expected.
struct BreakCase {
    const char* name;
    const char* text;
    int lines;
};

class LineBreakTest : public LabelTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreakTest, SeparatorsBreakLinesOnce) {
    auto* one = eng::Label::createWithTTF("Ab", textFont(), 32);
    auto* label = eng::Label::createWithTTF(GetParam().text, textFont(), 32);
    const float lineHeight = one->getContentSize().height;
    // Height divided by the height of one line gives the line count. The tolerance leaves room for
    // line spacing but not for a whole line: a "\r\n" counted as two breaks would come out near 3
    // and fail against 2.
    EXPECT_NEAR(label->getContentSize().height / lineHeight, GetParam().lines, 0.25);
}

// The separator bytes and the "Ab" after them are separate literals on purpose: a hex escape takes
// in every hex digit that follows, and both A and b are hex digits.
INSTANTIATE_TEST_SUITE_P(Separators, LineBreakTest,
                         ::testing::Values(BreakCase{"Newline", "Ab\nAb", 2},
                                           BreakCase{"CrLf", "Ab\r\nAb", 2},
                                           BreakCase{"LineSeparator",
                                                     "Ab\xe2\x80\xa8"
                                                     "Ab",
                                                     2},
                                           BreakCase{"ParagraphSeparator",
                                                     "Ab\xe2\x80\xa9"
                                                     "Ab",
                                                     2},
                                           BreakCase{"NoBreak", "Ab Ab", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelTest, RerendersOnlyWhenTextOrStyleChanges) {
    auto* label = eng::Label::createWithTTF("10", textFont(), 40);
    // Kept only to be compared with later pointers, which show whether the label still uses the
    // same texture.
    eng::Texture* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    label->setString("10");
    // White has to be the colour the label already has, as this call is expected to leave the
    // texture alone.
    label->setTextColor(eng::Color4B(255, 255, 255, 255));
    EXPECT_EQ(label->getTexture(), first) << "nothing changed";
    const float narrow = label->getContentSize().width;
    label->setString("10000");
    EXPECT_NE(label->getTexture(), first);
    EXPECT_GT(label->getContentSize().width, narrow);
    // An empty string leaves no texture at all, so code that asks for the label's texture must be
    // ready for null.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
}

// A counter's new number of the same size is drawn through the texture it
// had, and looks exactly like a label made with that number.
TEST_F(LabelTest, SameSizeTextReusesTheTextureAndDrawsTheNewText) {
    auto* counter = eng::Label::createWithTTF("10", textFont(), 60);
    counter->enableOutline(kBlue, 3);
    counter->setPosition(400, 1104);
    scene_->addChild(counter);
    draw();
    eng::Texture* texture = counter->getTexture();
    ASSERT_NE(texture, nullptr);
    // Sets 32 numbers in a row without drawing between them; only the last, 42, may show in the
    // next frame.
    for (int n = 11; n <= 42; ++n) counter->setString(std::to_string(n));
    draw();
    EXPECT_EQ(counter->getTexture(), texture) << "digits of one width: same picture size";
    const eng::Image counted = renderer_->readPixels();

    // The counter leaves before the fresh label arrives, so each frame holds one label with the
    // same text, outline and position, and the two can be compared whole.
    counter->removeFromParent();
    auto* fresh = eng::Label::createWithTTF("42", textFont(), 60);
    fresh->enableOutline(kBlue, 3);
    fresh->setPosition(400, 1104);
    scene_->addChild(fresh);
    draw();
    EXPECT_TRUE(renderer_->readPixels().getData() == counted.getData())
        << "the reused texture shows the new text, pixel for pixel";
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabel) {
    // Nothing creates this file. The label object is still made and keeps its string; only its
    // size falls to zero.
    auto* label = eng::Label::createWithTTF("text", (dir_ / "nofont.ttf").string(), 40);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), eng::Size(0, 0));
    EXPECT_EQ(label->getString(), "text");
    scene_->addChild(label);
    draw();  // draws nothing, and does not crash
}

TEST_F(LabelTest, FixedDimensionsAlignTheTextInside) {
    auto* label =
        eng::Label::createWithTTF("x", textFont(), 40, eng::Size(300, 100),
                                  eng::TextHAlignment::RIGHT, eng::TextVAlignment::BOTTOM);
    EXPECT_EQ(label->getContentSize(), eng::Size(300, 100));
    // With the anchor at the lower left corner, the 300 x 100 box covers x 100 to 400 and y 100 to
    // 200, exactly the area scanned below.
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    label->setTextColor(eng::Color4B(0, 0, 255, 255));
    scene_->addChild(label);
    draw();
    int blueLeft = 0, blueRight = 0;
    for (int y = 100; y < 200; ++y) {
        for (int x = 100; x < 400; x += 2) {
            // The conditional picks one of the two counters and the increment applies to it. 250
            // is the middle of the box, so text aligned right must leave the left counter at zero.
            if (pixel(x + 0.5f, y + 0.5f).b > 150) (x < 250 ? blueLeft : blueRight)++;
        }
    }
    EXPECT_EQ(blueLeft, 0);
    EXPECT_GT(blueRight, 0);
}

}  // namespace
