// UTF-8 checks and conversions for the registry file, whose text is UTF-8 and whose names and
// strings are the device's 16-bit text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace RegUtf {

bool IsUtf8(std::string_view bytes);
// The bytes must be valid UTF-8.
std::u16string Decode(std::string_view utf8);
// Nothing when the text holds a lone surrogate.
std::optional<std::string> Encode(std::u16string_view text);
void Append(std::string& out, char32_t codePoint);

}  // namespace RegUtf
