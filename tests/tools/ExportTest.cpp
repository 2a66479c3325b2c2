// skrivo-export run as a program on a note book the note book wrote: exact pixels at each scale
// over paper and transparency, ranges, skipped pages, the errors that stop it, the PDF, the
// progress of a long run, and that the save folder and the settings are never written.
#include <QImage>

#include <cstdio>
#include <fstream>

#include "canvas/CPaper.h"
#include "settings/CAppSettings.h"
#include "tests/tools/ExportFixture.h"

namespace fs = std::filesystem;

namespace {

// Returns the file names in sorted order, because directory_iterator gives them in no set order. A
// folder that does not exist yields the same empty list as an empty one, so a test that cares
// about the difference also asks fs::exists. Sorting by name is page order here since the page
// numbers are zero-padded.
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    // The iterator below throws on a path that is not a directory, so this check comes first.
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The output of a command, or nothing when it could not run.
std::string CommandOutput(const std::string& command) {
    // Stays empty when the shell cannot find the tool, so a test that searches it for text fails
    // instead of passing unnoticed.
    std::string out;
    // The command goes through the shell, which is why callers put single quotes round their
    // paths. Only standard output is captured.
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        // fread returns 0 at the end of the output, which ends the loop. The buffer has no
        // terminating zero, so exactly n bytes are appended.
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        ::pclose(pipe);
    }
    return out;
}

}  // namespace

