// Device text (16-bit) to and from Qt's strings; the same code units on both sides.
#pragma once

#include <QString>
#include <string>

namespace ui_detail {

inline QString toQString(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string toU16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

}  // namespace ui_detail
