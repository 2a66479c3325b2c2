// The rows come in the file's order, bottom row first, and go straight to their place in the
// image: no stored picture is ever held whole.
#include "tools/skrivo-export/PageReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/Utf.h"
#include "platform/files/CFile.h"
#include "platform/files/CFileException.h"
#include "store/CPageFile.h"
#include "tools/picture/KeyedPicture.h"

namespace {

// Rows are read in blocks of about this many bytes: few reads, and little memory.
constexpr std::size_t kBlockBytes = 256 * 1024;

PagePicture Problem(std::string problem) {
    return {QImage(), std::move(problem)};
}

// Two causes get wording of their own; any other keeps the exception's message, converted to UTF-8
// for the problem line.
PagePicture Unreadable(const CFileException& failure) {
    if (failure.m_cause == CFileException::fileNotFound) return Problem("missing");
    if (failure.m_cause == CFileException::notRegularFile) {
        return Problem("damaged (not a plain file)");
    }
    return Problem("cannot be read (" + Utf::ToUtf8Lossy(failure.ErrorMessage()) + ")");
}

}  // namespace

// Problems found here and file exceptions caught below both come back as a null image with a
// reason, so a caller tells success by the image.
PagePicture ReadPagePicture(const std::u16string& devicePath, int scale,
                            std::optional<COLORREF> paper) {
    CFile file;
    CFileException error;
    if (!file.Open(devicePath, CFile::modeRead | CFile::typeBinary, &error)) {
        return Unreadable(error);
    }
    try {
        // Seeking to the end yields the length; the second seek is needed so that the header is
        // read from the first byte.
        const long long size = file.Seek(0, CFile::end);
        file.Seek(0, CFile::begin);
        CPageFile::FileSource source(file, static_cast<unsigned long long>(size));
        int rows = 0;
        int columns = 0;
        switch (CPageFile::ReadHeader(source, rows, columns)) {
            case CPageFile::Result::newer:
                return Problem("made by a newer version of Skrivo");
            case CPageFile::Result::loaded:
                break;
            default:
                return Problem("damaged");
        }

        // Only a picture without paper gets an alpha channel. QImage gives a null image when it
        // cannot allocate the size.
        QImage image(columns * scale, rows * scale,
                     paper ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        if (image.isNull()) return Problem("too large to picture");
        const QRgb empty = KeyedEmpty(paper);
        const std::size_t rowBytes = std::size_t(columns) * 3;
        const std::size_t imageRowBytes = std::size_t(image.bytesPerLine());
        // At 1000 columns a row takes 3000 bytes, so a block holds 262144 / 3000 = 87 rows. A row
        // longer than a block would give 0 and the loop would never advance, hence the minimum of
        // 1.
        const int blockRows = int(std::max<std::size_t>(1, kBlockBytes / rowBytes));
        std::vector<BYTE> block(rowBytes * std::size_t(std::min(blockRows, rows)));
        for (int stored = 0; stored < rows;) {
            const int n = std::min(blockRows, rows - stored);
            const unsigned want = unsigned(rowBytes * std::size_t(n));
            // The file shrank while it was read.
            if (source.Read(block.data(), want) < want) return Problem("damaged");
            // The outer loop has no step of its own: stored advances here, once per row.
            for (int i = 0; i < n; ++i, ++stored) {
                const int y = (rows - 1 - stored) * scale;
                auto* first = reinterpret_cast<QRgb*>(image.scanLine(y));
                KeyedRow(block.data() + rowBytes * std::size_t(i), columns, scale, empty, first);
                // KeyedRow fills one image line; the other scale - 1 lines are copies of it.
                for (int k = 1; k < scale; ++k)
                    std::memcpy(image.scanLine(y + k), first, imageRowBytes);
            }
        }
        return {std::move(image), {}};
    } catch (const CFileException& failure) {
        return Unreadable(failure);
    }
}
