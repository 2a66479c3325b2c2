// The fixture's note book, its environment and the run of the export program as a child process.
#include "tests/tools/ExportFixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <sstream>

#include "platform/files/Folder.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"
#include "store/CNoteBook.h"
#include "tests/canvas/RecordingPrompt.h"

// Sets up a device, writes a small note book into it and runs the export program on it as a child
// process. SetUp points two environment variables at the test's root and registry file, and the
// child inherits them through environ. Export sends the child's two output streams to files in the
// base folder and, once it has ended, reads them back into a ToolRun. ExpectPicture then holds an
// exported image against the ink that WriteBook drew.
extern char** environ;

void ExportTest::SetUp() {
    ASSERT_NO_FATAL_FAILURE(TempDeviceTest::SetUp());
    m_out = m_base / "out";
    m_environment = std::make_unique<SavedEnvironment>(
        std::initializer_list<const char*>{"SKRIVO_ROOT", "SKRIVO_REGISTRY"});
    setenv("SKRIVO_ROOT", m_root.c_str(), 1);
    setenv("SKRIVO_REGISTRY", m_registry.c_str(), 1);
}

void ExportTest::TearDown() {
    // The variables go back before the base class removes the folders they point into.
    m_environment.reset();
    TempDeviceTest::TearDown();
}

void ExportTest::WriteBook(const std::u16string& folder) {
    ASSERT_TRUE(Folder::Create(folder));
    // Declared before the book, as are the screen and paper, so that they outlive it; the recorded
    // boxes are read after the book is gone.
    RecordingPrompt prompt;
    Surface screen(kPageWidth, kPageHeight);
    CDC dc(screen);
    CBitmap paper;
    ASSERT_TRUE(paper.CreateCompatibleBitmap(&dc, kPageWidth, kPageHeight));
    auto book = std::make_unique<CNoteBook>(kPageWidth, kPageHeight, prompt);
    book->SetPaper(&paper);
    book->SetFolder(folder);
    // An empty ink map still makes its page, which is how the third page exists without ink.
    for (const Ink& page : kBookInk) {
        CInkCanvas* canvas = book->NewPage();
        for (const auto& [at, color] : page) canvas->PutPixel(at.first, at.second, color);
    }
    book.reset();  // saves the last page
    EXPECT_TRUE(prompt.boxes.empty());
}

std::filesystem::path ExportTest::SaveFolder() const {
    return m_root / "My documents" / "Skrivo Doc";
}

std::map<std::string, std::string> ExportTest::FolderContent() const {
    std::map<std::string, std::string> content;
    // Keys are paths relative to the save folder, so comparing two of these maps shows a file that
    // was added, removed or changed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SaveFolder()))
        content[entry.path().lexically_relative(SaveFolder()).string()] = ReadHost(entry.path());
    return content;
}

ToolRun ExportTest::Export(const std::vector<std::string>& args) const {
    const std::filesystem::path errors = m_base / "stderr.txt";
    const std::filesystem::path output = m_base / "stdout.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<std::string> argv = {SKRIVO_EXPORT};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    // The pointers lead into the strings of argv, which must not change from here until the spawn.
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    ToolRun run;
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, SKRIVO_EXPORT, &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error instead of setting errno. The run handed back keeps status -1,
    // so a caller's check of the status fails too.
    if (spawned != 0) {
        ADD_FAILURE() << "skrivo-export did not start";
        return run;
    }
    // The child's end is awaited on its pidfd, so that a hang shows as a failure.
    const int pidfd = int(::syscall(SYS_pidfd_open, child, 0));
    // Where the kernel gives no pidfd the time limit is skipped and wait4 below waits as long as
    // the child runs.
    if (pidfd >= 0) {
        pollfd ended{pidfd, POLLIN, 0};
        const int ready = ::poll(&ended, 1, 30'000);
        ::close(pidfd);
        // Zero from poll means the 30,000 ms ran out. The killed child is still reaped by wait4
        // below, where WIFEXITED is false and adds a second failure.
        if (ready == 0) {
            ::kill(child, SIGKILL);
            ADD_FAILURE() << "skrivo-export hung";
        }
    }
    int status = 0;
    rusage usage{};
    // wait4 rather than waitpid, because it also gives the resource usage of this one child.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) {
        ADD_FAILURE() << "skrivo-export did not run to its end";
        return run;
    }
    run.status = WEXITSTATUS(status);
    run.peakKilobytes = usage.ru_maxrss;
    std::istringstream lines(ReadHost(errors));
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    run.output = ReadHost(output);
    return run;
}

void ExportTest::ExpectPicture(const QImage& picture, const Ink& ink, int scale,
                               std::optional<COLORREF> paper) {
    ASSERT_EQ(picture.width(), kPageWidth * scale);
    ASSERT_EQ(picture.height(), kPageHeight * scale);
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Whole-number division maps a block of scale x scale pixels to one page pixel: at
            // scale 16, x = 37 belongs to column 2.
            const auto found = ink.find({x / scale, y / scale});
            const QRgb want = found != ink.end() ? ToPixel(found->second)
                              : paper            ? ToPixel(*paper)
                                                 : qRgba(0, 0, 0, 0);
            const QRgb got = picture.pixel(x, y);
            // A fully transparent pixel may carry any colour, so only its alpha counts.
            const bool same = qAlpha(want) == 0 ? qAlpha(got) == 0 : got == want;
            // Only the first five differences are printed; the count goes on for the check at the
            // end.
            if (!same && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got << " not "
                              << want;
        }
    EXPECT_EQ(wrong, 0);
}
