// skrivo-icon: writes the program's icon for the desktop, one PNG per size into a hicolor tree
// (OUTPUT/NxN/apps/ID.png). Each size is one of the two pieces of icon art scaled by a whole
// factor, so that every art pixel stays a sharp square: 16 and 48 from the 16-pixel art, the
// others from the 32-pixel one. Used by the build; exit status 1 and one line when a file
// cannot be written.
#include <QImage>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <string>

#include "res/Art.h"
#include "tools/picture/KeyedPicture.h"

namespace {

struct IconSize {
    int pixels;
    bool smallArt;
};

constexpr IconSize kSizes[] = {{16, true},  {32, false},  {48, true},
                               {64, false}, {128, false}, {256, false}};

Dib24 ToDib(const Surface& art) {
    Dib24 dib(art.width(), art.height());
    dib.CopyFromSurface(0, 0, art.width(), art.height(), art, 0, 0);
    return dib;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skrivo-icon OUTPUT-FOLDER APPLICATION-ID\n");
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const std::string id = argv[2];
    const Dib24 small = ToDib(art::MainIconSmall());
    const Dib24 large = ToDib(art::MainIconLarge());
    for (const IconSize& size : kSizes) {
        const Dib24& art = size.smallArt ? small : large;
        const QImage icon = KeyedPicture(art, size.pixels / art.width(), std::nullopt);
        const std::string name = std::to_string(size.pixels) + "x" + std::to_string(size.pixels);
        const std::filesystem::path folder = output / name / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::filesystem::path file = folder / (id + ".png");
        if (error || !icon.save(QString::fromStdString(file.string()), "PNG")) {
            std::fprintf(stderr, "skrivo-icon: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
