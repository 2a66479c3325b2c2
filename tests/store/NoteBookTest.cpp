// The note book's operations on a real folder: start-up counting and recovery, new, go to, save,
// delete and move with their renumbered files, revert, change of folder, and the messages and
// protection of a page whose file cannot be shown.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "tests/store/StoreFixture.h"

namespace {

constexpr int kW = kTestWidth;
constexpr int kH = kTestHeight;

// The texts are compared whole with what the book shows, so their odd wording is part of the
// expected result and must match letter for letter.
const std::u16string kNotSupported = u"The note file is not support in Skrivo 1.03 software.";
const std::u16string kCropped =
    u"Your note is bigger than the screen! If you change anything on this note, the note will "
    u"permanance replacing with cropped one.";
const std::u16string kOpenFailure = u"Open note failure";

// Reads the page files straight from the disk, not through the book, so it sees what was really
// written. A missing file gives -1 and the reading goes on past it: files 0 and 2 alone give {0,
// -1, 2} for a count of 3.
std::vector<int> FileMarkers(int count, const std::u16string& folder = kFolder) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(FileMarker(PagePath(i, folder)));
    return out;
}

class NoteBookTest : public StoreTest {};

// A book with nothing stored still has one page, the blank page 0. The inner scope ends the book
// before the folder is looked at, so the empty snapshot also covers whatever the book does when it
// closes: a blank page nobody touched leaves neither a page file nor an index.
TEST_F(NoteBookTest, FirstStartHasNothingStoredAndWritesNothingUnchanged) {
    {
        OpenBook page(kW, kH);
        EXPECT_FALSE(page.stored);
        EXPECT_EQ(page.book->GetCount(), 1);
        EXPECT_EQ(page.book->GetCurrent(), 0);
    }
    EXPECT_TRUE(Snapshot().empty());
    EXPECT_TRUE(boxes.empty());
}

// One folder as a start may find it, and what the start must make of it. An index of nullopt means
// that no index file is written at all, which differs from one that is too short to hold a count.
// The list in "after" needs exactly "count" entries, since that many files are read back for the
// comparison.
struct StartCase {
    const char* name;
    std::optional<Bytes> index;
    std::vector<int> files;   // page files present, each marked with its own number
    std::optional<int> temp;  // the marker of a leftover "\notetemp.dat"
    int count;
    std::vector<int> after;  // the marker of every page file after the start, -1 for none
};

