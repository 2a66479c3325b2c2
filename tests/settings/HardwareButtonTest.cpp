// The hardware-button assignment: the default value of the button's key under the local machine,
// the program's path between double quotes with its terminating zero, and nothing else touched.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry/CRegKey.h"
#include "settings/CAppSettings.h"
#include "tests/support/RegValues.h"
#include "tests/support/TempDevice.h"

namespace {

const std::u16string kKeys = u"SOFTWARE\\Microsoft\\Shell\\Keys\\";

using HardwareButtonTest = TempDeviceTest;

std::optional<Stored> LoadButton(const std::u16string& keyName, const std::u16string& name = u"") {
    return QueryValue(HKEY_LOCAL_MACHINE, kKeys + keyName, name);
}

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
    EXPECT_EQ(ReadHostFile(m_registry).find("tarvik"), std::string::npos);

    // Once more, then another button: one value each, both naming the program.
    CAppSettings().AssignHardwareButton(2);
    CAppSettings().AssignHardwareButton(4);
    EXPECT_EQ(LoadButton(u"40C2"), expected);
    EXPECT_EQ(LoadButton(u"40C4"), expected);
}

TEST_F(HardwareButtonTest, OverwritesAnotherProgramAndLeavesTheKeysOtherValues) {
    ASSERT_EQ(SetValue(HKEY_LOCAL_MACHINE, kKeys + u"40C3", u"", REG_SZ,
                       Utf16z(u"\"\\Windows\\calc.exe\"")),
              RegResult::ok);
    ASSERT_EQ(SetValue(HKEY_LOCAL_MACHINE, kKeys + u"40C3", u"Flags", REG_BINARY, {1, 0, 0, 0}),
              RegResult::ok);
    CAppSettings().AssignHardwareButton(3);
    EXPECT_EQ(LoadButton(u"40C3"),
              (Stored{REG_SZ, Utf16z(u"\"" + CAppSettings().GetModulePath() + u"\"")}));
    EXPECT_EQ(LoadButton(u"40C3", u"Flags"), (Stored{REG_BINARY, {1, 0, 0, 0}}));
}

}  // namespace
