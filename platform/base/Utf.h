// Text at the host boundary: the device's text is UTF-16; host file names, the registry file and
// messages are UTF-8. Both directions are strict, so that one text has exactly one form in each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Utf {

bool IsUtf8(std::string_view bytes);
// Nothing when the bytes are not valid UTF-8 (overlong forms, surrogates and values past U+10FFFF
// included).
std::optional<std::u16string> FromUtf8(std::string_view bytes);
// Nothing when the text holds a lone surrogate, which has no UTF-8 form.
std::optional<std::string> ToUtf8(std::u16string_view text);
// As ToUtf8, with U+FFFD for each lone surrogate: for messages, which must show something.
std::string ToUtf8Lossy(std::u16string_view text);
// The UTF-8 form of one code point (at most U+10FFFF) at the end of out.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace Utf
