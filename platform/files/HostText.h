// Text at the host boundary: device text is UTF-16, host file names and messages are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace HostText {

// Nothing when the text holds a lone surrogate, which has no UTF-8 form.
std::optional<std::string> ToUtf8(std::u16string_view text);
// As ToUtf8, with U+FFFD for each lone surrogate: for messages, which must show something.
std::string ToUtf8Lossy(std::u16string_view text);
// Nothing when the bytes are not valid UTF-8.
std::optional<std::u16string> FromUtf8(std::string_view bytes);

}  // namespace HostText
