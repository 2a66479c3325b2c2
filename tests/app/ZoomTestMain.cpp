// A desktop of 1920 x 1200 for the zoom tests: Qt's offscreen platform given one screen, scaled by
// Qt to the pixel ratio the test program is built for (QT_SCALE_FACTOR, as the HiDPI tests do:
// the offscreen back end's own ratio would leave its backing store unscaled), before the host
// application is made.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstdio>
#include <filesystem>

#include "tests/support/TempFolder.h"

int main(int argc, char** argv) {
    const TempFolder folder("skrivo-zoom-screen");
    const std::filesystem::path config = folder.path() / "screen.json";
    FILE* f = std::fopen(config.c_str(), "w");
    if (f == nullptr) {
        std::perror(config.c_str());
        return 1;
    }
    std::fprintf(f,
                 "{\"screens\": [{\"name\": \"desktop\", \"x\": 0, \"y\": 0, \"width\": %d, "
                 "\"height\": %d, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n",
                 1920 * SKRIVO_TEST_RATIO, 1200 * SKRIVO_TEST_RATIO);
    if (std::fclose(f) != 0) {
        std::perror(config.c_str());
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
    qputenv("QT_SCALE_FACTOR", QByteArray::number(SKRIVO_TEST_RATIO));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
