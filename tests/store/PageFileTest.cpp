// The page file's bytes, the reader's version test, the fit of other sizes and orientations, and
// the refusal of damaged files, on hand-made fixture files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "store/CPageFile.h"
#include "tests/store/StoreFixture.h"

namespace {

constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kBefore = RGB(9, 9, 9);

const Bytes kHeader6x4 = {0x62, 0x31, 0x2E, 0x30, 0x30, 0x00, 0x04,
                          0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00};

// A colour for every position of a file's picture, never the key colour or kBefore.
COLORREF FilePixel(int x, int y) {
    return RGB(BYTE(x), BYTE(y), BYTE(100 + (x + y) % 100));
}

// An ink layer of the page size on its own, filled with kBefore.
struct Ink {
    Ink(int width, int height) : canvas(width, height, prompt) {
        FillInk(&canvas, kBefore);
        canvas.GetInkBitmapInfo(&info);
    }
    CPageFile::Result Read(const Bytes& file) {
        CPageFile::MemorySource source(file);
        return CPageFile::ReadPageFile(source, canvas.GetInkDC(), info);
    }
    COLORREF At(int x, int y) { return ToColorRef(canvas.GetInkDC()->GetSurface()->at(x, y)); }
    RecordingPrompt prompt;
    CInkCanvas canvas;
    BITMAP info;
};

class PageFileTest : public StoreTest {};

TEST_F(PageFileTest, SmallPageIsWrittenByteForByte) {
    OpenBook page(6, 4);
    page.canvas->PutPixel(0, 0, RGB(255, 0, 0));         // top-left: last stored row
    page.canvas->PutPixel(5, 3, RGB(0, 0, 255));         // bottom-right: first stored row
    page.canvas->PutPixel(2, 1, RGB(0x12, 0x34, 0x56));  // stored row 2, third pixel
    ASSERT_TRUE(page.book->SavePage());

    Bytes expected = kHeader6x4;
    for (int i = 0; i < 24; ++i) expected.insert(expected.end(), {0xFF, 0x00, 0xFF});
    auto put = [&](std::size_t offset, Bytes bgr) {
        std::memcpy(expected.data() + offset, bgr.data(), 3);
    };
    put(68, {0x00, 0x00, 0xFF});  // 14 + 3 * 18
    put(29, {0xFF, 0x00, 0x00});  // 14 + 5 * 3
    put(56, {0x56, 0x34, 0x12});  // 14 + 2 * 18 + 2 * 3
    EXPECT_EQ(*ReadDeviceFile(PagePath(0)), expected);
    EXPECT_EQ(*ReadDeviceFile(IndexPath()), (Bytes{0x01, 0x00, 0x00, 0x00}));
}

TEST_F(PageFileTest, FullPageIs230414BytesWithTopLeftInkInTheLastRow) {
    OpenBook page(240, 320);
    page.canvas->SetModified(true);
    ASSERT_TRUE(page.book->SavePage());
    const Bytes blank = *ReadDeviceFile(PagePath(0));
    ASSERT_EQ(blank.size(), 230414u);
    EXPECT_EQ(Bytes(blank.begin(), blank.begin() + 14),
              (Bytes{0x62, 0x31, 0x2E, 0x30, 0x30, 0x00, 0x40, 0x01, 0x00, 0x00, 0xF0, 0x00, 0x00,
                     0x00}));
    for (std::size_t i = 14; i < blank.size(); i += 3) {
        ASSERT_EQ(Bytes(blank.begin() + i, blank.begin() + i + 3), (Bytes{0xFF, 0x00, 0xFF})) << i;
    }

    page.canvas->PutPixel(0, 0, RGB(0x11, 0x22, 0x33));
    ASSERT_TRUE(page.book->SavePage());
    const Bytes inked = *ReadDeviceFile(PagePath(0));
    const std::size_t topLeft = 14 + 319 * 240 * 3;
    EXPECT_EQ(Bytes(inked.begin() + topLeft, inked.begin() + topLeft + 3),
              (Bytes{0x33, 0x22, 0x11}));
    ASSERT_EQ(inked.size(), blank.size());
    Bytes rest = inked;
    std::memcpy(rest.data() + topLeft, "\xFF\x00\xFF", 3);
    EXPECT_EQ(rest, blank);
}

TEST_F(PageFileTest, FullPageBytesFollowTheInkRowForRowAndReadBack) {
    // Every pixel different, so that a row out of place or a pixel of a converted group out of
    // order shows.
    OpenBook page(240, 320);
    Surface& ink = page.Ink();
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) ink.row(y)[x] = ToPixel(FilePixel(x, y));
    const Surface written = ink;
    page.canvas->SetModified(true);
    ASSERT_TRUE(page.book->SavePage());

