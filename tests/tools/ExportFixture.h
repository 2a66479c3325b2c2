// The export tests' fixture: a device root and a settings file of the test's own, a small note
// book written by the note book itself, and a run of the real skrivo-export program with its
// exit status and the lines it wrote on standard error.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempDevice.h"

// The note book's pages: 12 x 10 pixels, each with the ink listed here (every other pixel has
// none); page 3 has no ink at all.
inline constexpr int kPageWidth = 12;
inline constexpr int kPageHeight = 10;
using Ink = std::map<std::pair<int, int>, COLORREF>;
inline const std::vector<Ink> kBookInk = {
    {{{0, 0}, RGB(0, 0, 0)}, {{11, 9}, RGB(255, 0, 0)}, {{5, 4}, RGB(0, 0, 255)}},
    {{{3, 7}, RGB(0, 128, 0)}, {{6, 2}, RGB(255, 255, 255)}, {{11, 0}, RGB(254, 0, 255)}},
    {},
};
inline const std::u16string kSaveFolder = u"\\My documents\\Skrivo Doc";

struct ToolRun {
    int status = -1;
    std::vector<std::string> lines;  // standard error
    std::string output;              // standard output
    long peakKilobytes = 0;          // the program's peak resident size
};

class ExportTest : public TempDeviceTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the note book into the save folder through the note book itself.
    void WriteBook(const std::u16string& folder = kSaveFolder);
    // Runs skrivo-export with these arguments and the test's root and settings file. A run that
    // has not ended after half a minute is a hang: killed, and the test fails.
    ToolRun Export(const std::vector<std::string>& args) const;

    std::filesystem::path SaveFolder() const;
    // Every file of the save folder with its bytes.
    std::map<std::string, std::string> FolderContent() const;
    static std::string ReadHost(const std::filesystem::path& file) { return ReadHostFile(file); }

    // Each pixel of an exported picture against the book's ink at that scale: ink colours
    // exact, every other pixel the paper colour, or wholly transparent when there is no paper.
    static void ExpectPicture(const QImage& picture, const Ink& ink, int scale,
                              std::optional<COLORREF> paper);

    std::filesystem::path m_out;
    // The child finds the test's device and settings as the program would, through these.
    std::unique_ptr<SavedEnvironment> m_environment;
};
