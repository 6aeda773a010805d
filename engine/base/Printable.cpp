/*
 * Escapes one byte at a time, so the output can outgrow `maxLength`, which counts input bytes: one
 * byte can become four characters.
 */
#include "engine/base/Printable.h"

namespace eng {

std::string printable(std::string_view text, std::size_t maxLength) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    const std::size_t shown = text.size() > maxLength ? maxLength : text.size();
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else if (c == '\\') {
            // Doubled so that a literal \x1b in the text reads differently from an escaped byte
            // 0x1b.
            out += "\\\\";
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    if (shown < text.size()) out += "...";
    return out;
}

}  // namespace eng
