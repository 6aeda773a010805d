/*
 * Renders text into a texture lazily. The setters only store values and mark the content pending;
 * asking for the content size then leads through makePendingContent to updateTexture, which draws
 * the fill, adds the outline if there is one, stores the texture and derives the content size.
 * Code that reads texture_ or textSize_ must therefore call getContentSize first, as getTextSize,
 * getTexture and draw do.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/FontCache.h"

namespace eng {

namespace {

// SDL_ttf breaks lines only at '\n': paragraph and line separators (U+2028,
// U+2029) and "\r\n" become plain newlines.
std::string normaliseLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // In UTF-8 the two separators are the bytes E2 80 A8 and E2 80 A9. The length test keeps a
        // sequence cut off at the end from being read past the text, and its bytes are copied as
        // they are.
        if (c == 0xe2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xa8 ||
             static_cast<unsigned char>(text[i + 2]) == 0xa9)) {
            out += '\n';
            i += 2;
        } else if (c == '\r') {
            // In "a\r\nb" the '\r' is dropped and the '\n' copied on the next round; a lone '\r'
            // becomes a newline itself.
            if (i + 1 >= text.size() || text[i + 1] != '\n') out += '\n';
        } else {
            out += char(c);
        }
    }
    return out;
}

int wrappedAlign(TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::CENTER:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextHAlignment::RIGHT:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

SDL_Surface* renderText(TTF_Font* font, const std::string& text, Color4B colour,
                        TextHAlignment alignment, int wrapWidth) {
    // The alignment is state of the shared font, so it is set before each rendering; another label
    // may have left a different one.
    TTF_SetFontWrappedAlign(font, wrappedAlign(alignment));
    const SDL_Color fg{colour.r, colour.g, colour.b, colour.a};
    // A width of 0 breaks only at newlines. A negative one is raised to 0, since the unsigned cast
    // would turn it into a huge limit.
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fg, Uint32(std::max(0, wrapWidth)));
}

// The outline picture with the fill drawn over it, offset by the width.
SDL_Surface* composeOutlined(SDL_Surface* outline, SDL_Surface* fill, int width) {
    // The outline adds its width on both sides: a fill of 100 by 30 with width 2 needs at least
    // 104 by 34.
    const int w = std::max(outline->w, fill->w + 2 * width);
    const int h = std::max(outline->h, fill->h + 2 * width);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (target == nullptr) return nullptr;
    SDL_FillRect(target, nullptr, 0);
    // The outline is copied with its alpha unchanged; blending it into the transparent black
    // target would darken its soft edges. The fill is blended instead, so that the outline shows
    // through its edges.
    SDL_SetSurfaceBlendMode(outline, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(outline, nullptr, target, nullptr);
    SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
    SDL_Rect at{width, width, fill->w, fill->h};
    SDL_BlitSurface(fill, nullptr, target, &at);
    // The caller owns the result and still has to free both inputs.
    return target;
}

}  // namespace

Label* Label::create() {
    return eng::initAndAutorelease(new Label(), &Label::init);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    auto* label = new Label();
    label->init();
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    // The fields above are set directly, so this one mark covers them all.
    label->markContentPending();
    label->autorelease();
    return label;
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    markContentPending();
}

void Label::setTTFFont(const std::string& fontFile, float fontSize) {
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    markContentPending();
}

void Label::setTextColor(Color4B colour) {
    if (colour == textColour_) return;
    // This colour is rendered into the picture, so a change needs a new rendering, unlike the
    // node's displayed colour, which draw applies as a tint.
    textColour_ = colour;
    markContentPending();
}

void Label::enableOutline(Color4B colour, int width) {
    if (colour == outlineColour_ && width == outlineWidth_) return;
    outlineColour_ = colour;
    outlineWidth_ = std::max(0, width);
    markContentPending();
}

void Label::disableOutline() {
    // Keeps the colour and sets the width to 0, which makes updateTexture skip the outline.
    enableOutline(outlineColour_, 0);
}

void Label::setMaxLineWidth(float width) {
    if (width == maxLineWidth_) return;
    // Zero means no limit of its own; updateTexture then wraps at the width of the dimensions.
    maxLineWidth_ = std::max(0.0f, width);
    markContentPending();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    markContentPending();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == hAlignment_ && vAlignment == vAlignment_) return;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    markContentPending();
}

void Label::setVerticalAlignment(TextVAlignment vAlignment) {
    setAlignment(hAlignment_, vAlignment);
}

Size Label::getTextSize() const {
    getContentSize();  // renders pending text
    return textSize_;
}

Texture* Label::getTexture() const {
    // Called for its side effect: texture_ is out of date while content is pending.
    getContentSize();
    return texture_.get();
}

void Label::makePendingContent() {
    updateTexture();
}

void Label::updateTexture() {
    // Reset first, so a label without text or a usable font ends up with a text size of zero.
    textSize_ = Size();
    // Fonts are opened in whole points: 23.6 becomes 24, and 0.2 is raised to 1.
    const int pointSize = std::max(1, int(std::lround(fontSize_)));
    TTF_Font* font = fontFile_.empty() || text_.empty()
                         ? nullptr
                         : FontCache::getInstance().getFont(fontFile_, pointSize, 0);
    SDL_Surface* surface = nullptr;
    if (font != nullptr) {
        const std::string text = normaliseLineBreaks(text_);
        const int wrap = int(maxLineWidth_ > 0.0f ? maxLineWidth_ : dimensions_.width);
        surface = renderText(font, text, textColour_, hAlignment_, wrap);
        // The outline needs a second font object of the same size. If that font or its rendering
        // fails, the plain fill is kept.
        TTF_Font* outlineFont =
            outlineWidth_ > 0 && surface != nullptr
                ? FontCache::getInstance().getFont(fontFile_, pointSize, outlineWidth_)
                : nullptr;
        if (outlineFont != nullptr) {
            // The limit grows with the glyphs, 300 to 306 for a width of 3, to keep the line
            // breaks in step with the fill. An unlimited 0 must stay 0, or twice the outline width
            // would become the limit.
            SDL_Surface* outline = renderText(outlineFont, text, outlineColour_, hAlignment_,
                                              wrap > 0 ? wrap + 2 * outlineWidth_ : 0);
            if (outline != nullptr) {
                SDL_Surface* composed = composeOutlined(outline, surface, outlineWidth_);
                SDL_FreeSurface(outline);
                SDL_FreeSurface(surface);
                // If composing failed, this is null and the label shows no text.
                surface = composed;
            }
        }
    }
    // Also called with null, so that the previous picture does not outlive its text.
    replaceTexture(surface);
    if (texture_) textSize_ = texture_->getContentSize();
    updateContentSize();
}

// A picture of the same size goes into the texture this label alone holds
// (a texture made this frame also has its reference in the autorelease
// pool), which keeps its SDL texture and only uploads the new pixels.
void Label::replaceTexture(SDL_Surface* surface) {
    // Anyone else holding the texture, for example after getTexture, would see its picture change,
    // so the pixels are replaced only when nobody does. The pool's reference is allowed for: 2
    // while pooled, 1 afterwards.
    const auto heldByThisLabelOnly = [this]() {
        const bool pooled = AutoreleasePool::getInstance().contains(texture_.get());
        return texture_->getReferenceCount() == (pooled ? 2u : 1u);
    };
    // replacePixels comes last because it takes the surface when it succeeds. When it refuses
    // another size, the surface is still owned here and goes to the new texture below.
    if (surface != nullptr && texture_ && heldByThisLabelOnly() &&
        texture_->replacePixels(surface)) {
        return;
    }
    texture_ = Texture::createWithSurface(surface);
}

void Label::updateContentSize() {
    // Each axis is decided alone: dimensions of 200 by 0 around a text of 150 by 40 give 200 by
    // 40.
    setContentSize(Size(dimensions_.width > 0.0f ? dimensions_.width : textSize_.width,
                        dimensions_.height > 0.0f ? dimensions_.height : textSize_.height));
}

// Where the text picture sits inside a fixed-size box.
Rect Label::textRectInContent() const {
    const Size& box = getContentSize();
    // Left and top are the defaults, and y grows upwards, so top alignment leaves the spare height
    // below the text. A box of 200 by 100 with a centred text of 151 by 40 gives x 24.5, rounded
    // to 25, and y 30. A text wider than its box gets a negative x when centred and sticks out on
    // both sides.
    float x = 0.0f;
    if (hAlignment_ == TextHAlignment::CENTER) x = (box.width - textSize_.width) * 0.5f;
    if (hAlignment_ == TextHAlignment::RIGHT) x = box.width - textSize_.width;
    float y = box.height - textSize_.height;
    if (vAlignment_ == TextVAlignment::CENTER) y = (box.height - textSize_.height) * 0.5f;
    if (vAlignment_ == TextVAlignment::BOTTOM) y = 0.0f;
    return Rect(std::round(x), std::round(y), textSize_.width, textSize_.height);
}

void Label::draw(Renderer& renderer, const Transform& worldTransform) {
    getContentSize();  // renders pending text
    // Empty text or a failed rendering leaves no texture, and nothing is drawn.
    if (!texture_) return;
    renderer.drawTexture(*texture_, Rect(Vec2(), textSize_), textRectInContent(), worldTransform,
                         Color4B(displayedColor_, displayedOpacity_));
}

}  // namespace eng
