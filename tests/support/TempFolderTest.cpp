// The temporary folder: new and empty, its own for every owner, gone with what it holds, and a
// refusal rather than a shared folder when none can be made.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <system_error>

#include "tests/support/SavedEnvironment.h"

namespace fs = std::filesystem;

TEST(TempFolderTest, IsNewEmptyAndOwnAndGoesWithWhatItHolds) {
    fs::path first;
    {
        const TempFolder a("skrivo-support");
        const TempFolder b("skrivo-support");
        first = a.path();
        EXPECT_NE(a.path(), b.path());
        EXPECT_EQ(a.path().parent_path(), fs::temp_directory_path());
        EXPECT_EQ(a.path().filename().string().rfind("skrivo-support-", 0), 0u);
        ASSERT_TRUE(fs::is_directory(a.path()));
        EXPECT_TRUE(fs::is_empty(a.path()));
        fs::create_directories(a.path() / "deep" / "er");
        std::ofstream(a.path() / "deep" / "er" / "file") << "x";
    }
    EXPECT_FALSE(fs::exists(first));
}

TEST(TempFolderTest, ThrowsWhenNoFolderCanBeMade) {
    // No folder to make it in: a prefix naming a missing folder, and a temporary folder that the
    // host names but that is a file.
    EXPECT_THROW(TempFolder("skrivo-no-such-folder/x"), std::system_error);
    const SavedEnvironment saved({"TMPDIR"});
    const TempFolder parent("skrivo-support");
    std::ofstream(parent.path() / "file") << "x";
    ::setenv("TMPDIR", (parent.path() / "file").c_str(), 1);
    EXPECT_THROW(TempFolder("skrivo-support"), std::system_error);
}
