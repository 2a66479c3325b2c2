// One program per note book: the lock of the save folder, refused to a second holder with
// nothing touched, and going with the book when its folder changes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/files/CFileException.h"
#include "store/CBookLock.h"
#include "tests/store/StoreFixture.h"

namespace {

constexpr int kW = kTestWidth;
constexpr int kH = kTestHeight;
const std::u16string kOther = u"\\other";

bool HeldElsewhere(const std::u16string& folder) {
    std::unique_ptr<CBookLock> lock;
    return CBookLock::Take(folder, lock) == CBookLock::Result::heldElsewhere;
}

class BookLockTest : public StoreTest {};

TEST_F(BookLockTest, ASecondHolderIsRefusedWithNothingTouched) {
    StorePages({0, 1}, kW, kH);
    OpenBook first(kW, kH);
    ASSERT_TRUE(first.book->LockFolder());
    const auto before = Snapshot();

    OpenBook second(kW, kH);
    EXPECT_FALSE(second.book->LockFolder());
    EXPECT_FALSE(second.book->HoldsLock());
    EXPECT_EQ(Snapshot(), before);

    // Another process is refused as well, and takes the lock once the holder has let it go.
    const auto heldInChild = [] {
        const pid_t pid = fork();
        if (pid == 0) _exit(HeldElsewhere(kFolder) ? 0 : 1);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_TRUE(heldInChild());
    first.book.reset();
    EXPECT_FALSE(heldInChild());
    EXPECT_TRUE(second.book->LockFolder());
}

TEST_F(BookLockTest, TheLockGoesWithTheBookToItsNewFolder) {
    StorePages({0, 1}, kW, kH);
    OpenBook page(kW, kH);
    ASSERT_TRUE(page.book->LockFolder());
    ASSERT_TRUE(Folder::Create(kOther));
    page.book->SetFolder(kOther);
    // The old folder is left without the book's files, its lock file included.
    EXPECT_TRUE(Snapshot(kFolder).empty());
    EXPECT_TRUE(HeldElsewhere(kOther));
    EXPECT_FALSE(HeldElsewhere(kFolder));
}

TEST_F(BookLockTest, AFolderWhoseLockIsHeldElsewhereIsRefusedWithNothingMoved) {
    StorePages({0, 1}, kW, kH);
    OpenBook page(kW, kH);
    ASSERT_TRUE(page.book->LockFolder());
    ASSERT_TRUE(Folder::Create(kOther));
    std::unique_ptr<CBookLock> other;
    ASSERT_EQ(CBookLock::Take(kOther, other), CBookLock::Result::taken);
    const auto before = Snapshot();
    EXPECT_THROW(page.book->SetFolder(kOther), CFileException);
    EXPECT_EQ(page.book->GetFolder(), kFolder);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(HeldElsewhere(kFolder));
}

}  // namespace
