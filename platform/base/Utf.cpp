// UTF-8 and UTF-16, both ways, with one decoder for the check and the conversion.
#include "platform/base/Utf.h"

#include <utility>

namespace {

// Converts text between UTF-8 and UTF-16. Next decodes and checks one code point, and IsUtf8 and
// FromUtf8 step through the bytes by the length it returns, so they accept the same input. The
// other way, Encode joins surrogate pairs and AppendUtf8 writes the bytes; ToUtf8 and ToUtf8Lossy
// differ in the replacement they pass to Encode.
bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point that starts at bytes[i] and its length in bytes; a length of 0 when it is not
// UTF-8.
std::pair<char32_t, std::size_t> Next(std::string_view bytes, std::size_t i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) return {b, 1};
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((b & 0xE0) == 0xC0) {
        length = 2, cp = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, cp = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, cp = b & 0x07, least = 0x10000;
    } else {
        // A continuation byte (80 to BF) or a byte from F8 up cannot start a sequence.
        return {0, 0};
    }
    // Keeps the loop below inside the view when a sequence is cut off at the end; i must be less
    // than the size.
    if (length > bytes.size() - i) return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(bytes[i + k]);
        if ((c & 0xC0) != 0x80) return {0, 0};
        // Six bits per byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // C0 AF decodes to 0x2F, below the 0x80 that needs two bytes, so it is refused as overlong; ED
    // A0 80 gives the surrogate 0xD800.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, length};
}

// Encodes the text; a lone surrogate becomes `replacement`, or stops the encoding when it is 0.
bool Encode(std::u16string_view text, std::string& out, char32_t replacement) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            Utf::AppendUtf8(
                out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // Skips the low half, which would otherwise be taken for a lone surrogate.
            ++i;
        } else if (IsHigh(c) || IsLow(c)) {
            // Out may already hold the text before this point; ToUtf8 drops it.
            if (replacement == 0) return false;
            Utf::AppendUtf8(out, replacement);
        } else {
            Utf::AppendUtf8(out, c);
        }
    }
    return true;
}

}  // namespace

namespace Utf {

bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Next(bytes, i).second;
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::optional<std::u16string> FromUtf8(std::string_view bytes) {
    std::u16string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto [cp, length] = Next(bytes, i);
        if (length == 0) return std::nullopt;
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += length;
    }
    return out;
}

std::optional<std::string> ToUtf8(std::u16string_view text) {
    std::string out;
    if (!Encode(text, out, 0)) return std::nullopt;
    return out;
}

std::string ToUtf8Lossy(std::u16string_view text) {
    std::string out;
    // The result can be ignored: with a nonzero replacement Encode always returns true.
    Encode(text, out, 0xFFFD);
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace Utf