    Bytes expected(
        Bytes{0x62, 0x31, 0x2E, 0x30, 0x30, 0x00, 0x40, 0x01, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x00});
    for (int y = 319; y >= 0; --y)
        for (int x = 0; x < 240; ++x) {
            const COLORREF c = FilePixel(x, y);
            expected.insert(expected.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
        }
    EXPECT_EQ(*ReadDeviceFile(PagePath(0)), expected);

    FillInk(page.canvas, kBefore);
    page.canvas->SetModified(false);
    page.book->LoadPage(0);
    EXPECT_EQ(std::memcmp(ink.data(), written.data(), 240 * 320 * sizeof(Pixel)), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PageFileTest, ReaderGivesBackWhatTheWriterWrote) {
    OpenBook page(6, 4);
    Surface& ink = page.Ink();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ink.row(y)[x] = ToPixel((x + y) % 3 ? FilePixel(x, y) : kKey);
    const Surface written = ink;
    page.canvas->SetModified(true);
    ASSERT_TRUE(page.book->SavePage());

    FillInk(page.canvas, kBefore);
    page.canvas->SetModified(false);
    page.book->LoadPage(0);
    EXPECT_EQ(std::memcmp(ink.data(), written.data(), 6 * 4 * sizeof(Pixel)), 0);
    EXPECT_TRUE(boxes.empty());
}

struct VersionCase {
    Bytes field;
    double number;
};

TEST_F(PageFileTest, VersionIsReadFromTheSecondByteAsTheCLibraryReadsNumbers) {
    const VersionCase cases[] = {
        {{'b', '1', '.', '0', '0', 0}, 1.0},  {{'b', '0', '.', '5', '0', 0}, 0.5},
        {{'x', 'y', 'z', 0, 0, 0}, 0.0},      {{'b', '2', '.', '0', '0', 0}, 2.0},
        {{'b', '1', '.', '0', '1', 0}, 1.01}, {{'v', '1', '.', '5', 0, 0}, 1.5},
        {{'b', ' ', '2', 0, 0, 0}, 2.0},      {{'b', '1', 'e', '1', 0, 0}, 10.0},
        {{'b', '-', '3', 0, 0, 0}, -3.0},     {{'b', '1', '.', '0', '0', '1'}, 1.001},
        {{'b', '0', 'x', '2', 0, 0}, 2.0},    {{'b', '.', '9', 'q', 0, 0}, 0.9},
    };
    for (const VersionCase& c : cases) {
        const std::string text(c.field.begin(), c.field.end());
        unsigned char field[6];
        std::memcpy(field, c.field.data(), 6);
        EXPECT_DOUBLE_EQ(CPageFile::VersionNumber(field), c.number) << text;

        Ink ink(2, 2);
        const auto result = ink.Read(MakePageFile(2, 2, FilePixel, c.field));
        if (c.number > 1.0) {
            EXPECT_EQ(result, CPageFile::Result::newer) << text;
            EXPECT_EQ(ink.At(1, 1), kBefore) << text;
        } else {
            EXPECT_EQ(result, CPageFile::Result::loaded) << text;
            EXPECT_EQ(ink.At(1, 1), FilePixel(1, 1)) << text;
        }
    }
}

struct FitCase {
    int rows, columns;  // the file's
    int width, height;  // the page's
    bool turned;
    CPageFile::Result result;
};

TEST_F(PageFileTest, PictureIsTurnedAndCroppedToThePage) {
    using R = CPageFile::Result;
    const FitCase cases[] = {
        {320, 240, 240, 268, false, R::cropped},  // both taller than wide: bottom 52 rows dropped
        {240, 320, 240, 268, true, R::cropped},   // wider than tall: turned to 240 x 320
        {100, 100, 240, 268, false, R::loaded},   // top-left, the rest keeps its ink
        {268, 240, 240, 268, false, R::loaded},
        {6, 4, 6, 4, true, R::loaded},    // taller file, wider page
        {5, 5, 3, 7, false, R::cropped},  // square files are never turned
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << "x" << c.columns << " into " << c.width << "x" << c.height);
        Ink ink(c.width, c.height);
        ASSERT_EQ(ink.Read(MakePageFile(c.rows, c.columns, FilePixel)), c.result);
        const int pictureWidth = c.turned ? c.rows : c.columns;
        const int pictureHeight = c.turned ? c.columns : c.rows;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                COLORREF want = kBefore;
                if (x < pictureWidth && y < pictureHeight) {
                    // A quarter turn clockwise: the file's left column, bottom up, is the top row.
                    want = c.turned ? FilePixel(y, c.rows - 1 - x) : FilePixel(x, y);
                }
                ASSERT_EQ(ink.At(x, y), want) << x << "," << y;
            }
        }
    }
}

