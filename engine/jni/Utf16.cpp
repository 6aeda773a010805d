/*
 * Converts text by going through single code points: one direction decodes UTF-8 and writes one or
 * two UTF-16 units, the other joins surrogate pairs and writes one to four bytes. Malformed input
 * never stops a conversion; it is replaced and reading goes on with the next byte or unit.
 */
#include "engine/jni/Utf16.h"

#include <cstdint>

namespace eng {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at text[i], advancing i past it; a malformed
// sequence yields U+FFFD and advances past its first byte only.
char32_t decodeUtf8(std::string_view text, size_t& i) {
    // The caller guarantees i < text.size(). From here on i points at the first continuation byte.
    const auto lead = static_cast<uint8_t>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t code = 0;
    // Smallest code point that needs this length; anything lower is an overlong form. C0 AF
    // decodes to 0x2F, below 0x80, so it is rejected.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07, minimum = 0x10000;
    } else {
        return kReplacement;
    }
    if (i + extra > text.size()) {
        return kReplacement;
    }
    // i stays put until the whole sequence has passed, so a byte that breaks it is read again as a
    // lead: E2 41 42 gives U+FFFD, then A and B.
    for (int k = 0; k < extra; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kReplacement;
    }
    i += extra;
    return code;
}

// The lead byte carries the length mark and top bits, the rest six bits each: U+00E9 becomes C3
// A9.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf16::fromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: a byte yields at most one unit, and four bytes yield two.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const char32_t code = decodeUtf8(utf8, i);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // Splits the 20-bit offset into two halves: U+1F600 has offset 0xF600, giving D83D and
            // DE00.
            const char32_t offset = code - 0x10000;
            out += static_cast<char16_t>(0xD800 + (offset >> 10));
            out += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        }
    }
    return out;
}

std::string Utf16::toUtf8(std::u16string_view utf16) {
    std::string out;
    // Worst case is three bytes for one unit; a surrogate pair takes four bytes for two.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (isHighSurrogate(unit) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            const char32_t code =
                0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00);
            appendUtf8(out, code);
            // The low half was consumed with the high one; without this step it would be read
            // again as unpaired.
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace eng
