// The hardware-button assignment: the default value of the button's key under the local machine,
// the program's path between double quotes with its terminating zero, and nothing else touched.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry/CRegKey.h"
#include "settings/CAppSettings.h"
#include "tests/settings/TempSettings.h"

namespace {

const std::u16string kKeys = u"SOFTWARE\\Microsoft\\Shell\\Keys\\";

class HardwareButtonTest : public TempSettings {
  protected:
    static std::optional<Stored> LoadButton(const std::u16string& keyName,
                                            const std::u16string& name = u"") {
        const CRegKey key(HKEY_LOCAL_MACHINE, kKeys + keyName);
        Bytes bytes(4096);
        unsigned type = 0;
        auto size = static_cast<unsigned>(bytes.size());
        if (key.QueryValue(name, &type, bytes.data(), &size) != RegResult::ok) return std::nullopt;
        bytes.resize(size);
        return Stored{type, bytes};
    }
};

TEST_F(HardwareButtonTest, WritesTheQuotedProgramPathAsTheButtonKeysDefaultValue) {
    const std::u16string program = CAppSettings().GetModulePath();
    ASSERT_FALSE(program.empty());
    const Stored expected{REG_SZ, Utf16z(u"\"" + program + u"\"")};

    CAppSettings().AssignHardwareButton(2);
    EXPECT_EQ(LoadButton(u"40C2"), expected);
    // Two quotes and the zero are counted.
    EXPECT_EQ(LoadButton(u"40C2")->bytes.size(), (program.size() + 3) * 2);
    for (const char16_t* other : {u"40C1", u"40C3", u"40C4"}) EXPECT_FALSE(LoadButton(other));
    // The current user's settings are not touched.
    EXPECT_EQ(RegistryText().find("tarvik"), std::string::npos);

    // Once more, then another button: one value each, both naming the program.
    CAppSettings().AssignHardwareButton(2);
    CAppSettings().AssignHardwareButton(4);
    EXPECT_EQ(LoadButton(u"40C2"), expected);
    EXPECT_EQ(LoadButton(u"40C4"), expected);
}

TEST_F(HardwareButtonTest, OverwritesAnotherProgramAndLeavesTheKeysOtherValues) {
    {
        CRegKey key(HKEY_LOCAL_MACHINE, kKeys + u"40C3");
        const Bytes other = Utf16z(u"\"\\Windows\\calc.exe\"");
        ASSERT_EQ(key.SetValue(u"", REG_SZ, other.data(), unsigned(other.size())), RegResult::ok);
        const Bytes flags = {1, 0, 0, 0};
        ASSERT_EQ(key.SetValue(u"Flags", REG_BINARY, flags.data(), 4), RegResult::ok);
    }
    CAppSettings().AssignHardwareButton(3);
    EXPECT_EQ(LoadButton(u"40C3"),
              (Stored{REG_SZ, Utf16z(u"\"" + CAppSettings().GetModulePath() + u"\"")}));
    EXPECT_EQ(LoadButton(u"40C3", u"Flags"), (Stored{REG_BINARY, {1, 0, 0, 0}}));
}

}  // namespace
