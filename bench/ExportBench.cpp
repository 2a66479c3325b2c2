// Exporting a thousand pages to PNG files with skrivo-export's own code, beside the same page
// files read and encoded with Qt alone (QFile, a QImage over the bytes, QImageWriter). PNG
// encoding is most of both. The export also writes each file beside its target, makes them all
// durable in one flush and renames them into place, which the peer does not; with all that it
// must cost at most 1.3 times the Qt-only peer.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tools/skrivo-export/NoteExport.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPages = 1000;
constexpr int kWidth = 240;
constexpr int kHeight = 268;

// A page file of handwriting-like ink on the key colour: ten written lines of wavy strokes.
std::string PageFile(int page) {
    std::string bytes("b1.00\0", 6);
    for (const int value : {kHeight, kWidth})
        for (int i = 0; i < 4; ++i) bytes += char((value >> (8 * i)) & 0xFF);
    for (int stored = 0; stored < kHeight; ++stored) {
        const int y = kHeight - 1 - stored;
        for (int x = 0; x < kWidth; ++x) {
            const int line = y / 24;
            const double wave = 8 + 6 * std::sin((x + page + line * 7) * 0.35);
            const bool ink =
                line < 10 && x > 10 && x < 230 - line * 9 && std::abs(y % 24 - wave) < 1.2;
            bytes += ink ? std::string("\x80\x20\x10", 3) : std::string("\xFF\x00\xFF", 3);
        }
    }
    return bytes;
}

// The thousand pages, written once, and an output folder emptied before every run.
struct Book {
    Book() : temp("skrivo-bench-export"), base(temp.path()) {
        folder = base / "notes";
        fs::create_directories(folder);
        for (int i = 0; i < kPages; ++i)
            std::ofstream(folder / ("notefile" + std::to_string(i) + ".dat"), std::ios::binary)
                << PageFile(i);
    }
    fs::path Output() const {
        fs::remove_all(base / "out");
        fs::create_directories(base / "out");
        return base / "out";
    }
    TempFolder temp;
    fs::path base;
    fs::path folder;
};

const Book& TheBook() {
    static const Book book;
    return book;
}

void ExportSkrivo(benchmark::State& state) {
    const Book& book = TheBook();
    std::FILE* quiet = std::fopen("/dev/null", "w");
    ExportOptions options;
    options.folder = book.folder;
    options.note = 3;
    for (auto _ : state) {
        state.PauseTiming();
        options.output = book.Output();
        state.ResumeTiming();
        if (RunExport(options, quiet) != 0) state.SkipWithError("the export failed");
    }
    std::fclose(quiet);
}

void ExportQt(benchmark::State& state) {
    const Book& book = TheBook();
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path out = book.Output();
        state.ResumeTiming();
        for (int i = 0; i < kPages; ++i) {
            QFile file(QString::fromStdString(
                (book.folder / ("notefile" + std::to_string(i) + ".dat")).string()));
            if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read a page");
            const QByteArray bytes = file.readAll();
            // The pixels are bottom-up BGR rows: an image over them, turned the right way up.
            const QImage stored(reinterpret_cast<const uchar*>(bytes.constData()) + 14, kWidth,
                                kHeight, kWidth * 3, QImage::Format_BGR888);
            const QImage picture = stored.mirrored().convertToFormat(QImage::Format_RGB32);
            QImageWriter writer(
                QString::fromStdString((out / ("page" + std::to_string(i + 1) + ".png")).string()),
                "png");
            if (!writer.write(picture)) state.SkipWithError("cannot write a picture");
        }
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark("export/skrivo/240x268", ExportSkrivo)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("export/qt/240x268", ExportQt)->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