// The index is a hint that the files can overrule. One missing page below its count is kept as a
// gap (files 0 and 2 with an index of 3 count as 3), but two missing in a row end the book there.
// A parked page goes into the gap if there is one, as page 1 in "move cut short", and otherwise
// after the last page, as page 2 in "delete cut short after the count".
TEST_F(NoteBookTest, StartCountsThePagesPresentAndPutsBackAParkedPage) {
    const StartCase cases[] = {
        {"index agrees", LongBytes(3), {0, 1, 2}, {}, 3, {0, 1, 2}},
        {"count of zero", LongBytes(0), {0, 1, 2}, {}, 3, {0, 1, 2}},
        {"negative count", LongBytes(-1), {0, 1, 2}, {}, 3, {0, 1, 2}},
        {"count past the files", LongBytes(100), {0, 1, 2}, {}, 3, {0, 1, 2}},
        {"page saved, index not yet", LongBytes(2), {0, 1, 2}, {}, 3, {0, 1, 2}},
        {"short index", Bytes{2, 0}, {0, 1}, {}, 2, {0, 1}},
        {"a page never saved", LongBytes(3), {0, 2}, {}, 3, {0, -1, 2}},
        {"index without files", LongBytes(3), {}, {}, 1, {-1}},
        {"files without index", std::nullopt, {0, 1}, {}, 2, {0, 1}},
        {"move cut short", LongBytes(3), {0, 2}, 1, 3, {0, 1, 2}},
        {"delete cut short after the count", LongBytes(2), {0, 1}, 7, 3, {0, 1, 7}},
        // A file past a gap the index does not vouch for is no page: it makes no phantom
        // pages in between, and it is left as it is.
        {"a stray far past the last page", LongBytes(2), {0, 1, 9}, {}, 2, {0, 1}},
        {"a stray past one missing page", LongBytes(2), {0, 1, 3}, {}, 2, {0, 1}},
        {"a stray past the files", std::nullopt, {0, 2}, {}, 1, {0}},
        {"two missing pages in a row", LongBytes(5), {0, 3, 4}, {}, 1, {0}},
        {"a parked page and a stray", LongBytes(2), {0, 1, 9}, 5, 3, {0, 1, 5}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one test, so each must begin without the files and message boxes of the
        // one before.
        ASSERT_NO_FATAL_FAILURE(FreshDevice());
        // Each file carries its own number as its marker, so a page that ends up under another
        // number shows at once.
        for (int i : c.files) WriteDeviceFile(PagePath(i), MarkedPage(i, kW, kH));
        if (c.index) WriteDeviceFile(IndexPath(), *c.index);
        if (c.temp) WriteDeviceFile(TempPath(), MarkedPage(*c.temp, kW, kH));

        OpenBook page(kW, kH);
        // True in every case, also for an index with no page file beside it.
        EXPECT_TRUE(page.stored);
        EXPECT_EQ(page.book->GetCount(), c.count);
        EXPECT_EQ(FileMarkers(c.count), c.after);
        // Files numbered below the count were compared above; the rest are strays and must still
        // be there with their own marker. With files 0, 1 and 9 and a count of 3, only file 9 is
        // looked at here.
        for (const int i : c.files) {
            if (i < c.count) continue;
            EXPECT_EQ(FileMarker(PagePath(i)), i) << "stray " << i;
        }
        EXPECT_EQ(FileMarker(TempPath()), -1);
        EXPECT_TRUE(boxes.empty());
    }
}

// Near misses of a page file's name: a leading zero, something after the extension, a capital
// letter, a minus sign, no number, and a number too large for an int. If "notefile01.dat" were
// read as page 1, it would follow page 0 directly and the count would be 2.
TEST_F(NoteBookTest, OnlyTheWritersOwnNamesArePages) {
    WriteDeviceFile(PagePath(0), MarkedPage(0, kW, kH));
    WriteDeviceFile(IndexPath(), LongBytes(1));
    for (const char16_t* name :
         {u"\\notefile01.dat", u"\\notefile1.dat.new", u"\\Notefile2.dat", u"\\notefile-3.dat",
          u"\\notefile.dat", u"\\notefile4.datx", u"\\notefile99999999999.dat"}) {
        WriteDeviceFile(kFolder + name, MarkedPage(5, kW, kH));
    }
    OpenBook page(kW, kH);
    EXPECT_EQ(page.book->GetCount(), 1);
}

// A new page goes to the end of the book, here index 3, even when page 1 was showing. The count in
// memory rises to 4 at once while the index on disk stays at 3 until the new page has a file, so a
// stop in between leaves no index that counts a page without ink.
TEST_F(NoteBookTest, NewPageSavesThePageLeftAndIsCountedOnceSaved) {
    auto page = Open(3, 1);
    FillInk(page->canvas, Marker(8));
    page->canvas = page->book->NewPage();
    EXPECT_EQ(FileMarker(PagePath(1)), 8);
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(3));
    EXPECT_EQ(page->book->GetCurrent(), 3);
    EXPECT_EQ(page->book->GetCount(), 4);
    EXPECT_TRUE(page->canvas->IsNew());
    // The new page counts as changed before any ink is on it.
    EXPECT_TRUE(page->canvas->IsModified());
    EXPECT_EQ(UniformColor(page->Ink()), kKeyColor);
    EXPECT_EQ(FileMarker(PagePath(3)), -1);

    FillInk(page->canvas, Marker(9));
    // Leaving the new page is what saves it: its file appears, and the index then follows with 4.
    EXPECT_EQ(page->PageAt(0), Marker(0));
    EXPECT_EQ(FileMarker(PagePath(3)), 9);
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(4));
}