TEST_F(PageFileTest, StoredPictureComesBackAsWrittenOrNotAtAll) {
    // Wider than tall, which a page reader would turn: this reader keeps the stored shape.
    const Bytes wide = MakePageFile(3, 5, FilePixel);
    CPageFile::MemorySource source(wide);
    const CPageFile::StoredPicture read = CPageFile::ReadStoredPicture(source);
    ASSERT_EQ(read.result, CPageFile::Result::loaded);
    ASSERT_TRUE(read.picture);
    ASSERT_EQ(read.picture->width(), 5);
    ASSERT_EQ(read.picture->height(), 3);
    EXPECT_TRUE(std::equal(wide.begin() + 14, wide.end(), read.picture->bits()));

    const std::pair<Bytes, CPageFile::Result> refused[] = {
        {Bytes(wide.begin(), wide.end() - 1), CPageFile::Result::damaged},
        {Bytes(wide.begin(), wide.begin() + 10), CPageFile::Result::damaged},
        {{'b', '2', '.', '0', '0', 0}, CPageFile::Result::newer},
    };
    for (const auto& [file, result] : refused) {
        CPageFile::MemorySource bytes(file);
        const CPageFile::StoredPicture none = CPageFile::ReadStoredPicture(bytes);
        EXPECT_EQ(none.result, result);
        EXPECT_FALSE(none.picture);
    }
}

TEST_F(PageFileTest, QuarterTurnOfASmallPictureByHand) {
    // Two rows of three, as seen on screen: a b c over d e f.
    const COLORREF a = RGB(1, 0, 0), b = RGB(2, 0, 0), c = RGB(3, 0, 0);
    const COLORREF d = RGB(4, 0, 0), e = RGB(5, 0, 0), f = RGB(6, 0, 0);
    const Bytes file = {'b', '1', '.', '0', '0', 0, 2, 0, 0, 0, 3, 0,
                        0,   0,   0,   0,   4,   0, 0, 5, 0, 0, 6,  // stored row 0: d e f
                        0,   0,   1,   0,   0,   2, 0, 0, 3};       // stored row 1: a b c
    Ink ink(2, 3);
    ASSERT_EQ(ink.Read(file), CPageFile::Result::loaded);
    // Turned clockwise: d a / e b / f c.
    const COLORREF want[3][2] = {{d, a}, {e, b}, {f, c}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x) EXPECT_EQ(ink.At(x, y), want[y][x]) << x << "," << y;
}

TEST_F(PageFileTest, DamagedFilesAreRefusedWithoutTouchingTheInk) {
    const Bytes good = MakePageFile(2, 2, FilePixel);
    auto withSizes = [&](std::int32_t rows, std::int32_t columns) {
        Bytes out(good.begin(), good.begin() + 6);
        const Bytes r = LongBytes(rows), c = LongBytes(columns);
        out.insert(out.end(), r.begin(), r.end());
        out.insert(out.end(), c.begin(), c.end());
        out.insert(out.end(), good.begin() + 14, good.end());
        return out;
    };
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", {}},
        {"version cut", Bytes(good.begin(), good.begin() + 5)},
        {"no sizes", Bytes(good.begin(), good.begin() + 6)},
        {"columns cut", Bytes(good.begin(), good.begin() + 13)},
        {"no rows", withSizes(0, 2)},
        {"negative columns", withSizes(2, -1)},
        {"sizes past any file", withSizes(0x7FFFFFFF, 0x7FFFFFFF)},
        {"thirty gigabytes promised", withSizes(100000, 100000)},
        {"one pixel byte short", Bytes(good.begin(), good.end() - 1)},
        // Every byte there, but taller than any page the bound allows.
        {"rows past the bound",
         [&] {
             Bytes out = withSizes(CPageFile::kMaxSide + 1, 1);
             out.resize(14 + std::size_t(CPageFile::kMaxSide + 1) * 3, 0x20);
             return out;
         }()},
    };
    for (const auto& [name, file] : cases) {
        Ink ink(2, 2);
        EXPECT_EQ(ink.Read(file), CPageFile::Result::damaged) << name;
        EXPECT_EQ(UniformColor(*ink.canvas.GetInkDC()->GetSurface()), kBefore) << name;
    }
    // The version is judged before the sizes, as the format's readers always did.
    Ink newer(2, 2);
    EXPECT_EQ(newer.Read({'b', '2', '.', '0', '0', 0}), CPageFile::Result::newer);
}

