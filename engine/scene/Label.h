#pragma once
// Label: a node that shows text drawn with a TrueType font.
//
// The text is rendered into a texture when it is next needed after a change
// of text or style: at the next look at the size, the texture or the
// transform, or at the next drawing. A counter that sets its text every
// frame renders once per drawn frame, and never when nothing is drawn or
// measured (headless runs). A new picture of the same size goes into the
// same texture. The content size is the rendered text's size, or the fixed
// dimensions when given. Lines break at '\n' and, with a maximum line
// width, at spaces. An outline of width w grows the picture by 2w each way.
// Font files are asset names resolved through FileUtils; opened fonts are
// shared per (file, size). A missing font gives an empty label and one note
// on stderr.
//
//   auto* score = eng::Label::createWithTTF("0", "fonts/SadanaSquare.ttf", 72);
//   score->enableOutline(eng::Color4B(0, 0, 0, 255), 6);
//   score->setString("120");

#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

struct SDL_Surface;

namespace eng {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    static Label* create();
    // dimensions (0, 0) = as large as the text.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size(),
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setTTFFont(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }

    // The colour the glyphs are drawn in (the node colour tints on top).
    void setTextColor(Color4B colour);
    Color4B getTextColor() const { return textColour_; }
    void enableOutline(Color4B colour, int width);
    void disableOutline();
    int getOutlineWidth() const { return outlineWidth_; }

    // Wraps lines at spaces to this width in points; 0 = no wrapping.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // Kept for callers that set it; lines use the font's own spacing.
    void setLineSpacing(float spacing) { lineSpacing_ = spacing; }
    float getLineSpacing() const { return lineSpacing_; }

    // The rendered text's size in points (0 x 0 for empty text).
    Size getTextSize() const;
    Texture* getTexture() const;

    void draw(Renderer& renderer, const Transform& worldTransform) override;
    const char* getTypeName() const override { return "Label"; }
    std::string getText() const override { return text_; }

protected:
    Label() = default;
    bool init() override;
    void makePendingContent() override;

private:
    void updateTexture();
    void replaceTexture(SDL_Surface* surface);
    void updateContentSize();
    Rect textRectInContent() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.0f;
    Color4B textColour_{255, 255, 255, 255};
    Color4B outlineColour_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    float maxLineWidth_ = 0.0f;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float lineSpacing_ = 0.0f;

    RefPtr<Texture> texture_;
    Size textSize_;
};

}  // namespace eng