// The pages run 0, 1, new 2, then the file 3 that was already there, then new 4. Taking in file 3
// is why the count jumps from 3 to 5 with one call of NewPage, and why its marker must still be 3
// at the end.
TEST_F(NoteBookTest, AStrayFileIsNeverWrittenOverAndBecomesAPageOnceTheBookReachesIt) {
    StorePages({0, 1}, kW, kH);
    const Bytes stray = MarkedPage(9, kW, kH);
    // As a page this file would mean a count of INT_MAX, the largest an int can hold. The book
    // must neither count it nor touch its bytes.
    WriteDeviceFile(PagePath(INT_MAX - 1), stray);
    WriteDeviceFile(PagePath(3), MarkedPage(3, kW, kH));
    {
        OpenBook page(kW, kH);
        EXPECT_EQ(page.book->GetCount(), 2);
        page.canvas = page.book->LastPage();
        page.canvas = page.book->NewPage();
        EXPECT_EQ(page.book->GetCurrent(), 2);
        FillInk(page.canvas, Marker(7));
        // Page 3 is on the disk already: the next new page goes after it.
        page.canvas = page.book->NewPage();
        EXPECT_EQ(page.book->GetCurrent(), 4);
        EXPECT_EQ(page.book->GetCount(), 5);
        FillInk(page.canvas, Marker(8));
        EXPECT_EQ(page.PageAt(3), Marker(3));
    }
    // The markers 7 and 8 are the two new pages, on either side of the file that was there first.
    EXPECT_EQ(FileMarkers(5), (std::vector<int>{0, 1, 7, 3, 8}));
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(5));
    EXPECT_EQ(*ReadDeviceFile(PagePath(INT_MAX - 1)), stray);
    // A second start must reach the same count from the disk alone.
    OpenBook again(kW, kH);
    EXPECT_EQ(again.book->GetCount(), 5);
    EXPECT_TRUE(boxes.empty());
}

// The fourth argument of OpenBook sets the largest count to 3, so that the limit can be reached
// with three small pages.
TEST_F(NoteBookTest, ANewPagePastTheLargestCountIsRefusedAndTheLastPageKept) {
    StorePages({0, 1, 2}, kW, kH);
    OpenBook page(kW, kH, kFolder, 3);
    page.canvas = page.book->LastPage();
    FillInk(page.canvas, Marker(7));
    CInkCanvas* const before = page.canvas;
    // The refusal returns the canvas already showing and not null, so a caller that assigns the
    // result keeps a valid page. The page showing has been saved by then, as marker 7 in file 2
    // and the cleared change flag prove.
    EXPECT_EQ(page.book->NewPage(), before);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{
                           u"This note book holds as many notes as it can: no new note can be "
                           u"added."}));
    EXPECT_EQ(page.book->GetCount(), 3);
    EXPECT_EQ(page.book->GetCurrent(), 2);
    EXPECT_FALSE(page.canvas->IsModified());
    EXPECT_EQ(FileMarkers(3), (std::vector<int>{0, 1, 7}));
    EXPECT_EQ(FileMarker(PagePath(3)), -1);
    // A page outside the book is never dropped in silence.
    EXPECT_THROW(page.book->WritePage(3), CFileException);
    // With pages 0 to 2, the numbers 3 and -1 lie just outside either end.
    EXPECT_THROW(page.book->WritePage(-1), CFileException);
}

TEST_F(NoteBookTest, GoToPageOutOfRangeChangesNothing) {
    auto page = Open(2, 1);
    FillInk(page->canvas, Marker(8));
    const auto before = Snapshot();
    // The nearest numbers outside a book of two pages. The range is judged before anything is
    // saved: the changed page stays changed and the folder stays as it was, whereas MovePage with
    // such a number does save the page first.
    for (int n : {-1, 2}) {
        EXPECT_EQ(page->book->GoToPage(n), nullptr) << n;
        EXPECT_EQ(page->book->GetCurrent(), 1);
        EXPECT_TRUE(page->canvas->IsModified());
        EXPECT_EQ(Snapshot(), before);
    }
    // Going to the page shown saves it and reads it back.
    EXPECT_EQ(page->PageAt(1), Marker(8));
    EXPECT_FALSE(page->canvas->IsModified());
    EXPECT_EQ(FileMarker(PagePath(1)), 8);
}

