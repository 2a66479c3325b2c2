// The page file: a 14-byte header (the version text "b1.00", the page's rows and columns) and the
// ink layer as packed 24-bit BGR rows, bottom row first. Writes a page from the ink layer and reads
// one back into it, turning a picture of the other orientation and cropping one that is too big.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "platform/files/CFile.h"
#include "platform/files/CSafeFile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Dib24.h"

class CPageFile {
  public:
    // Where the reader's bytes come from: an open page file, or memory in the fuzz target.
    class Source {
      public:
        virtual ~Source() = default;
        // As CFile::Read: fewer bytes at the end; a device failure throws CFileException.
        virtual unsigned Read(void* buffer, unsigned count) = 0;
        // Bytes still to come. The reader allocates no picture larger than this.
        virtual unsigned long long Remaining() const = 0;
        // Passes over count bytes, as reading them would; fewer at the end.
        virtual void Skip(unsigned long long count);
    };

    // A byte block as a source.
    class MemorySource : public Source {
      public:
        explicit MemorySource(std::span<const unsigned char> bytes) : m_bytes(bytes) {}
        unsigned Read(void* buffer, unsigned count) override;
        unsigned long long Remaining() const override { return m_bytes.size() - m_pos; }

      private:
        std::span<const unsigned char> m_bytes;
        std::size_t m_pos = 0;
    };

    // An open page file as a source, size its length in bytes.
    class FileSource : public Source {
      public:
        FileSource(CFile& file, unsigned long long size) : m_file(file), m_remaining(size) {}
        unsigned Read(void* buffer, unsigned count) override;
        unsigned long long Remaining() const override { return m_remaining; }
        // A seek: the bytes passed over are never read.
        void Skip(unsigned long long count) override;

      private:
        CFile& m_file;
        unsigned long long m_remaining;
    };

    enum class Result {
        loaded,   // the whole picture fitted and was copied in
        cropped,  // the picture was larger than the page; its top-left part was copied in
        newer,    // the version number is above 1.00: refused, the ink layer untouched
        damaged,  // a cut header, a size below 1 or above kMaxSide, fewer pixel bytes than the
                  // sizes promise, or a picture too large to allocate: refused, the ink layer
                  // untouched
    };

    static constexpr std::size_t kHeaderSize = 14;
    // The most rows or columns a page file may claim. No screen the program runs on comes near
    // it, and a picture of 8192 x 8192 is 192 MB, which a reader of the whole stored picture may
    // still allocate; a header beyond it is taken for damage, not for a page.
    static constexpr int kMaxSide = 8192;

    // The version text and the two sizes, least significant byte first.
    static void WriteHeader(CSafeFile& file, int rows, int columns);
    // The whole ink layer (width and height from its description) as packed bottom-up BGR rows.
    static void WritePixels(CSafeFile& file, CDC* pInkDC, const BITMAP& inkInfo);
    // Reads a page file into the ink layer at the top left. Only the part the layer shows is
    // read, row by row, the rest passed over: memory stays a small multiple of the ink layer's
    // size whatever the file claims. Throws CFileException when the source fails; the ink layer
    // is then untouched.
    static Result ReadPageFile(Source& file, CDC* pInkDC, const BITMAP& inkInfo);

    // The stored picture as written, C wide and R tall, neither turned nor cropped: for readers
    // that show a page as it is kept rather than fit it to a canvas. No picture when the result
    // is newer or damaged; throws CFileException when the source fails.
    struct StoredPicture {
        Result result;
        std::unique_ptr<Dib24> picture;
    };
    static StoredPicture ReadStoredPicture(Source& file);

    // The version check and the sizes R and C, or the refusal; the source is left at the first
    // stored row. For readers that take the rows one by one.
    static Result ReadHeader(Source& file, int& rows, int& columns);

    // The version number read from the second byte of the version field on, as the C library's
    // text-to-number conversion reads it (independent of the locale); 0 when there is no number.
    static double VersionNumber(const unsigned char (&version)[6]);

  private:
    // rows x columns x 3 pixel bytes into a picture of width x height; null when they are
    // missing or the picture cannot be had.
    static std::unique_ptr<Dib24> ReadPixels(Source& file, int width, int height);
    // The block of `rows` stored rows from `firstRow` on, `pixels` pixels from the start of each,
    // of a stored picture of `columns` pixels a row, as a picture `pixels` wide and `rows` tall;
    // the source is left after the block's last row. Null when bytes are missing.
    static std::unique_ptr<Dib24> ReadBlock(Source& file, int columns, int firstRow, int rows,
                                            int pixels);
};
