// Pieces shared by the store tests and their child process: device files read and written
// whole, hand-made page files built from the layout, marked pages, and a note book opened the way
// the note window opens it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/CFile.h"
#include "platform/files/CSafeFile.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Surface.h"
#include "store/CNoteBook.h"
#include "tests/canvas/RecordingPrompt.h"

using Bytes = std::vector<unsigned char>;

// The small page most store tests use: 6 x 4 pixels, 86-byte page files.
constexpr int kTestWidth = 6;
constexpr int kTestHeight = 4;

inline const std::u16string kFolder = u"\\notes";

inline std::u16string PagePath(int n, const std::u16string& folder = kFolder) {
    const std::string digits = std::to_string(n);
    return folder + u"\\notefile" + std::u16string(digits.begin(), digits.end()) + u".dat";
}
inline std::u16string IndexPath(const std::u16string& folder = kFolder) {
    return folder + u"\\note.info";
}
inline std::u16string TempPath(const std::u16string& folder = kFolder) {
    return folder + u"\\notetemp.dat";
}

// The whole content of a device file, or nothing when it does not open.
inline std::optional<Bytes> ReadDeviceFile(const std::u16string& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) return std::nullopt;
    Bytes bytes;
    unsigned char chunk[4096];
    while (const unsigned n = file.Read(chunk, sizeof chunk))
        bytes.insert(bytes.end(), chunk, chunk + n);
    return bytes;
}

inline void WriteDeviceFile(const std::u16string& path, const Bytes& bytes) {
    CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    if (!bytes.empty()) file.Write(bytes.data(), unsigned(bytes.size()));
    file.Close();
}

inline Bytes LongBytes(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
            static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
}

// A page file made by hand from the layout: the version text, R, C, then R rows of C pixels,
// bottom row first, each pixel blue, green, red. color(x, y) is in screen coordinates of the
// file's picture (y = 0 is the top row, stored last).
inline Bytes MakePageFile(int rows, int columns, const std::function<COLORREF(int, int)>& color,
                          const Bytes& version = {'b', '1', '.', '0', '0', 0}) {
    Bytes out = version;
    const Bytes r = LongBytes(rows), c = LongBytes(columns);
    out.insert(out.end(), r.begin(), r.end());
    out.insert(out.end(), c.begin(), c.end());
    for (int stored = 0; stored < rows; ++stored) {
        const int y = rows - 1 - stored;
        for (int x = 0; x < columns; ++x) {
            const COLORREF p = color(x, y);
            out.push_back(GetBValue(p));
            out.push_back(GetGValue(p));
            out.push_back(GetRValue(p));
        }
    }
    return out;
}

// Page i of a book is all one colour, so a file or a canvas tells which page it holds.
inline COLORREF Marker(int i) {
    return RGB(BYTE(20 + 30 * i), BYTE(200 - 15 * i), BYTE(60 + 7 * i));
}
constexpr COLORREF kNoMarker = RGB(1, 1, 1);

inline Bytes MarkedPage(int i, int width, int height) {
    return MakePageFile(height, width, [i](int, int) { return Marker(i); });
}

// The marked page a file holds: its marker number, -1 when the file is missing, -2 otherwise.
inline int FileMarker(const std::u16string& path, int width = kTestWidth,
                      int height = kTestHeight) {
    const std::optional<Bytes> bytes = ReadDeviceFile(path);
    if (!bytes) return -1;
    for (int i = 0; i < 20; ++i)
        if (*bytes == MarkedPage(i, width, height)) return i;
    return -2;
}

// The colour every pixel of a surface holds, or kNoMarker when they differ.
inline COLORREF UniformColor(const Surface& s) {
    const Pixel first = s.at(0, 0);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.at(x, y) != first) return kNoMarker;
    return ToColorRef(first);
}

inline void FillInk(CInkCanvas* canvas, COLORREF color) {
    Surface& ink = *canvas->GetInkDC()->GetSurface();
    for (int y = 0; y < ink.height(); ++y)
        for (int x = 0; x < ink.width(); ++x) ink.row(y)[x] = ToPixel(color);
    canvas->SetModified(true);
}

// The prompt every test book tells the user through, as the note window's tells the real one.
inline RecordingPrompt& TestPrompt() {
    static RecordingPrompt prompt;
    return prompt;
}

// Where the kill tests keep the folder a change of folder had stored, standing in for the
// settings: written whole, as the registry file is.
inline const std::u16string kStoredFolderPath = u"\\savepath.dat";

inline void StoreFolder(const std::u16string& folder) {
    CSafeFile file(kStoredFolderPath);
    file.Write(folder.data(), unsigned(folder.size() * sizeof(char16_t)));
    file.Commit();
}

// The stored folder, or the given one when none was stored.
inline std::u16string StoredFolder(const std::u16string& otherwise) {
    const std::optional<Bytes> bytes = ReadDeviceFile(kStoredFolderPath);
    if (!bytes) return otherwise;
    std::u16string folder(bytes->size() / 2, u'\0');
    for (std::size_t i = 0; i < folder.size(); ++i)
        folder[i] = char16_t((*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8));
    return folder;
}

// A note book opened as the note window opens it: paper, folder, the blank page 0, the index.
struct OpenBook {
    OpenBook(int width, int height, const std::u16string& folder = kFolder,
             int maxCount = CNoteBook::kMaxCount)
        : screen(width, height), dc(screen) {
        if (!paper.CreateCompatibleBitmap(&dc, width, height))
            throw std::runtime_error("the test book's paper could not be made");
        book = std::make_unique<CNoteBook>(width, height, TestPrompt(), maxCount);
        book->SetPaper(&paper);
        book->SetFolder(folder);
        canvas = book->NewPage();
        canvas->SetModified(false);
        stored = book->LoadIndex();
    }
    Surface& Ink() { return *canvas->GetInkDC()->GetSurface(); }
    // Goes to page n and tells which marked page it shows.
    COLORREF PageAt(int n) {
        canvas = book->GoToPage(n);
        return canvas ? UniformColor(Ink()) : kNoMarker;
    }
    // The marker of every page, first to last.
    std::vector<COLORREF> Pages() {
        std::vector<COLORREF> out;
        for (int i = 0; i < book->GetCount(); ++i) out.push_back(PageAt(i));
        return out;
    }

    Surface screen;
    CDC dc;
    CBitmap paper;
    std::unique_ptr<CNoteBook> book;
    CInkCanvas* canvas = nullptr;
    bool stored = false;
};