// "after" holds the markers of the count - 1 files that remain, in their new order; "currentAfter"
// is the index the book must report right after the deletion.
struct DeleteCase {
    int count, current;
    std::vector<int> after;
    int currentAfter;
};

// Later files move down by one name. Deleting page 1 of 4 puts page 2 in file 1 and page 3 in file
// 2, which leaves the name of file 3 unused.
TEST_F(NoteBookTest, DeleteRemovesThePageAndRenumbersTheLaterOnes) {
    const DeleteCase cases[] = {
        {4, 1, {0, 2, 3}, 1},  // then the caller shows index 1, the page that was third
        {4, 3, {0, 1, 2}, 2},  // the last page: index 2 is loaded at once
        {4, 0, {1, 2, 3}, 0},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " pages, delete " << c.current);
        ASSERT_NO_FATAL_FAILURE(FreshDevice());
        auto page = Open(c.count, c.current);
        page->book->DeletePage();
        EXPECT_EQ(page->book->GetCount(), c.count - 1);
        EXPECT_EQ(page->book->GetCurrent(), c.currentAfter);
        // The change flag must be off here. Leaving a changed page saves it, so the next GoToPage
        // would otherwise write the deleted ink over the page that has just taken over this
        // number.
        EXPECT_FALSE(page->canvas->IsModified());
        // The name that the last page had must be gone, so the expected list gets one more entry
        // of -1.
        EXPECT_EQ(FileMarkers(c.count), [&] {
            auto want = c.after;
            want.push_back(-1);
            return want;
        }());
        EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(c.count - 1));
        EXPECT_EQ(FileMarker(TempPath()), -1);
        // Only deleting the last page changes the current index, and then the book itself loads
        // the page that is now last. In the other cases the ink is checked only after the GoToPage
        // below.
        if (c.currentAfter != c.current) {
            EXPECT_EQ(UniformColor(page->Ink()), Marker(c.after[std::size_t(c.currentAfter)]));
        }
        EXPECT_EQ(page->PageAt(page->book->GetCurrent()),
                  Marker(c.after[std::size_t(c.currentAfter)]));
    }
}

// A book never has fewer than one page, so the deletion only clears the canvas and marks it
// changed. The stored ink stays on disk until the page is next saved.
TEST_F(NoteBookTest, DeleteOfTheOnlyPageClearsItAndTouchesNoFile) {
    auto page = Open(1, 0);
    const auto before = Snapshot();
    page->book->DeletePage();
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(page->book->GetCount(), 1);
    EXPECT_TRUE(page->canvas->IsModified());
    EXPECT_EQ(UniformColor(page->Ink()), kKeyColor);
    // The caller's GoToPage saves it blank.
    EXPECT_EQ(page->PageAt(0), kKeyColor);
    // MakePageFile takes the height before the width, while MarkedPage takes the width first.
    EXPECT_EQ(*ReadDeviceFile(PagePath(0)),
              MakePageFile(kH, kW, [](int, int) { return kKeyColor; }));
}

struct MoveCase {
    int current, target;
    std::vector<int> after;
};

// Moving page 1 to 3 shifts pages 2 and 3 down by one and puts the moved page in file 3; page 4,
// outside the range, keeps its file. Moving 3 to 0 goes the other way: pages 0 to 2 go up by one.
TEST_F(NoteBookTest, MoveRenumbersThePagesBetween) {
    const MoveCase cases[] = {
        {1, 3, {0, 2, 3, 1, 4}},  // shows as page 4
        {3, 0, {3, 0, 1, 2, 4}},
        {0, 4, {1, 2, 3, 4, 0}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "move " << c.current << " to " << c.target);
        ASSERT_NO_FATAL_FAILURE(FreshDevice());
        auto page = Open(5, c.current);
        // The moved page stays on the same canvas with its ink, so only the index of the page
        // showing changes.
        EXPECT_EQ(page->book->MovePage(c.target), page->canvas);
        EXPECT_EQ(page->book->GetCurrent(), c.target);
        EXPECT_EQ(page->book->GetCount(), 5);
        EXPECT_EQ(FileMarkers(5), c.after);
        EXPECT_EQ(FileMarker(TempPath()), -1);
        EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(5));
        EXPECT_EQ(UniformColor(page->Ink()), Marker(c.current));
    }
}

