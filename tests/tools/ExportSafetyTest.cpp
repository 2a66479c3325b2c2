// skrivo-export against what a hostile or unlucky user puts in its way: a full disk and every
// failing write (nothing earlier lost, one line, a failure), outputs that lead into the save
// folder or onto something that is not a plain file (refused before anything is written), special
// files where page files are expected (never a hang), and page headers that claim gigabytes.
#include <QImage>

#include <fcntl.h>
#include <stdio.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "canvas/CPaper.h"
#include "platform/files/FileFaults.h"
#include "settings/CAppSettings.h"
#include "tests/support/PeakMemory.h"
#include "tests/tools/ExportFixture.h"
#include "tools/skrivo-export/NoteExport.h"

namespace fs = std::filesystem;

namespace {

// Every name in the folder, hidden ones too: a new file left behind shows here.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator promises no order, and callers compare the result with lists written in
    // name order.
    std::sort(names.begin(), names.end());
    return names;
}

// The test's base folder without the run's own standard output and error.
std::vector<std::string> Beside(const fs::path& base) {
    // Export creates those two files in the base folder itself, so a list taken before a run would
    // otherwise differ from one taken after it.
    std::vector<std::string> names = Names(base);
    std::erase_if(names,
                  [](const std::string& n) { return n == "stderr.txt" || n == "stdout.txt"; });
    return names;
}

