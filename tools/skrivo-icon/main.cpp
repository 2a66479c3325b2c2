// skrivo-icon: writes the program's icon for the desktop, one PNG per size into a hicolor tree
// (OUTPUT/NxN/apps/ID.png), at every size the program's icon comes in (each one of the two
// pieces of icon art scaled by a whole factor, so that every art pixel stays a sharp square).
// Used by the build; exit status 1 and one line when a file cannot be written.
#include <QImage>
#include <QString>

#include <cstdio>
#include <filesystem>
#include <string>

#include "res/Bitmaps.h"
#include "res/resource.h"
#include "tools/picture/KeyedPicture.h"

namespace {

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
    for (const int size : kMainIconSizes) {
        const QImage icon = KeyedPicture(ToDib(*LoadResIcon(IDR_MAINFRAME, size)), 1, std::nullopt);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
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
