// Writing and reading page files: the header, the pixel block, the fit of a picture of another
// size or orientation, and the refusal of a file that is newer or damaged.
#include "store/CPageFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "platform/gdi/Dib24.h"

namespace {

constexpr unsigned char kVersion[6] = {'b', '1', '.', '0', '0', 0};
constexpr double kNewestVersion = 1.00;

void PutLong(unsigned char* out, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int32_t GetLong(const unsigned char* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(in[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A quarter turn clockwise as seen on screen: the R stored rows of C pixels become C stored rows
// of R pixels, result row i, position j taken from stored row j, position C - 1 - i.
void QuarterTurn(const BYTE* bits, BYTE* turned, int rows, int columns) {
    const std::size_t inRow = std::size_t(columns) * 3;
    const std::size_t outRow = std::size_t(rows) * 3;
    for (int i = 0; i < columns; ++i) {
        BYTE* out = turned + std::size_t(i) * outRow;
        const BYTE* in = bits + std::size_t(columns - 1 - i) * 3;
        for (int j = 0; j < rows; ++j)
            std::memcpy(out + std::size_t(j) * 3, in + std::size_t(j) * inRow, 3);
    }
}

}  // namespace

unsigned CPageFile::MemorySource::Read(void* buffer, unsigned count) {
    const std::size_t n = std::min<std::size_t>(count, m_bytes.size() - m_pos);
    if (n > 0) std::memcpy(buffer, m_bytes.data() + m_pos, n);
    m_pos += n;
    return unsigned(n);
}

void CPageFile::WriteHeader(CSafeFile& file, int rows, int columns) {
    unsigned char header[kHeaderSize];
    std::memcpy(header, kVersion, sizeof kVersion);
    PutLong(header + 6, rows);
    PutLong(header + 10, columns);
    file.Write(header, sizeof header);
}

void CPageFile::WritePixels(CSafeFile& file, CDC* pInkDC, const BITMAP& inkInfo) {
    // The whole picture in one write: the file system takes one large write faster than many.
    const Surface& ink = *pInkDC->GetSurface();
    // Every byte is converted before it is written, unless the surface falls short of its
    // description: there the bytes stay black, as they always were.
    const bool covered = ink.width() >= inkInfo.bmWidth && ink.height() >= inkInfo.bmHeight;
    Dib24 picture = covered ? Dib24::ForOverwrite(inkInfo.bmWidth, inkInfo.bmHeight)
                            : Dib24(inkInfo.bmWidth, inkInfo.bmHeight);
    picture.CopyFromSurface(0, 0, picture.width(), picture.height(), ink, 0, 0);
    file.Write(picture.bits(), unsigned(picture.size()));
}

double CPageFile::VersionNumber(const unsigned char (&version)[6]) {
    // The first byte is a letter nobody reads; the number may fill the field to its end.
    char text[6] = {};
    std::memcpy(text, version + 1, 5);
    const char* p = text;
    const char* end = text + std::strlen(text);
    while (p < end && IsCSpace(*p)) ++p;
    const bool negative = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    if (p == end || *p == '-' || *p == '+') return 0.0;

    double value = 0.0;
    const bool hex = end - p > 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
                     std::from_chars(p + 2, end, value, std::chars_format::hex).ec == std::errc{};
    if (!hex && std::from_chars(p, end, value).ec != std::errc{}) return 0.0;
    return negative ? -value : value;
}

unsigned CPageFile::FileSource::Read(void* buffer, unsigned count) {
    const unsigned n = m_file.Read(buffer, count);
    m_remaining -= std::min<unsigned long long>(n, m_remaining);
    return n;
}

void CPageFile::Source::Skip(unsigned long long count) {
    unsigned char scratch[4096];
    while (count > 0) {
        const unsigned n = unsigned(std::min<unsigned long long>(count, sizeof scratch));
        if (Read(scratch, n) < n) return;
        count -= n;
    }
}

void CPageFile::FileSource::Skip(unsigned long long count) {
    const unsigned long long n = std::min(count, m_remaining);
    if (n == 0) return;
    m_file.Seek(static_cast<long long>(n), CFile::current);
    m_remaining -= n;
}

CPageFile::Result CPageFile::ReadHeader(Source& file, int& rows, int& columns) {
    unsigned char version[6];
    if (file.Read(version, sizeof version) < sizeof version) return Result::damaged;
    if (VersionNumber(version) > kNewestVersion) return Result::newer;

    unsigned char sizes[8];
    if (file.Read(sizes, sizeof sizes) < sizeof sizes) return Result::damaged;
    rows = GetLong(sizes);
    columns = GetLong(sizes + 4);
    if (rows < 1 || columns < 1 || rows > kMaxSide || columns > kMaxSide) return Result::damaged;
    // A short file, or sizes no real file could back: refused before any picture is made, so a
    // damaged header never asks for gigabytes.
    const std::uint64_t bytes = std::uint64_t(rows) * std::uint64_t(columns) * 3u;
    if (bytes > file.Remaining()) return Result::damaged;
    return Result::loaded;
}

std::unique_ptr<Dib24> CPageFile::ReadPixels(Source& file, int width, int height) {
    try {
        // Read whole before any byte of it is looked at, or refused: it needs no zeroing.
        auto picture = std::make_unique<Dib24>(Dib24::ForOverwrite(width, height));
        if (file.Read(picture->bits(), unsigned(picture->size())) < picture->size()) return nullptr;
        return picture;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

std::unique_ptr<Dib24> CPageFile::ReadBlock(Source& file, int columns, int firstRow, int rows,
                                            int pixels) {
    const std::size_t rowBytes = std::size_t(columns) * 3;
    const std::size_t keep = std::size_t(pixels) * 3;
    try {
        auto block = std::make_unique<Dib24>(Dib24::ForOverwrite(pixels, rows));
        file.Skip(rowBytes * std::size_t(firstRow));
        // Whole rows lie end to end in the file as in the picture: one read takes them all.
        if (keep == rowBytes) {
            const std::size_t bytes = keep * std::size_t(rows);
            return file.Read(block->bits(), unsigned(bytes)) < bytes ? nullptr : std::move(block);
        }
        for (int r = 0; r < rows; ++r) {
            if (file.Read(block->storedRow(r), unsigned(keep)) < keep) return nullptr;
            if (r + 1 < rows) file.Skip(rowBytes - keep);
        }
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

CPageFile::Result CPageFile::ReadPageFile(Source& file, CDC* pInkDC, const BITMAP& inkInfo) {
    const int W = inkInfo.bmWidth;
    const int H = inkInfo.bmHeight;

    int R = 0;
    int C = 0;
    if (const Result header = ReadHeader(file, R, C); header != Result::loaded) return header;

    const bool turned = (R > C && W > H) || (R < C && W < H);
    const int pictureWidth = turned ? R : C;
    const int pictureHeight = turned ? C : R;
    const int copyWidth = std::min(pictureWidth, W);
    const int copyHeight = std::min(pictureHeight, H);
    const bool cropped = pictureWidth > W || pictureHeight > H;

    // Stored bottom row first, so the top of an upright picture is its last rows. A turned one's
    // top left comes from its first stored rows, the first pixels of each; turned, that block is
    // the picture's top left.
    std::unique_ptr<Dib24> picture =
        turned ? ReadBlock(file, C, 0, copyWidth, copyHeight)
               : ReadBlock(file, C, R - copyHeight, copyHeight, copyWidth);
    if (!picture) return Result::damaged;
    if (turned) {
        try {
            auto upright = std::make_unique<Dib24>(Dib24::ForOverwrite(copyWidth, copyHeight));
            QuarterTurn(picture->bits(), upright->bits(), copyWidth, copyHeight);
            picture = std::move(upright);
        } catch (const std::bad_alloc&) {
            return Result::damaged;
        }
    }

    if (Surface* ink = pInkDC->GetSurface()) {
        picture->CopyToSurface(*ink, 0, 0, copyWidth, copyHeight, 0, 0);
    }
    return cropped ? Result::cropped : Result::loaded;
}

CPageFile::StoredPicture CPageFile::ReadStoredPicture(Source& file) {
    int R = 0;
    int C = 0;
    if (const Result header = ReadHeader(file, R, C); header != Result::loaded) {
        return {header, nullptr};
    }
    std::unique_ptr<Dib24> picture = ReadPixels(file, C, R);
    const Result result = picture ? Result::loaded : Result::damaged;
    return {result, std::move(picture)};
}
