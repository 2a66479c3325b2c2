// The user's folders from the environment: $HOME first, the account's home when it is unset or
// empty, and a base-folder variable only when it holds an absolute path.
#include "platform/base/HostFolders.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include "tests/support/SavedEnvironment.h"

namespace fs = std::filesystem;

namespace {

TEST(HostFoldersTest, HomeIsHomeOrTheAccountsFolder) {
    const SavedEnvironment saved{"HOME"};
    setenv("HOME", "/somewhere/else", 1);
    EXPECT_EQ(HostFolders::Home(), fs::path("/somewhere/else"));

    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const fs::path account = user->pw_dir;
    setenv("HOME", "", 1);
    EXPECT_EQ(HostFolders::Home(), account);
    unsetenv("HOME");
    EXPECT_EQ(HostFolders::Home(), account);
}

TEST(HostFoldersTest, BaseTakesOnlyAnAbsoluteFolderFromItsVariable) {
    const SavedEnvironment saved{"HOME", "SKRIVO_TEST_BASE"};
    setenv("HOME", "/home/pen", 1);
    const std::pair<const char*, fs::path> cases[] = {
        {nullptr, "/home/pen/.local/share"},
        {"", "/home/pen/.local/share"},
        {"relative/data", "/home/pen/.local/share"},
        {"./data", "/home/pen/.local/share"},
        {"/var/data", "/var/data"},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value ? value : "(unset)");
        if (value)
            setenv("SKRIVO_TEST_BASE", value, 1);
        else
            unsetenv("SKRIVO_TEST_BASE");
        EXPECT_EQ(HostFolders::Base("SKRIVO_TEST_BASE", ".local/share"), expected);
    }
}

}  // namespace