TEST_F(NoteBookTest, MoveThatGoesNowhereOnlySavesTheChangedPage) {
    // The page's own index, then the nearest numbers outside a book of three pages. None of them
    // is an error: the change is saved and the order stays.
    for (int target : {1, -1, 3}) {
        SCOPED_TRACE(target);
        ASSERT_NO_FATAL_FAILURE(FreshDevice());
        auto page = Open(3, 1);
        FillInk(page->canvas, Marker(8));
        FileFaults::Reset();
        page->book->MovePage(target);
        EXPECT_EQ(FileMarkers(3), (std::vector<int>{0, 8, 2}));
        EXPECT_EQ(page->book->GetCurrent(), 1);
        EXPECT_FALSE(page->canvas->IsModified());
    }
    // In a book of one page the only valid target is the page itself, and its ink must still be
    // saved.
    ASSERT_NO_FATAL_FAILURE(FreshDevice());
    auto single = Open(1, 0);
    FillInk(single->canvas, Marker(8));
    single->book->MovePage(0);
    EXPECT_EQ(FileMarkers(1), (std::vector<int>{8}));
}

// The untouched page 0 is not saved when NewPage leaves it, so the book counts two pages but only
// file 1 exists. Going back to page 0 therefore reports that it cannot be opened.
TEST_F(NoteBookTest, MoveOfAPageNeverSavedFailsAndMovesNothing) {
    OpenBook page(kW, kH);  // the blank page 0, never saved
    page.canvas = page.book->NewPage();
    FillInk(page.canvas, Marker(1));
    page.canvas = page.book->GoToPage(0);  // saves page 1; page 0 has no file
    EXPECT_EQ(Texts(), std::vector<std::u16string>{kOpenFailure});
    const auto before = Snapshot();
    // There is no file to move for page 0. The exception must come before any renumbering, or page
    // 1 would have changed its name with nothing to take its place.
    EXPECT_THROW(page.book->MovePage(1), CFileException);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(page.book->GetCurrent(), 0);
}

// The file is given marker 7 behind the book's back, so that the ink tells whether RevertPage read
// it: marker 1 means the canvas was left alone, marker 7 that the file was loaded.
TEST_F(NoteBookTest, RevertReloadsOnlyAStoredPageThatChanged) {
    auto page = Open(2, 1);
    // Unchanged: nothing is read, even when the file changed underneath.
    WriteDeviceFile(PagePath(1), MarkedPage(7, kW, kH));
    page->book->RevertPage();
    EXPECT_EQ(UniformColor(page->Ink()), Marker(1));

    // Changed: the file's ink comes back and the page is clean.
    page->canvas->PutPixel(0, 0, RGB(1, 2, 3));
    EXPECT_EQ(page->book->RevertPage(), page->canvas);
    EXPECT_EQ(UniformColor(page->Ink()), Marker(7));
    EXPECT_FALSE(page->canvas->IsModified());

    // A new page is never reverted, ink or not.
    page->canvas = page->book->NewPage();
    page->canvas->PutPixel(0, 0, RGB(1, 2, 3));
    // A new page has no file to go back to, so the pixel just drawn must survive and the page must
    // stay changed.
    page->book->RevertPage();
    EXPECT_EQ(ToColorRef(page->Ink().at(0, 0)), RGB(1, 2, 3));
    EXPECT_TRUE(page->canvas->IsModified());
}

// The book counts three pages but only two have files. The missing third file must not make the
// change of folder fail.
TEST_F(NoteBookTest, SetFolderWithThreePagesOfWhichTheLastWasNeverSaved) {
    StorePages({0, 1}, kW, kH);
    WriteDeviceFile(IndexPath(), LongBytes(2));
    OpenBook page(kW, kH);
    page.canvas = page.book->NewPage();  // page 2, not saved yet
    ASSERT_EQ(page.book->GetCount(), 3);
    const auto old = Snapshot();

    // The test makes the target folder itself before it calls SetFolder.
    ASSERT_TRUE(Folder::Create(u"\\other"));
    page.book->SetFolder(u"\\other");
    EXPECT_EQ(page.book->GetFolder(), u"\\other");
    EXPECT_TRUE(Snapshot().empty());
    auto moved = Snapshot(u"\\other");
    // Compares names and bytes of everything in the folder, so the index came along unchanged,
    // still counting 2, and no record of the move was left behind.
    EXPECT_EQ(moved, old);

    // The page left unsaved goes into the new folder when it is saved.
    FillInk(page.canvas, Marker(2));
    page.book->SavePage();
    EXPECT_EQ(FileMarkers(3, u"\\other"), (std::vector<int>{0, 1, 2}));
    // Saving page 2 raises the index from 2 to 3, now in the new folder.
    EXPECT_EQ(*ReadDeviceFile(IndexPath(u"\\other")), LongBytes(3));
}