// A picture of the bound's size that exists only as a header: every pixel byte is worked out from
// its offset when it is read, and the reader's reads and skips are counted.
class HugePictureSource : public CPageFile::Source {
  public:
    HugePictureSource(int rows, int columns) : m_rows(rows), m_columns(columns) {
        m_header = {'b', '1', '.', '0', '0', 0};
        for (const Bytes& size : {LongBytes(rows), LongBytes(columns)})
            m_header.insert(m_header.end(), size.begin(), size.end());
        m_size = 14 + std::uint64_t(rows) * std::uint64_t(columns) * 3;
    }
    unsigned Read(void* buffer, unsigned count) override {
        auto* out = static_cast<unsigned char*>(buffer);
        const unsigned n = unsigned(std::min<std::uint64_t>(count, m_size - m_pos));
        for (unsigned i = 0; i < n; ++i, ++m_pos) out[i] = ByteAt(m_pos);
        m_read += n;
        return n;
    }
    unsigned long long Remaining() const override { return m_size - m_pos; }
    void Skip(unsigned long long count) override {
        m_pos += std::min<std::uint64_t>(count, m_size - m_pos);
    }
    // The file pixel of stored row r, position p, as MakePageFile puts it.
    COLORREF StoredPixel(int p, int r) const { return FilePixel(p, m_rows - 1 - r); }
    std::uint64_t m_read = 0;

  private:
    unsigned char ByteAt(std::uint64_t offset) const {
        if (offset < 14) return m_header[offset];
        const std::uint64_t pixel = (offset - 14) / 3;
        const COLORREF c = StoredPixel(int(pixel % std::uint64_t(m_columns)),
                                       int(pixel / std::uint64_t(m_columns)));
        const int channel = int((offset - 14) % 3);  // blue, green, red
        return channel == 0 ? GetBValue(c) : channel == 1 ? GetGValue(c) : GetRValue(c);
    }
    int m_rows;
    int m_columns;
    Bytes m_header;
    std::uint64_t m_size = 0;
    std::uint64_t m_pos = 0;
};

TEST_F(PageFileTest, AHugePictureIsReadOnlyAsFarAsThePageShows) {
    struct Case {
        const char* name;
        int rows;
        int columns;
        bool turned;
    };
    const Case cases[] = {
        {"upright", CPageFile::kMaxSide, CPageFile::kMaxSide - 1, false},
        {"turned", CPageFile::kMaxSide - 1, CPageFile::kMaxSide, true},
    };
    constexpr int W = 7;
    constexpr int H = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HugePictureSource source(c.rows, c.columns);
        Ink ink(W, H);
        ASSERT_EQ(CPageFile::ReadPageFile(source, ink.canvas.GetInkDC(), ink.info),
                  CPageFile::Result::cropped);
        EXPECT_EQ(source.m_read, 14u + std::uint64_t(W) * H * 3);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // Upright: the picture's top rows are the last stored ones. Turned clockwise:
                // the file's left column, bottom up, is the top row, as in the fit above.
                const COLORREF want =
                    c.turned ? source.StoredPixel(y, x) : source.StoredPixel(x, c.rows - 1 - y);
                ASSERT_EQ(ink.At(x, y), want) << x << "," << y;
            }
        }
    }
}

TEST_F(PageFileTest, DeviceFailureWhileReadingLeavesTheInk) {
    struct FailingSource : CPageFile::Source {
        Bytes bytes = MakePageFile(2, 2, FilePixel);
        std::size_t pos = 0;
        unsigned Read(void* buffer, unsigned count) override {
            if (pos >= 14) throw CFileException(CFileException::hardIO, u"\\notes\\notefile0.dat");
            std::memcpy(buffer, bytes.data() + pos, count);
            pos += count;
            return count;
        }
        unsigned long long Remaining() const override { return bytes.size() - pos; }
    } source;
    Ink ink(2, 2);
    EXPECT_THROW(CPageFile::ReadPageFile(source, ink.canvas.GetInkDC(), ink.info), CFileException);
    EXPECT_EQ(UniformColor(*ink.canvas.GetInkDC()->GetSurface()), kBefore);
}

}  // namespace