// One run and what it must give. The options are passed to the program as they are, while scale,
// transparent and note state the expected result separately, so a change to one side needs the
// matching change to the other. With transparent set, note is not used.
struct PictureCase {
    const char* name;
    std::vector<std::string> options;
    int scale;
    bool transparent;
    int note;  // the paper's note colour
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportPictureTest : public ExportTest, public testing::WithParamInterface<PictureCase> {};

TEST_P(ExportPictureTest, EveryPageIsItsInkExactlyOverPaperOrTransparency) {
    const PictureCase& c = GetParam();
    WriteBook();
    // The stored note is 2, so a case that passes no --note expects 2, while the case with "--note
    // 4" expects 4 and shows that the option outranks the setting.
    CAppSettings().WriteNote(2);  // blue paper unless the command line says otherwise
    // Taken after the book is written, so that the comparison at the end sees only what the export
    // did.
    const auto before = FolderContent();

    std::vector<std::string> args = c.options;
    args.push_back(m_out.string());
    const ToolRun run = Export(args);

    EXPECT_EQ(run.status, 0);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(run.lines.empty()) << run.lines.front();
    // ASSERT rather than EXPECT, because the loop below indexes this list and must not run with
    // fewer files than pages.
    ASSERT_EQ(Files(m_out), (std::vector<std::string>{"page1.png", "page2.png", "page3.png"}));
    for (std::size_t i = 0; i < kBookInk.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const QImage picture(QString::fromStdString((m_out / Files(m_out)[i]).string()));
        EXPECT_EQ(picture.hasAlphaChannel(), c.transparent);
        // An empty optional asks for transparency where there is no ink; otherwise the paper
        // colour of the case is expected there.
        ExpectPicture(picture, kBookInk[i], c.scale,
                      c.transparent ? std::nullopt : std::optional(CPaper::NoteColor(c.note)));
    }
    EXPECT_EQ(FolderContent(), before);
}

// The cases also mix the ways to spell an option: "--scale=3", "-s 16" and "--scale 2". Sixteen is
// the largest scale accepted, as 17 is refused in the last test. The lambda makes each name part
// of the test's name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ExportPictureTest,
    testing::Values(PictureCase{"Plain", {}, 1, false, 2},
                    PictureCase{"ScaledThree", {"--scale=3"}, 3, false, 2},
                    PictureCase{
                        "ScaledSixteenOtherNote", {"-s", "16", "--note", "4"}, 16, false, 4},
                    PictureCase{"Transparent", {"--transparent"}, 1, true, 0},
                    PictureCase{"TransparentScaled", {"-t", "--scale", "2"}, 2, true, 0}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

struct RangeCase {
    const char* name;
    const char* range;
    std::vector<std::string> files;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ExportRangeTest : public ExportTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(ExportRangeTest, WritesOnlyThePagesOfTheRange) {
    WriteBook();
    // The range is an argument of its own, so "-2" must be taken as the value of --pages although
    // it looks like an option.
    const ToolRun run = Export({"--pages", GetParam().range, m_out.string()});
    EXPECT_EQ(run.status, 0);
    // The book has three pages, so the numbers in the names have a single digit and keep their
    // place in the whole book: range "2" gives page2.png, not page1.png.
    EXPECT_EQ(Files(m_out), GetParam().files);
    // The right page under each name: page 2 is the one with white ink at (6, 2).
    if (fs::exists(m_out / "page2.png")) {
        const QImage picture(QString::fromStdString((m_out / "page2.png").string()));
        EXPECT_EQ(picture.pixel(6, 2), qRgb(255, 255, 255));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, ExportRangeTest,
    testing::Values(RangeCase{"One", "2", {"page2.png"}},
                    RangeCase{"Closed", "2-3", {"page2.png", "page3.png"}},
                    RangeCase{"ToTheEnd", "2-", {"page2.png", "page3.png"}},
                    RangeCase{"FromTheStart", "-2", {"page1.png", "page2.png"}},
                    RangeCase{"Whole", "1-3", {"page1.png", "page2.png", "page3.png"}}),
    [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// File numbers count from 0 and page numbers from 1, so leaving out notefile4.dat makes page 5 the
// missing one.
TEST_F(ExportTest, NamesArePaddedToTheLastPageNumberAndAPageWithoutAFileIsSkipped) {
    WriteBook();
    // Twelve pages, of which the index counts one that was never saved (page 5).
    for (int i = 3; i < 12; ++i)
        if (i != 4)
            fs::copy_file(SaveFolder() / "notefile2.dat",
                          SaveFolder() / ("notefile" + std::to_string(i) + ".dat"));
    // The index holds the page count as four little-endian bytes, here 12. The explicit length
    // keeps the three zero bytes, which a plain C string would lose.
    std::ofstream(SaveFolder() / "note.info", std::ios::binary) << std::string("\x0C\0\0\0", 4);
    // Pages 4 to 12 are nine pages; one is missing, which leaves eight files and the message "1 of
    // 9". The padding follows the last page of the book, hence page04.png.
    const ToolRun run = Export({"--pages=4-", m_out.string()});
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(Files(m_out),
              (std::vector<std::string>{"page04.png", "page06.png", "page07.png", "page08.png",
                                        "page09.png", "page10.png", "page11.png", "page12.png"}));
    EXPECT_EQ(run.lines, (std::vector<std::string>{"skrivo-export: page 5 missing, skipped",
                                                   "skrivo-export: 1 of 9 pages skipped"}));
}

TEST_F(ExportTest, PagesAreThoseOfTheBookAsSkrivoFindsThem) {
    WriteBook();
    // Files past a gap the index does not vouch for belong to no page.
    fs::copy_file(SaveFolder() / "notefile0.dat", SaveFolder() / "notefile7.dat");
    // A move cut short by a crash: page 2 parked, its place empty. Skrivo puts it back at its
    // next start; the export reads it from where it is and moves nothing.
    fs::rename(SaveFolder() / "notefile1.dat", SaveFolder() / "notetemp.dat");
    // Taken with page 2 already parked, so an export that put it back would show up as a
    // difference.
    const auto before = FolderContent();
    const ToolRun run = Export({m_out.string()});
    // Reading a page from its parked place is reported but is not a skip, so the status stays 0.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Files(m_out), (std::vector<std::string>{"page1.png", "page2.png", "page3.png"}));
    ExpectPicture(QImage(QString::fromStdString((m_out / "page2.png").string())), kBookInk[1], 1,
                  CPaper::NoteColor(CAppSettings().ReadNote()));
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.lines[0].find("page 2 is read from notetemp.dat"), std::string::npos);
    EXPECT_EQ(FolderContent(), before);

    // A change of save folder cut short leaves pages behind in the old one: said, not fixed.
    std::ofstream(SaveFolder() / "notemove.dat", std::ios::binary) << std::string("\\\0x\0", 4);
    // A fresh output folder, and a notemove.dat that holds two UTF-16 characters, a backslash and
    // an x. The export still succeeds, and the word about that file must come first.
    const ToolRun moving = Export({"--pages=1", (m_base / "moving").string()});
    EXPECT_EQ(moving.status, 0);
    ASSERT_EQ(moving.lines.size(), 2u);
    EXPECT_NE(moving.lines[0].find("notemove.dat"), std::string::npos);
}

TEST_F(ExportTest, ARangeBeyondTheBookIsOneLineAndNothingWritten) {
    WriteBook();
    // "2-4" overlaps the book but is refused whole, not cut down to 2-3. The status is 1, as the
    // range is well formed; a malformed one such as "3-2" gives 2.
    for (const char* range : {"4", "2-4", "9-"}) {
        const ToolRun run = Export({"--pages", range, m_out.string()});
        EXPECT_EQ(run.status, 1) << range;
        ASSERT_EQ(run.lines.size(), 1u) << range;
        EXPECT_NE(run.lines[0].find("the note book has 3 pages"), std::string::npos);
        EXPECT_FALSE(fs::exists(m_out));
    }
}

TEST_F(ExportTest, DamagedAndRefusedPagesAreNamedAndSkippedAndLeftAsTheyWere) {
    WriteBook();
    // Page 1 cut short inside its pixels; page 3 written by a newer version.
    const std::string whole = ReadHost(SaveFolder() / "notefile0.dat");
    // The first 100 bytes keep the 14-byte header whole, so the damage shows only when the pixels
    // run out.
    std::ofstream(SaveFolder() / "notefile0.dat", std::ios::binary) << whole.substr(0, 100);
    std::string newer = ReadHost(SaveFolder() / "notefile2.dat");
    // Turns the version at the start of the file from "b1.00" into "b2.00".
    newer[1] = '2';
    std::ofstream(SaveFolder() / "notefile2.dat", std::ios::binary) << newer;
    const auto before = FolderContent();

    // The folder and the PDF must give the same status and the same messages, one run after the
    // other on the same damaged book.
    for (const std::string& output : {m_out.string(), (m_base / "book.pdf").string()}) {
        const ToolRun run = Export({output});
        // Status 3 means that something was exported but pages were skipped; when no page can be
        // read at all it is 1.
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.lines, (std::vector<std::string>{
                                 "skrivo-export: page 1 damaged, skipped",
                                 "skrivo-export: page 3 made by a newer version of Skrivo, skipped",
                                 "skrivo-export: 2 of 3 pages skipped"}));
    }
    EXPECT_EQ(Files(m_out), (std::vector<std::string>{"page2.png"}));
    ExpectPicture(QImage(QString::fromStdString((m_out / "page2.png").string())), kBookInk[1], 1,
                  CPaper::NoteColor(CAppSettings().ReadNote()));
    // Only page 2 is left. The newline in the text searched for keeps a count such as 10 from
    // matching.
    EXPECT_NE(CommandOutput("pdfinfo '" + (m_base / "book.pdf").string() + "'")
                  .find("Pages:           1\n"),
              std::string::npos);
    EXPECT_EQ(FolderContent(), before);
}

TEST_F(ExportTest, WhenNoPageCanBeReadNothingIsWritten) {
    WriteBook();
    for (int i = 0; i < 3; ++i)
        std::ofstream(SaveFolder() / ("notefile" + std::to_string(i) + ".dat")) << "b1.00";
    for (const fs::path& output : {m_out, m_base / "book.pdf"}) {
        const ToolRun run = Export({output.string()});
        EXPECT_EQ(run.status, 1);
        // Only the last line is compared, since lines about the single pages may come before it.
        EXPECT_EQ(run.lines.back(), "skrivo-export: no page could be read, nothing written");
        EXPECT_TRUE(Files(m_out).empty());
        EXPECT_FALSE(fs::exists(m_base / "book.pdf"));
    }
}

TEST_F(ExportTest, AMissingOrEmptySaveFolderIsOneLineAndAFailure) {
    // Runs before anything has created the save folder; the empty folder is made further down for
    // the other message.
    const ToolRun missing = Export({m_out.string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.lines, (std::vector<std::string>{"skrivo-export: no save folder at " +
                                                       SaveFolder().string()}));

    const ToolRun given = Export({"--folder", (m_base / "nowhere").string(), m_out.string()});
    EXPECT_EQ(given.status, 1);
    EXPECT_EQ(given.lines.size(), 1u);

    fs::create_directories(SaveFolder());
    const ToolRun empty = Export({m_out.string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.lines,
              (std::vector<std::string>{"skrivo-export: no pages in " + SaveFolder().string()}));
    EXPECT_FALSE(fs::exists(m_out));
}

TEST_F(ExportTest, AnUnwritableOutputIsOneLineAndAFailure) {
    WriteBook();
    const fs::path file = m_base / "a-file";
    std::ofstream(file) << "not a folder";
    // A file where a folder would have to be: no permission bits to lean on, so it holds for
    // root too.
    for (const fs::path& output : {file / "pages", file / "book.pdf", file}) {
        const ToolRun run = Export({output.string()});
        EXPECT_EQ(run.status, 1) << output;
        ASSERT_EQ(run.lines.size(), 1u) << output;
        EXPECT_NE(run.lines[0].find(output.string()), std::string::npos) << run.lines[0];
    }
    EXPECT_EQ(ReadHost(file), "not a folder");
}

TEST_F(ExportTest, NeverWritesIntoTheSaveFolder) {
    WriteBook();
    const auto before = FolderContent();
    // Covers the folder itself, a new folder and a PDF inside it, and a path that leaves through
    // ".." and comes back in.
    for (const fs::path& output : {SaveFolder(), SaveFolder() / "export", SaveFolder() / "a.pdf",
                                   SaveFolder() / ".." / "Skrivo Doc" / "x"}) {
        const ToolRun run = Export({output.string()});
        EXPECT_EQ(run.status, 1) << output;
        EXPECT_EQ(run.lines.size(), 1u) << output;
    }
    EXPECT_EQ(FolderContent(), before);
}

TEST_F(ExportTest, ReadsTheFolderTheSettingsNameAndLeavesTheSettingsAsTheyWere) {
    // The book goes to the same path that the setting then names.
    WriteBook(u"\\Elsewhere");
    CAppSettings().WriteSavePath(u"\\Elsewhere");
    // Read after WriteSavePath, which changes the file itself.
    const std::string settings = ReadHost(m_registry);
    const ToolRun run = Export({m_out.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Files(m_out).size(), 3u);
    EXPECT_EQ(ReadHost(m_registry), settings);

    // With no settings file at all, the default folder, orange paper, and still no file made.
    fs::remove(m_registry);
    WriteBook();
    // Writes to a folder of its own, so that page3.png from the first run cannot stand in for this
    // one.
    const ToolRun defaults = Export({"-p", "3", (m_base / "defaults").string()});
    EXPECT_EQ(defaults.status, 0);
    ExpectPicture(QImage(QString::fromStdString((m_base / "defaults" / "page3.png").string())),
                  kBookInk[2], 1, CPaper::NoteColor(3));
    EXPECT_FALSE(fs::exists(m_registry));
}

TEST_F(ExportTest, AFolderGivenOnTheCommandLineIsReadWhereverItIs) {
    WriteBook();
    const fs::path moved = m_base / "moved";
    // The rename empties the usual place, so the pages can be found only through --folder.
    fs::rename(SaveFolder(), moved);
    const ToolRun run = Export({"--folder=" + moved.string(), "-p", "1", m_out.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Files(m_out), (std::vector<std::string>{"page1.png"}));
}

TEST_F(ExportTest, APdfHasOnePageOfEachPicturesSizeHoldingItsExactPixels) {
    WriteBook();
    // The capital extension must select a PDF too, not a folder of that name.
    const fs::path pdf = m_base / "Book.PDF";
    const ToolRun run = Export({"--scale=2", pdf.string()});
    EXPECT_EQ(run.status, 0);
    const std::string info = CommandOutput("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       24 x 20 pts"), std::string::npos) << info;

    // The pictures the PDF holds, taken out unchanged.
    const fs::path images = m_base / "images";
    fs::create_directories(images);
    // Run for the files it leaves; its output is dropped. CommandOutput waits for the command to
    // end, so they are complete when listed.
    CommandOutput("pdfimages -png '" + pdf.string() + "' '" + (images / "page").string() + "'");
    // pdfimages would write a transparency mask as a separate picture, so three files also means
    // one plain picture a page.
    ASSERT_EQ(Files(images).size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        ExpectPicture(QImage(QString::fromStdString((images / Files(images)[i]).string())),
                      kBookInk[i], 2, CPaper::NoteColor(CAppSettings().ReadNote()));
    }
}

TEST_F(ExportTest, ALongExportTellsItsProgressEveryTenth) {
    fs::create_directories(SaveFolder());
    // 250 one-pixel pages, made by hand: the layout is the page file's, header then BGR.
    const std::string one =
        std::string("b1.00\0", 6) + std::string("\1\0\0\0\1\0\0\0", 8) + "\x10\x20\x30";
    for (int i = 0; i < 250; ++i)
        std::ofstream(SaveFolder() / ("notefile" + std::to_string(i) + ".dat"), std::ios::binary)
            << one;
    const ToolRun run = Export({m_out.string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Files(m_out).size(), 250u);
    std::vector<std::string> expected;
    for (int tenth = 1; tenth <= 10; ++tenth)
        expected.push_back("skrivo-export: " + std::to_string(25 * tenth) + " of 250 pages");
    EXPECT_EQ(run.lines, expected);
    // The bytes 10 20 30 are blue, green and red, so they come back reversed in qRgb. With 250
    // pages the names have three digits.
    EXPECT_EQ(QImage(QString::fromStdString((m_out / "page007.png").string())).pixel(0, 0),
              qRgb(0x30, 0x20, 0x10));
}

TEST_F(ExportTest, HelpSaysEveryOptionDoubleDashEndsThemAndAWrongLineIsStatusTwo) {
    // After "--", a name that starts with "-" is OUTPUT.
    WriteBook();
    const ToolRun dashed = Export({"-p", "1", "--", (m_base / "-pages").string()});
    EXPECT_EQ(dashed.status, 0);
    EXPECT_TRUE(fs::exists(m_base / "-pages" / "page1.png"));

    const ToolRun help = Export({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word :
         {"--folder", "--pages", "--scale", "--transparent", "--note", "--help", "--version", "PNG",
          "PDF", "standard error", "Exit status", "never written"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;

    // Wrong command lines: no output or an empty one, two outputs, an unknown option, a missing or
    // unreadable value, and numbers just outside their limits, such as 0 and 17 for a scale of 1
    // to 16.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"--scale=0", "out"},
                                               {"--scale=17", "out"},
                                               {"--note=5", "out"},
                                               {"--pages=3-2", "out"},
                                               {"--pages=0", "out"},
                                               {"--pages", "x", "out"},
                                               {"--pages"},
                                               {"--colour", "out"},
                                               {"one", "two"},
                                               {"--", "-a", "-b"},
                                               {"out", "--"},
                                               {""}}) {
        const ToolRun run = Export(args);
        // The first case has no arguments, so args[0] must not be read for it.
        EXPECT_EQ(run.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(run.lines.size(), 1u);
    }
}
