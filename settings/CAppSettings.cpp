// The settings store: each read and write opens the key, does one thing, and closes it.
#include "settings/CAppSettings.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/files/DevicePath.h"
#include "platform/registry/CRegKey.h"
#include "platform/registry/Registry.h"
#include "res/Strings.h"
#include "res/resource.h"

namespace {

constexpr int kInkWhite = 9;
constexpr int kNoteOrange = 3;
constexpr int kDefaultOpacity = 80;

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

CAppSettings::CAppSettings() : m_strKey(LoadResString(IDS_REGISTRY_KEY)) {}

// A value that is not exactly 4 bytes reads as the preset: a longer one fails the 4-byte
// request, and a shorter one would leave part of the preset among its bytes.
int CAppSettings::ReadIntValue(const std::u16string& name, int preset, bool* ok) {
    const CRegKey key(HKEY_CURRENT_USER, m_strKey);
    std::uint8_t bytes[4] = {};
    unsigned size = sizeof bytes;
    const bool read = key.QueryValue(name, nullptr, bytes, &size) == RegResult::ok && size == 4;
    if (ok != nullptr) *ok = read;
    if (!read) return preset;
    const std::uint32_t value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<int>(value);
}

bool CAppSettings::WriteIntValue(const std::u16string& name, int value) {
    CRegKey key(HKEY_CURRENT_USER, m_strKey);
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {
        static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
        static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    return key.SetValue(name, REG_BINARY, bytes, sizeof bytes) == RegResult::ok;
}

int CAppSettings::ReadSize() {
    return ReadIntValue(m_strSizeName, -1);
}
bool CAppSettings::WriteSize(int size) {
    return WriteIntValue(m_strSizeName, size);
}

int CAppSettings::ReadInk() {
    const int ink = ReadIntValue(m_strInkName, -1);
    return InRange(ink, 1, 9) ? ink : kInkWhite;
}
bool CAppSettings::WriteInk(int ink) {
    return WriteIntValue(m_strInkName, ink);
}

int CAppSettings::ReadNote() {
    const int note = ReadIntValue(m_strNoteName, -1);
    return InRange(note, 1, 4) ? note : kNoteOrange;
}
bool CAppSettings::WriteNote(int note) {
    return WriteIntValue(m_strNoteName, note);
}

int CAppSettings::ReadOpacity() {
    bool ok = false;
    const int opacity = ReadIntValue(m_strOpacityName, kDefaultOpacity, &ok);
    return ok && InRange(opacity, 0, 100) ? opacity : kDefaultOpacity;
}
bool CAppSettings::WriteOpacity(int opacity) {
    return WriteIntValue(m_strOpacityName, opacity);
}

int CAppSettings::ReadCurrTool() {
    const int tool = ReadIntValue(m_strCurrToolName, 0);
    return InRange(tool, m_nHand, m_nEraser) ? tool : m_nPen;
}
bool CAppSettings::WriteCurrTool(int tool) {
    return WriteIntValue(m_strCurrToolName, tool);
}

int CAppSettings::ReadRecentPage() {
    return ReadIntValue(m_strRecentPgName, 0);
}
bool CAppSettings::WriteRecentPage(int page) {
    return WriteIntValue(m_strRecentPgName, page);
}

int CAppSettings::ReadPageNoPos() {
    const int pos = ReadIntValue(m_strPgNoPosName, -1);
    return InRange(pos, m_nTopLeft, m_nBottomRight) ? pos : m_nTopLeft;
}
bool CAppSettings::WritePageNoPos(int pos) {
    return WriteIntValue(m_strPgNoPosName, pos);
}

std::u16string CAppSettings::ReadSavePath() {
    const CRegKey key(HKEY_CURRENT_USER, m_strKey);
    std::u16string text;
    unsigned size = 0;
    if (key.QueryValue(m_strSavePathName, nullptr, nullptr, &size) == RegResult::ok) {
        // Room for (size + 1) characters, zero-filled: the text ends at the first zero even when
        // the stored bytes bring none.
        std::vector<std::uint8_t> bytes((size + 1) * 2, 0);
        unsigned capacity = static_cast<unsigned>(bytes.size());
        if (key.QueryValue(m_strSavePathName, nullptr, bytes.data(), &capacity) == RegResult::ok) {
            for (std::size_t i = 0; i < capacity; i += 2) {
                const auto c = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
                if (c == u'\0') break;
                text += c;
            }
        }
    }
    return SavePathOrDefault(text);
}

std::u16string CAppSettings::SavePathOrDefault(const std::u16string& text) const {
    // Pages are saved under this folder, so a path that is no device path, or that would lead
    // out of the device's root, would save them nowhere or somewhere else on the host.
    if (text.empty() || text.front() != u'\\' || !DevicePath::IsValid(text)) {
        return std::u16string(u"\\My documents\\") + GetNoteFolderName();
    }
    return text;
}

bool CAppSettings::WriteSavePath(const std::u16string& path) {
    CRegKey key(HKEY_CURRENT_USER, m_strKey);
    return WriteStringValue(key, m_strSavePathName, path);
}

// The shell of the handheld starts the program named by this value when the button is pressed;
// on a desktop nothing reads it but this program's own registry file.
void CAppSettings::AssignHardwareButton(int nButton) {
    char keyName[10];
    std::snprintf(keyName, sizeof keyName, "40C%d", nButton);
    std::u16string text = u"\"";
    text += GetModulePath();
    text += u'"';
    CRegKey key(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\Keys\\" +
                                        std::u16string(keyName, keyName + std::strlen(keyName)));
    static_cast<void>(WriteStringValue(key, u"", text));
}

// REG_SZ: 16-bit characters, least significant byte first, and the terminating zero counted.
bool CAppSettings::WriteStringValue(CRegKey& key, const std::u16string& name,
                                    const std::u16string& text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t c : text + u'\0') {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return key.SetValue(name, REG_SZ, bytes.data(), static_cast<unsigned>(bytes.size())) ==
           RegResult::ok;
}

int CAppSettings::CountRun() {
    const int read = ReadIntValue(m_strRunName, -1);
    // At the largest count it stays there rather than wrapping round to a negative one.
    const int count = read < 0 ? 1 : (read == INT_MAX ? INT_MAX : read + 1);
    static_cast<void>(WriteIntValue(m_strRunName, count));
    return count;
}

std::u16string CAppSettings::GetNoteFolderName() const {
    return u"Skrivo Doc";
}

std::u16string CAppSettings::FileName() {
    const std::string path = Registry::FilePath().native();
    if (std::optional<std::u16string> text = Utf::FromUtf8(path)) return *text;
    std::u16string text;
    for (const char c : path)
        text += static_cast<unsigned char>(c) < 0x80 ? char16_t(c) : u'\uFFFD';
    return text;
}

// The device reports its own module's path; here it is the program's host path, the one a
// desktop launcher would start it by.
std::u16string CAppSettings::GetModulePath() const {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return Utf::FromUtf8(program.native()).value_or(std::u16string());
}