TEST_F(NoteBookTest, SetFolderToTheSameFolderRenamesNothingAndAnotherTakesTheParkedPage) {
    StorePages({0, 1}, kW, kH);
    OpenBook page(kW, kH);
    // Written only after the book is open, since a start would have put it back as a page.
    WriteDeviceFile(TempPath(), MarkedPage(9, kW, kH));
    // The same folder, also when spelled with a trailing or doubled backslash.
    for (const std::u16string& same : {kFolder, kFolder + u"\\", u"\\\\notes" + std::u16string()}) {
        // Sets the count of renames back to zero, so that the check below sees this call alone.
        FileFaults::Reset();
        page.book->SetFolder(same);
        EXPECT_EQ(FileFaults::RenameCount(), 0);
        page.book->SetFolder(kFolder);
    }

    // Letter case counts: "\Notes" is another folder here. The parked page is a page of the book:
    // it goes along, as the last page, rather than stay behind where no start looks.
    ASSERT_TRUE(Folder::Create(u"\\Notes"));
    page.book->SetFolder(u"\\Notes");
    // The two stored pages and the parked one, which becomes page 2 with marker 9.
    EXPECT_EQ(page.book->GetCount(), 3);
    EXPECT_EQ(FileMarkers(3, u"\\Notes"), (std::vector<int>{0, 1, 9}));
    EXPECT_EQ(FileMarker(TempPath(u"\\Notes")), -1);
    EXPECT_TRUE(Snapshot().empty());
}

// With a largest count of 2 the parked page cannot get a number. It keeps its parked name in the
// new folder, so its ink is not lost and the count stays within the limit.
TEST_F(NoteBookTest, AFullBookTakesItsParkedPageAlongAsItIs) {
    StorePages({0, 1}, kW, kH);
    OpenBook page(kW, kH, kFolder, 2);
    WriteDeviceFile(TempPath(), MarkedPage(9, kW, kH));
    ASSERT_TRUE(Folder::Create(u"\\Notes"));
    page.book->SetFolder(u"\\Notes");
    EXPECT_EQ(page.book->GetCount(), 2);
    EXPECT_EQ(FileMarkers(2, u"\\Notes"), (std::vector<int>{0, 1}));
    EXPECT_EQ(FileMarker(TempPath(u"\\Notes")), 9);
    EXPECT_TRUE(Snapshot().empty());
}