// Uses lstat, so a link is reported as a link and not as what it leads to. The result is 0 when
// the path cannot be examined, for instance because nothing is there.
mode_t Kind(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

bool Contains(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

// A page file's header claiming rows x columns, its pixels a hole of zeros (black) on disk.
void WriteSparsePage(const fs::path& file, int rows, int columns) {
    // The length is given because the version text ends in a zero byte, which a conversion from a
    // plain C string would drop.
    std::string header("b1.00\0", 6);
    // Rows come first, then columns, each lowest byte first: 8193 is 0x2001 and becomes 01 20 00
    // 00.
    for (const int value : {rows, columns})
        for (int i = 0; i < 4; ++i) header += char((value >> (8 * i)) & 0xFF);
    WriteHostFile(file, header);
    // The length agrees with the header, so the size claimed is the only thing out of the
    // ordinary: 26000 x 26000 gives 14 + 2,028,000,000 bytes.
    fs::resize_file(file, header.size() + std::uintmax_t(rows) * std::uintmax_t(columns) * 3);
}

}  // namespace

// ---- A full disk, for real: a small file system of the test's own, filled to the last block.

class ExportFullDiskTest : public ExportTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ExportTest::SetUp());
        m_disk = m_base / "disk";
        fs::create_directories(m_disk);
        // The user is checked first, so mount is not even tried without root. The small size lets
        // Fill reach the end quickly: 256k is 64 blocks of 4096 bytes.
        if (::geteuid() != 0 || ::mount("tmpfs", m_disk.c_str(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "a full disk needs a file system of its own: run as root to mount one";
        // GoogleTest calls TearDown after a skipped SetUp as well, and this flag tells it whether
        // there is a mount to undo.
        m_mounted = true;
    }
    void TearDown() override {
        // Has to come before the base class removes the folder tree, since a mount point cannot be
        // removed. MNT_DETACH takes it out of the tree even if something in it is still open.
        if (m_mounted) ::umount2(m_disk.c_str(), MNT_DETACH);
        ExportTest::TearDown();
    }

    // Fills the file system until not one more byte fits.
    void Fill() {
        const int fd = ::open((m_disk / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
        // A failed assertion here only leaves Fill, so the caller wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        // Whole blocks use up most of the space; a partly written block still counts as progress
        // and the loop goes on until a write fails.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // Single bytes then take what a whole block could not. The file stays in place, which
        // keeps the disk full during the exports.
        while (::write(fd, block.data(), 1) > 0) {
        }
        ::close(fd);
    }

    fs::path m_disk;
    bool m_mounted = false;
};

TEST_F(ExportFullDiskTest, FailsWithOneLineNamingTheFileAndKeepsTheEarlierExport) {
    WriteBook();
    // The earlier exports have to be on the disk before Fill, as there is no room for them
    // afterwards.
    WriteHostFile(m_disk / "out" / "page1.png", "the earlier page 1");
    WriteHostFile(m_disk / "out" / "page2.png", "the earlier page 2");
    WriteHostFile(m_disk / "book.pdf", "the earlier book");
    ASSERT_NO_FATAL_FAILURE(Fill());

    // Each entry is the file the error line must name. For the pictures the argument is the folder
    // around it, and page1.png is the first file that fails; for the PDF the argument is the file
    // itself.
    for (const fs::path& named : {m_disk / "out" / "page1.png", m_disk / "book.pdf"}) {
        const fs::path output = named.filename() == "book.pdf" ? named : named.parent_path();
        // Scale 16 turns a 12 x 10 page into a picture of 192 x 160 pixels.
        const ToolRun run = Export({"--scale=16", output.string()});
        EXPECT_EQ(run.status, 1) << output;
        ASSERT_EQ(run.lines.size(), 1u) << output;
        EXPECT_TRUE(Contains(run.lines[0], named.string())) << run.lines[0];
        EXPECT_TRUE(Contains(run.lines[0], "No space left on device")) << run.lines[0];
    }
    EXPECT_EQ(ReadHost(m_disk / "out" / "page1.png"), "the earlier page 1");
    EXPECT_EQ(ReadHost(m_disk / "out" / "page2.png"), "the earlier page 2");
    EXPECT_EQ(ReadHost(m_disk / "book.pdf"), "the earlier book");
    // Both lists are exact, so a partly written file left under another name would show, as would
    // a page3.png that had no earlier self.
    EXPECT_EQ(Names(m_disk / "out"), (std::vector<std::string>{"page1.png", "page2.png"}));
    EXPECT_EQ(Names(m_disk), (std::vector<std::string>{"book.pdf", "filler", "out"}));
}

// ---- Every failing step of the write, through the file layer's fault hooks, in this process.

struct WriteFault {
    const char* name;
    // Chooses between one PDF file and a folder of PNG pictures.
    bool pdf;
    // Arms the hooks; pngBytes and pdfBytes: the sizes of page 1's PNG and of the PDF.
    std::function<void(std::size_t pngBytes, std::size_t pdfBytes)> arm;
    // Looked for as a part of the line, so "out" is also met by a line that names a path inside
    // that folder.
    const char* failing;  // the file the line names, under the test's base folder
    const char* reason;
    // The files renamed over their earlier selves before the failing step.
    std::vector<std::string> replaced;
};

// GoogleTest finds this overload by the type of its argument and prints the case's name where it
// would otherwise dump the struct's bytes.
void PrintTo(const WriteFault& c, std::ostream* os) {
    *os << c.name;
}

// Calls the export as a function instead of starting the program, because the faults are armed in
// this process and a child would not have them.
class ExportWriteFaultTest : public ExportTest, public testing::WithParamInterface<WriteFault> {
  protected:
    // One export run in this process, its exit status and lines.
    std::pair<int, std::vector<std::string>> RunHere(const fs::path& output) {
        ExportOptions options;
        options.output = output;
        // The extension alone decides the kind of export here: "book.pdf" gives a PDF, while a
        // path without that extension is taken as the folder for pictures.
        options.pdf = output.extension() == ".pdf";
        char* text = nullptr;
        std::size_t size = 0;
        std::FILE* messages = ::open_memstream(&text, &size);
        const int status = RunExport(options, messages);
        // The text and size of a memory stream are settled by closing it, so this comes before
        // either is read.
        std::fclose(messages);
        std::istringstream stream(std::string(text, size));
        // The buffer belongs to the caller once the stream is closed. Its text has already been
        // copied into the string stream.
        std::free(text);
        std::vector<std::string> lines;
        for (std::string line; std::getline(stream, line);) lines.push_back(line);
        return {status, lines};
    }
};

TEST_P(ExportWriteFaultTest, FailsWithOneLineNamingTheFileAndLeavesEveryOtherFileAsItWas) {
    const WriteFault& c = GetParam();
    WriteBook();
    // The sizes of a clean run, to put a full disk inside the second file.
    ASSERT_EQ(RunHere(m_base / "clean").first, 0);
    // Both clean runs write under names of their own, away from the folder whose content is
    // checked later.
    ASSERT_EQ(RunHere(m_base / "clean.pdf").first, 0);
    const std::size_t pngBytes = fs::file_size(m_base / "clean" / "page1.png");
    const std::size_t pdfBytes = fs::file_size(m_base / "clean.pdf");

    const fs::path folder = c.pdf ? m_base / "pdf" : m_out;
    std::vector<std::string> earlier;
    if (c.pdf) {
        earlier = {"book.pdf"};
    } else {
        earlier = {"page1.png", "page2.png", "page3.png"};
    }
    // Recognisable text instead of a picture, so that a file left alone can be told from one that
    // was replaced.
    for (const std::string& name : earlier) WriteHostFile(folder / name, "earlier " + name);

    // Armed only now, after the clean runs, which would otherwise meet the fault themselves.
    c.arm(pngBytes, pdfBytes);
    const auto [status, lines] = RunHere(c.pdf ? folder / "book.pdf" : folder);
    // Disarmed before the checks, which go through the program's own settings code again.
    FileFaults::Reset();

    EXPECT_EQ(status, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(Contains(lines[0], (m_base / c.failing).string())) << lines[0];
    EXPECT_TRUE(Contains(lines[0], c.reason)) << lines[0];
    // The names were listed in sorted order above, as Names returns them, so the comparison also
    // catches a temporary file left beside them.
    EXPECT_EQ(Names(folder), earlier);
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        const std::string& name = earlier[i];
        // Only the case where the second rename fails lists a replaced file; in the others each
        // earlier text must still be there.
        const bool replaced =
            std::find(c.replaced.begin(), c.replaced.end(), name) != c.replaced.end();
        if (!replaced) {
            EXPECT_EQ(ReadHost(folder / name), "earlier " + name);
        } else {
            // Replaced whole: the new picture, never a part of it.
            ExpectPicture(QImage(QString::fromStdString((folder / name).string())), kBookInk[i], 1,
                          CPaper::NoteColor(CAppSettings().ReadNote()));
        }
    }
}

// The write limit counts across files: if page 1's PNG had 200 bytes, the limit would be 208 and
// page 2 would fail after 8 bytes. That case still expects the earlier page1.png, so the renames
// may start only when the pages are all written. When the second rename fails, page 1 has already
// been replaced and stays new.
INSTANTIATE_TEST_SUITE_P(
    Faults, ExportWriteFaultTest,
    testing::Values(
        WriteFault{"PngFullAtTheFirstByte",
                   false,
                   [](std::size_t, std::size_t) { FileFaults::FailWritesAfter(0); },
                   "out/page1.png",
                   "No space left on device",
                   {}},
        WriteFault{"PngFullInsideTheSecondFile",
                   false,
                   [](std::size_t png, std::size_t) { FileFaults::FailWritesAfter(png + 8); },
                   "out/page2.png",
                   "No space left on device",
                   {}},
        WriteFault{"PngFlushFails",
                   false,
                   [](std::size_t, std::size_t) { FileFaults::FailFlush(); },
                   "out",
                   "Input/output error",
                   {}},
        WriteFault{"PngSecondRenameFails",
                   false,
                   [](std::size_t, std::size_t) { FileFaults::FailRename(2); },
                   "out/page2.png",
                   "Permission denied",
                   {"page1.png"}},
        WriteFault{"PdfFullAtTheFirstByte",
                   true,
                   [](std::size_t, std::size_t) { FileFaults::FailWritesAfter(0); },
                   "pdf/book.pdf",
                   "No space left on device",
                   {}},
        WriteFault{"PdfFullHalfWay",
                   true,
                   [](std::size_t, std::size_t pdf) { FileFaults::FailWritesAfter(pdf / 2); },
                   "pdf/book.pdf",
                   "No space left on device",
                   {}},
        WriteFault{"PdfFlushFails",
                   true,
                   [](std::size_t, std::size_t) { FileFaults::FailFlush(); },
                   "pdf/book.pdf",
                   "Input/output error",
                   {}},
        WriteFault{"PdfRenameFails",
                   true,
                   [](std::size_t, std::size_t) { FileFaults::FailRename(1); },
                   "pdf/book.pdf",
                   "Permission denied",
                   {}}),
    [](const testing::TestParamInfo<WriteFault>& info) { return std::string(info.param.name); });

// ---- Outputs resolved to the file they really are before anything is written.

struct RefusedOutput {
    const char* name;
    // Makes what the output argument meets; returns that argument. save: the save folder.
    std::function<fs::path(const fs::path& base, const fs::path& save)> make;
    // Written relative to the base folder, and used to compare the kind of file before and after
    // the run.
    const char* special;  // a FIFO or device node that must stay one, under base; or null
};

void PrintTo(const RefusedOutput& c, std::ostream* os) {
    *os << c.name;
}

class ExportRefusedOutputTest : public ExportTest,
                                public testing::WithParamInterface<RefusedOutput> {};

TEST_P(ExportRefusedOutputTest, IsOneLineAndNothingIsWritten) {
    const RefusedOutput& c = GetParam();
    WriteBook();
    // Called after the book is written, since several cases link to its page files.
    const fs::path output = c.make(m_base, SaveFolder());
    // The snapshots are taken after the links and FIFOs are made, so that these count as part of
    // the state that must not change.
    const auto before = FolderContent();
    const auto outside = Beside(m_base);
    // is_directory follows links, so an output folder that is a link to a missing folder counts as
    // absent and gives an empty list.
    const auto out = fs::is_directory(m_out) ? Names(m_out) : std::vector<std::string>{};
    const mode_t kind = c.special ? Kind(m_base / c.special) : 0;

    const ToolRun run = Export({output.string()});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.lines.size(), 1u);
    // The line must give the argument as the user typed it, not the place it resolves to.
    EXPECT_TRUE(Contains(run.lines[0], output.string())) << run.lines[0];
    EXPECT_EQ(FolderContent(), before);
    EXPECT_EQ(Beside(m_base), outside);
    if (fs::is_directory(m_out)) {
        EXPECT_EQ(Names(m_out), out);
    }
    if (c.special) {
        // A file renamed over the FIFO or device would turn it into a plain file, which this
        // catches even though its name stays the same.
        EXPECT_EQ(Kind(m_base / c.special), kind);
    }
}

namespace {

// The target is stored as it is given and need not exist. A relative one is resolved from the
// folder that holds the link, not from the working directory.
fs::path Link(const fs::path& link, const fs::path& target) {
    fs::create_directories(link.parent_path());
    fs::create_symlink(target, link);
    return link;
}

fs::path Fifo(const fs::path& file) {
    fs::create_directories(file.parent_path());
    // A failure here is recorded without stopping the case, because a function that returns a
    // value cannot use the ASSERT macros.
    EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
    return file;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Outputs, ExportRefusedOutputTest,
    testing::Values(
        RefusedOutput{"LinkToAPageFile",
                      [](const fs::path& base, const fs::path& save) {
                          // Page files count from 0, so notefile2.dat holds the third page;
                          // writing through the link would overwrite it.
                          return Link(base / "page3.pdf", save / "notefile2.dat");
                      },
                      nullptr},
        RefusedOutput{"DanglingLinkIntoTheSaveFolder",
                      [](const fs::path& base, const fs::path& save) {
                          // A book of three pages ends at notefile2.dat, so this target does not
                          // exist, and writing through the link would add a page file to the book.
                          return Link(base / "page4.pdf", save / "notefile3.dat");
                      },
                      nullptr},
        RefusedOutput{"ChainOfLinksEndingInTheSaveFolder",
                      [](const fs::path& base, const fs::path& save) {
                          // Two steps lead to the save folder, and the second goes out of it and
                          // back in through "..", so comparing the text of the paths would not be
                          // enough.
                          Link(base / "b.pdf", save / ".." / "Skrivo Doc" / "new.pdf");
                          return Link(base / "a.pdf", "b.pdf");
                      },
                      nullptr},
        RefusedOutput{"RelativeLinkOutOfALinkedFolder",
                      [](const fs::path& base, const fs::path&) {
                          // The folder docs is itself a link, so x.pdf is really made in "My
                          // documents", and its relative target is resolved from there into the
                          // save folder.
                          Link(base / "docs", "root/My documents");
                          return Link(base / "docs" / "x.pdf", "Skrivo Doc/x.pdf");
                      },
                      nullptr},
        RefusedOutput{"FolderLinkIntoTheSaveFolder",
                      [](const fs::path& base, const fs::path& save) {
                          // Here the output folder itself is the link, to a folder that does not
                          // exist yet; making it would already change the save folder.
                          return Link(base / "out", save / "pictures");
                      },
                      nullptr},
        RefusedOutput{"PageLinkInTheOutputFolderToAPageFile",
                      [](const fs::path& base, const fs::path& save) {
                          // Only page 2 leads into the save folder. The folder's list of names
                          // must stay as it was, so page 1 may not be written before the refusal.
                          Link(base / "out" / "page2.png", save / "notefile1.dat");
                          return base / "out";
                      },
                      nullptr},
        RefusedOutput{"DanglingPageLinkIntoTheSaveFolder",
                      [](const fs::path& base, const fs::path& save) {
                          // The last page is the one that leads astray, so the targets have to be
                          // checked for the whole run before page 1 is written.
                          Link(base / "out" / "page3.png", save / "page3.png");
                          return base / "out";
                      },
                      nullptr},
        RefusedOutput{"LoopOfLinks",
                      [](const fs::path& base, const fs::path&) {
                          // Each link names the other, so following them without a limit would not
                          // end.
                          Link(base / "b.pdf", "a.pdf");
                          return Link(base / "a.pdf", "b.pdf");
                      },
                      nullptr},
        RefusedOutput{"Fifo",
                      [](const fs::path& base, const fs::path&) { return Fifo(base / "book.pdf"); },
                      "book.pdf"},
        RefusedOutput{"FifoForAPage",
                      [](const fs::path& base, const fs::path&) {
                          // Opening a FIFO for writing waits for a reader, and there is none here;
                          // a run that did so would reach Export's time limit.
                          Fifo(base / "out" / "page1.png");
                          return base / "out";
                      },
                      "out/page1.png"},
        // A device node of the test's own (the one /dev/full is); a FIFO where it cannot be made.
        RefusedOutput{"LinkToADevice",
                      [](const fs::path& base, const fs::path&) {
                          // Making a device node needs privileges. The kind is read after this
                          // step, so the check holds for the node and for the FIFO alike.
                          if (::mknod((base / "full").c_str(), S_IFCHR | 0600, makedev(1, 7)) != 0)
                              Fifo(base / "full");
                          return Link(base / "full.pdf", "full");
                      },
                      "full"}),
    [](const testing::TestParamInfo<RefusedOutput>& info) { return std::string(info.param.name); });

TEST_F(ExportTest, LinksOutsideTheSaveFolderAreFollowedAndTheNewFileWrittenWhereTheyLead) {
    WriteBook();
    fs::create_directories(m_base / "pictures");
    // Neither link's target exists yet, so the export has to create the file at the far end. This
    // link is absolute; the one below is relative to the output folder.
    fs::create_symlink(m_base / "pictures" / "book.pdf", m_base / "book.pdf");
    fs::create_directories(m_out);
    fs::create_symlink("../pictures/two.png", m_out / "page2.png");

    EXPECT_EQ(Export({(m_base / "book.pdf").string()}).status, 0);
    EXPECT_EQ(Export({"-p", "2", m_out.string()}).status, 0);
    // A new file renamed onto the link's own name would have replaced the link, so both must still
    // be links after the runs.
    EXPECT_EQ(Kind(m_base / "book.pdf"), S_IFLNK);
    EXPECT_EQ(Kind(m_out / "page2.png"), S_IFLNK);
    EXPECT_EQ(ReadHost(m_base / "pictures" / "book.pdf").substr(0, 5), "%PDF-");
    // The -p option counts pages from 1, so page 2 is entry 1 of the book's ink.
    ExpectPicture(QImage(QString::fromStdString((m_base / "pictures" / "two.png").string())),
                  kBookInk[1], 1, CPaper::NoteColor(CAppSettings().ReadNote()));
    // The exact list also shows that no temporary file stays in the folder the links lead to.
    EXPECT_EQ(Names(m_base / "pictures"), (std::vector<std::string>{"book.pdf", "two.png"}));
}

// ---- Special files where the save folder's files are expected: named, skipped, never a hang.

struct SpecialFile {
    const char* name;
    std::vector<std::string> fifos;    // made in place of these files of the save folder
    std::vector<std::string> removed;  // and these removed
    // In these cases 3 goes with a skipped page and 0 with a run that exported all three.
    int status;
    // Given without the program's name, which the test puts in front of each line.
    std::vector<std::string> lines;
    std::vector<std::string> files;  // what is exported
};

void PrintTo(const SpecialFile& c, std::ostream* os) {
    *os << c.name;
}

class ExportSpecialFileTest : public ExportTest, public testing::WithParamInterface<SpecialFile> {};

TEST_P(ExportSpecialFileTest, IsNamedAndSkippedWithoutWaiting) {
    const SpecialFile& c = GetParam();
    WriteBook();
    // Removing a name that does not exist is no error, so a case may list a file the book did not
    // leave behind.
    for (const std::string& name : c.removed) fs::remove(SaveFolder() / name);
    for (const std::string& name : c.fifos) {
        // mkfifo fails on a name that is taken, so the book's own file has to go first.
        fs::remove(SaveFolder() / name);
        ASSERT_EQ(::mkfifo((SaveFolder() / name).c_str(), 0600), 0);
    }
    const ToolRun run = Export({m_out.string()});
    EXPECT_EQ(run.status, c.status);
    std::vector<std::string> lines;
    for (const std::string& line : c.lines) lines.push_back("skrivo-export: " + line);
    // The whole list is compared, so an additional message or another order fails as well.
    EXPECT_EQ(run.lines, lines);
    EXPECT_EQ(Names(m_out), c.files);
    // The export only reads the save folder, so the FIFOs must still be there as FIFOs.
    for (const std::string& name : c.fifos) EXPECT_EQ(Kind(SaveFolder() / name), S_IFIFO);
}

// With the index unreadable the three pages are still found from their files. With a page file
// gone the intact index still counts three, which is why page 2 is reported missing.
INSTANTIATE_TEST_SUITE_P(
    SaveFolderFiles, ExportSpecialFileTest,
    testing::Values(
        SpecialFile{"PageFile",
                    {"notefile1.dat"},
                    {},
                    3,
                    {"page 2 damaged (not a plain file), skipped", "1 of 3 pages skipped"},
                    {"page1.png", "page3.png"}},
        SpecialFile{"IndexFile",
                    {"note.info"},
                    {},
                    0,
                    {"note.info damaged (not a plain file), the pages counted from their files"},
                    {"page1.png", "page2.png", "page3.png"}},
        // The note book takes no parked page from it: the page the index counts is missing.
        SpecialFile{"ParkedPage",
                    {"notetemp.dat"},
                    {"notefile1.dat"},
                    3,
                    {"page 2 missing, skipped", "1 of 3 pages skipped"},
                    {"page1.png", "page3.png"}}),
    [](const testing::TestParamInfo<SpecialFile>& info) { return std::string(info.param.name); });

// ---- Page headers: refused beyond the bound without reading a byte more, read up to it.

struct PageHeader {
    const char* name;
    int rows;
    int columns;
    // True when the header must be refused, which decides the branch of the test that applies.
    bool damaged;
};

void PrintTo(const PageHeader& c, std::ostream* os) {
    *os << c.name;
}

class ExportPageHeaderTest : public ExportTest, public testing::WithParamInterface<PageHeader> {};

TEST_P(ExportPageHeaderTest, BeyondTheBoundIsDamagedAndCostsNoMemory) {
    const PageHeader& c = GetParam();
    WriteBook();
    // A run on the untouched book gives the memory the program needs anyway, as the measure for
    // the run below.
    const ToolRun plain = Export({"-p", "1", (m_base / "plain").string()});
    ASSERT_EQ(plain.status, 0);
    // Replaces the second page only; pages 1 and 3 stay good and show that the export goes on past
    // a refused page.
    WriteSparsePage(SaveFolder() / "notefile1.dat", c.rows, c.columns);

    const ToolRun run = Export({m_out.string()});
    if (c.damaged) {
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.lines, (std::vector<std::string>{"skrivo-export: page 2 damaged, skipped",
                                                       "skrivo-export: 1 of 3 pages skipped"}));
        EXPECT_EQ(Names(m_out), (std::vector<std::string>{"page1.png", "page3.png"}));
        // A refused header costs nothing beyond a run of three small pages.
        if (kPeakMemoryIsMeasurable) {
            // The 4096 kB leave room for variation between runs. The pixels claimed by the largest
            // header would take about 1,980,000 kB, far beyond that.
            EXPECT_LE(run.peakKilobytes, plain.peakKilobytes + 4096);
        }
    } else {
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.lines.empty());
        const QImage picture(QString::fromStdString((m_out / "page2.png").string()));
        // QSize takes the width first: 2 rows of 8192 columns make a picture of 8192 x 2, whatever
        // the size of the book's other pages.
        EXPECT_EQ(picture.size(), QSize(c.columns, c.rows));
        // The far corner is black because the pixels on disk are zeros; with the paper colour
        // there, the stored pixels would not have been used.
        EXPECT_EQ(picture.pixel(c.columns - 1, c.rows - 1), qRgb(0, 0, 0));
    }
}

// The two sides are tried one at a time, 8192 accepted and 8193 refused, with the other side kept
// at 1 or 2 so that the total size cannot be the cause.
INSTANTIATE_TEST_SUITE_P(Headers, ExportPageHeaderTest,
                         testing::Values(PageHeader{"HugeSparse", 26000, 26000, true},
                                         PageHeader{"TallerThanTheBound", 8193, 1, true},
                                         PageHeader{"WiderThanTheBound", 1, 8193, true},
                                         PageHeader{"AsWideAsTheBound", 2, 8192, false},
                                         PageHeader{"AsTallAsTheBound", 8192, 2, false}),
                         [](const testing::TestParamInfo<PageHeader>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ExportTest, ALargePageTakesLittleMemoryBeyondThePictureItBecomes) {
    constexpr int kRows = 3000;
    constexpr int kColumns = 4000;
    WriteBook();
    const ToolRun plain = Export({"-p", "1", (m_base / "plain").string()});
    ASSERT_EQ(plain.status, 0);
    WriteSparsePage(SaveFolder() / "notefile1.dat", kRows, kColumns);

    // Only the large page is exported, so the other pages add nothing to the peak.
    const ToolRun run = Export({"-p", "2", m_out.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(QImage(QString::fromStdString((m_out / "page2.png").string())).size(),
              QSize(kColumns, kRows));
    // The picture is 4 bytes a pixel, 46,875 kB; the stored pixels (35,156 kB more) are never
    // all held at once.
    const long picture = long(kRows) * kColumns * 4 / 1024;
    if (kPeakMemoryIsMeasurable) {
        // The limit is 46,875 + 11,718 = 58,593 kB above the small run. Holding the stored pixels
        // beside the picture would take 82,031 kB and fail.
        EXPECT_LE(run.peakKilobytes - plain.peakKilobytes, picture + picture / 4)
            << "peak " << run.peakKilobytes << " kB, a small run's " << plain.peakKilobytes;
    }
}
