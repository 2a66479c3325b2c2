// What the note book does with files it cannot take as pages: whatever stands at a page's name
// and cannot be opened (a pipe, a folder, a link out of the device, a file it may not read) is
// shown blank and left as it is; pipes named as the book's other files hold nothing up; a page
// file whose header claims a huge picture costs no more than the page.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/files/DevicePath.h"
#include "tests/store/StoreFixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int kW = kTestWidth;
constexpr int kH = kTestHeight;
const std::u16string kOpenFailure = u"Open note failure";

// What stands at a host path, as lstat sees it: enough to tell that nothing replaced it.
struct Identity {
    mode_t mode = 0;
    ino_t inode = 0;
    std::string linkTarget;
    bool operator==(const Identity&) const = default;
};

std::optional<Identity> IdentityOf(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return std::nullopt;
    Identity identity{status.st_mode, status.st_ino, {}};
    if (S_ISLNK(status.st_mode)) identity.linkTarget = fs::read_symlink(path).native();
    return identity;
}

class HostileFileTest : public StoreTest {};

struct UnopenableCase {
    const char* name;
    std::function<void(const fs::path& page, const fs::path& outside)> make;
    std::u16string reason;
    bool savedWhenAgreed;  // a file that may be replaced once the user says so
};

TEST_F(HostileFileTest, APageThatCannotBeOpenedIsShownBlankAndLeftUntouched) {
    const std::u16string name = u"Could not open " + PagePath(1) + u": ";
    const UnopenableCase cases[] = {
        {"pipe",
         [](const fs::path& page, const fs::path&) { ASSERT_EQ(::mkfifo(page.c_str(), 0600), 0); },
         name + u"it is no file but a pipe, a device or a socket, and is left untouched.", false},
        {"folder", [](const fs::path& page, const fs::path&) { fs::create_directory(page); },
         name + u"it is a folder.", false},
        {"link out of the device",
         [](const fs::path& page, const fs::path& outside) {
             WriteHostFile(outside / "elsewhere.dat", "kept");
             fs::create_symlink(outside / "elsewhere.dat", page);
         },
         name + u"the path is not allowed on this device.", false},
        {"no permission to read",
         [](const fs::path& page, const fs::path&) {
             const Bytes marked = MarkedPage(7, kW, kH);
             WriteHostFile(page, std::string(marked.begin(), marked.end()));
             fs::permissions(page, fs::perms::none);
         },
         name + u"access is denied.", true},
    };
    for (const UnopenableCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.savedWhenAgreed && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.name << ": the super-user reads every file\n";
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(FreshDevice());
        StorePages({0, 1, 2}, kW, kH);
        const fs::path page = *DevicePath::ToHost(PagePath(1));
        fs::remove(page);
        ASSERT_NO_FATAL_FAILURE(c.make(page, m_outside));
        const std::optional<Identity> before = IdentityOf(page);
        ASSERT_TRUE(before);

        OpenBook book(kW, kH);
        ASSERT_EQ(book.PageAt(0), Marker(0));
        FillInk(book.canvas, Marker(4));
        // Never page 0's ink, which the first save would put over this page.
        EXPECT_EQ(book.PageAt(1), kKeyColor);
        EXPECT_EQ(Texts(), std::vector<std::u16string>{kOpenFailure + u"\n\n" + c.reason});
        EXPECT_EQ(FileMarker(PagePath(0)), 4);

        // Drawn on, and the user keeps what stands there: nothing is written.
        FillInk(book.canvas, Marker(5));
        boxes.clear();
        yesNoAnswer = IDNO;
        EXPECT_EQ(book.book->GoToPage(2), book.canvas);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].type & 0x0Fu, MB_YESNO);
        EXPECT_EQ(book.book->GetCurrent(), 1);
        EXPECT_EQ(IdentityOf(page), before);

        // Agreed: a file is replaced; anything else is refused with its name, and stays.
        yesNoAnswer = IDYES;
        if (c.savedWhenAgreed) {
            EXPECT_EQ(book.PageAt(2), Marker(2));
            EXPECT_EQ(FileMarker(PagePath(1)), 5);
        } else {
            try {
                book.book->GoToPage(2);
                ADD_FAILURE() << "saved over " << c.name;
            } catch (const CFileException& error) {
                EXPECT_EQ(error.m_strFileName, PagePath(1));
            }
            EXPECT_EQ(IdentityOf(page), before);
            EXPECT_EQ(book.book->GetCurrent(), 1);
        }
        book.canvas->SetModified(false);
    }
}

TEST_F(HostileFileTest, PipesNamedAsTheBooksFilesHoldNothingUp) {
    // Each would block a blocking open for good: the start, the page turn and the end run through.
    const std::u16string names[] = {IndexPath(), PagePath(0), kFolder + u"\\notemove.dat",
                                    TempPath()};
    for (const std::u16string& name : names) {
        SCOPED_TRACE(testing::Message() << fs::path(*DevicePath::ToHost(name)).filename());
        ASSERT_NO_FATAL_FAILURE(FreshDevice());
        StorePages({0, 1}, kW, kH);
        const fs::path pipe = *DevicePath::ToHost(name);
        fs::remove(pipe);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        const std::optional<Identity> before = IdentityOf(pipe);
        {
            OpenBook book(kW, kH);
            book.PageAt(0);
            book.PageAt(1);
            FillInk(book.canvas, Marker(3));
            try {
                book.PageAt(0);
            } catch (const CFileException& error) {
                // Only the index may refuse the save, and it names itself.
                EXPECT_EQ(error.m_strFileName, IndexPath());
                book.canvas->SetModified(false);
            }
        }
        EXPECT_EQ(IdentityOf(pipe), before);
    }
}

}  // namespace