// A change of folder can stop with its files split between two folders. The start opens the new
// folder, reads the old one's name from the record and fetches what is still there, including the
// index if that had not moved yet.
TEST_F(NoteBookTest, StartInAFolderWithAMoveRecordGathersWhatIsLeftInTheOldOne) {
    const std::u16string kOld = u"\\old";
    // Writes the folder name as the record holds it: two bytes for each character, the low byte
    // first, with no terminator. The name "\old" gives 8 bytes.
    auto record = [&](const std::u16string& folder) {
        Bytes bytes;
        for (const char16_t c : folder) {
            bytes.push_back(static_cast<unsigned char>(c & 0xFF));
            bytes.push_back(static_cast<unsigned char>(c >> 8));
        }
        WriteDeviceFile(kFolder + u"\\notemove.dat", bytes);
    };
    const struct {
        const char* name;
        std::vector<int> inNew, inOld;  // page files
        bool indexInOld;
        std::u16string recorded;
        std::vector<int> after;      // the new folder's files 0 .. 2
        std::vector<int> leftInOld;  // the old folder's files 0 .. 2
    } cases[] = {
        {"split after page 1", {0, 1}, {2}, true, kOld, {0, 1, 2}, {-1, -1, -1}},
        {"nothing moved yet", {}, {0, 1, 2}, true, kOld, {0, 1, 2}, {-1, -1, -1}},
        {"all moved", {0, 1, 2}, {}, false, kOld, {0, 1, 2}, {-1, -1, -1}},
        // A record whose folder is gone gathers nothing and goes.
        {"old folder gone", {0, 1, 2}, {}, false, u"\\gone", {0, 1, 2}, {-1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ASSERT_TRUE(Folder::Create(kOld));
        for (int i : c.inNew) WriteDeviceFile(PagePath(i), MarkedPage(i, kW, kH));
        for (int i : c.inOld) WriteDeviceFile(PagePath(i, kOld), MarkedPage(i, kW, kH));
        // The index lies in just one of the folders, as it does when it is moved by a rename. It
        // counts all three pages wherever the page files are.
        WriteDeviceFile(IndexPath(c.indexInOld ? kOld : kFolder), LongBytes(3));
        record(c.recorded);

        OpenBook page(kW, kH);
        EXPECT_TRUE(page.stored);
        EXPECT_EQ(page.book->GetCount(), 3);
        EXPECT_EQ(FileMarkers(3), c.after);
        EXPECT_EQ(FileMarkers(3, kOld), c.leftInOld);
        EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(3));
        // The record must go once it has been used, also when the folder it names does not exist.
        EXPECT_FALSE(ReadDeviceFile(kFolder + u"\\notemove.dat"));
        EXPECT_TRUE(boxes.empty());
    }
}

// Page 1 is the only gap below an index of 3, so the start keeps it as a page and the book has
// three.
TEST_F(NoteBookTest, MissingPageFileIsShownBlankAndSaysSo) {
    StorePages({0, 1}, kW, kH);
    CFile::Remove(PagePath(1));
    WriteDeviceFile(IndexPath(), LongBytes(3));
    WriteDeviceFile(PagePath(2), MarkedPage(2, kW, kH));
    OpenBook page(kW, kH);
    EXPECT_EQ(page.PageAt(0), Marker(0));
    // Set by hand so that the check further down can tell that the failed opening of page 1 leaves
    // this flag set.
    page.canvas->SetNew(true);
    // Blank, never page 0's ink, which the next save would store as page 1.
    EXPECT_EQ(page.PageAt(1), kKeyColor);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kOpenFailure);
    EXPECT_EQ(boxes[0].caption, kDefaultCaption);
    EXPECT_EQ(boxes[0].type, MB_OK);
    EXPECT_TRUE(page.canvas->IsNew());
    EXPECT_FALSE(page.canvas->IsModified());
    // Nothing stood there to keep: a stroke is saved as page 1 without a question.
    FillInk(page.canvas, Marker(6));
    // Leaving page 1 saves the stroke. The box count below stays at 1, which shows that no
    // question came up.
    EXPECT_EQ(page.PageAt(2), Marker(2));
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(FileMarker(PagePath(1)), 6);
}

TEST_F(NoteBookTest, LargerPageIsCroppedWithAWarning) {
    // Each pixel holds its own column and row, so the corner checked below shows that the page is
    // cut at the right and bottom and neither scaled nor shifted.
    WriteDeviceFile(PagePath(0),
                    MakePageFile(8, 8, [](int x, int y) { return RGB(BYTE(x), BYTE(y), 7); }));
    OpenBook page(kW, kH);
    page.canvas = page.book->GoToPage(0);
    EXPECT_EQ(Texts(), std::vector<std::u16string>{kCropped});
    EXPECT_EQ(ToColorRef(page.Ink().at(kW - 1, kH - 1)), RGB(kW - 1, kH - 1, 7));
    EXPECT_FALSE(page.canvas->IsNew());
}

struct UnreadableCase {
    const char* name;
    Bytes file;
    std::u16string message;
};

// Each case runs through the same stages: looked at and left, changed with the overwrite refused,
// then changed with it allowed. Only the last may alter the file.
TEST_F(NoteBookTest, UnreadablePageIsShownBlankAndItsFileKeptUntilTheUserAgrees) {
    Bytes rowsZero = MarkedPage(1, kW, kH);
    rowsZero[6] = 0;
    const UnreadableCase cases[] = {
        {"newer",
         MakePageFile(kH, kW, [](int, int) { return Marker(1); }, {'b', '2', '.', '0', '0', 0}),
         kNotSupported},
        {"no rows", rowsZero, kOpenFailure},
        {"short", Bytes(rowsZero.begin(), rowsZero.begin() + 10), kOpenFailure},
        {"pixels cut",
         [] {
             Bytes b = MarkedPage(1, kW, kH);
             b.resize(b.size() - 3);
             return b;
         }(),
         kOpenFailure},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(FreshDevice());
        StorePages({0, 1, 2}, kW, kH);
        WriteDeviceFile(PagePath(1), c.file);
        OpenBook page(kW, kH);
        // Puts the ink of page 0 on the canvas first, so that ink left over would show when page 1
        // cannot be read.
        ASSERT_EQ(page.PageAt(0), Marker(0));

        // Shown blank, never with the ink of the page before, and not marked changed.
        EXPECT_EQ(page.PageAt(1), kKeyColor);
        EXPECT_EQ(Texts(), std::vector<std::u16string>{c.message});
        EXPECT_FALSE(page.canvas->IsModified());

        // Left unchanged: the file stays and nobody is asked.
        EXPECT_EQ(page.PageAt(2), Marker(2));
        EXPECT_EQ(*ReadDeviceFile(PagePath(1)), c.file);
        EXPECT_EQ(boxes.size(), 1u);

        // Changed, and the user keeps the file: nothing is written and the page stays.
        page.PageAt(1);
        FillInk(page.canvas, Marker(5));
        boxes.clear();
        yesNoAnswer = IDNO;
        // A refused save returns the canvas showing, not the null that a number out of range
        // gives, and the book stays on page 1.
        EXPECT_EQ(page.book->GoToPage(2), page.canvas);
        ASSERT_EQ(boxes.size(), 1u);
        // The low four bits of a message box type choose its buttons; the mask drops the icon and
        // other flags.
        EXPECT_EQ(boxes[0].type & 0x0Fu, MB_YESNO);
        EXPECT_EQ(page.book->GetCurrent(), 1);
        EXPECT_TRUE(page.canvas->IsModified());
        EXPECT_EQ(*ReadDeviceFile(PagePath(1)), c.file);
        // NewPage and MovePage also save the page showing first, so the refusal stops them too: no
        // page is added and no file is renumbered.
        EXPECT_EQ(page.book->NewPage(), page.canvas);
        EXPECT_EQ(page.book->GetCount(), 3);
        EXPECT_EQ(page.book->MovePage(0), page.canvas);
        // The -2 stands for a file that is there but holds no marker that can be read; a file that
        // had been removed would give -1.
        EXPECT_EQ(FileMarkers(3), (std::vector<int>{0, -2, 2}));

        // Agreed: the page is saved over the file like any other.
        yesNoAnswer = IDYES;
        EXPECT_EQ(page.PageAt(2), Marker(2));
        EXPECT_EQ(FileMarkers(3), (std::vector<int>{0, 5, 2}));
        boxes.clear();
        EXPECT_EQ(page.PageAt(1), Marker(5));
        FillInk(page.canvas, Marker(6));
        EXPECT_EQ(page.PageAt(2), Marker(2));
        // After the agreed save the file can be read again, so a later change is stored without
        // another question.
        EXPECT_TRUE(boxes.empty());
    }
}

// Nothing calls SavePage or GoToPage here: the end of the scope alone must store the ink.
TEST_F(NoteBookTest, EndingTheBookSavesAChangedPage) {
    {
        auto page = Open(2, 1);
        FillInk(page->canvas, Marker(4));
    }
    EXPECT_EQ(FileMarkers(2), (std::vector<int>{0, 4}));
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), LongBytes(2));
    const auto before = Snapshot();
    { auto page = std::make_unique<OpenBook>(kW, kH); }
    // Opening and closing without a change must leave every file byte for byte as it was.
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
