// One export run: where the pages are, which of them, each read and pictured, then written.
#include "tools/skrivo-export/NoteExport.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/CPaper.h"
#include "platform/base/Utf.h"
#include "platform/files/CFile.h"
#include "platform/files/DevicePath.h"
#include "store/NoteFolder.h"
#include "tools/skrivo-export/PageReader.h"
#include "tools/skrivo-export/PageWriters.h"
#include "tools/skrivo-export/SavedSettings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitSkipped = 3;
// Exports longer than this tell their progress.
constexpr int kProgressFrom = 100;

void Say(std::FILE* messages, const std::string& line) {
    std::fprintf(messages, "skrivo-export: %s\n", line.c_str());
}

// Pages first to last through the writer, each one read from its file, pictured and written, or
// named and skipped. Returns how many were skipped, or -1 when the writer failed (told).
int WritePages(const std::function<std::u16string(int)>& fileOf, int first, int last, int scale,
               std::optional<COLORREF> paper, PageWriter& writer, std::FILE* messages) {
    const int total = last - first + 1;
    int skipped = 0;
    int nextTenth = 1;
    std::string failure;
    for (int page = first; page <= last; ++page) {
        const PagePicture read = ReadPagePicture(fileOf(page), scale, paper);
        if (read.image.isNull()) {
            Say(messages, "page " + std::to_string(page) + " " + read.problem + ", skipped");
            ++skipped;
        } else if (!writer.Write(page, read.image, failure)) {
            Say(messages, failure);
            return -1;
        }
        const int done = page - first + 1;
        if (total > kProgressFrom && done * 10 >= nextTenth * total) {
            Say(messages, std::to_string(done) + " of " + std::to_string(total) + " pages");
            ++nextTenth;
        }
    }
    return skipped;
}

// The note book takes an index file that is no plain file (a FIFO would never give its bytes)
// for none; the export says so, as it says of a page file.
void SayIfIndexIsNoPlainFile(const std::u16string& folder, std::FILE* messages) {
    const std::optional<fs::path> index = DevicePath::ToHost(folder + NoteFolder::kIndexName);
    struct stat status {};
    if (index && ::stat(index->c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        Say(messages, "note.info damaged (not a plain file), the pages counted from their files");
    }
}

}  // namespace

int RunExport(const ExportOptions& options, std::FILE* messages) {
    // The save folder as a device path under the root; a folder given on the command line is
    // made the root itself, so that any host folder can be read.
    const std::optional<SavedSettings> settings =
        !options.folder || !options.note ? std::optional(ReadSavedSettings()) : std::nullopt;
    std::u16string folder;
    if (options.folder) {
        DevicePath::SetRoot(fs::absolute(*options.folder));
    } else {
        folder = settings->savePath;
    }
    const std::optional<fs::path> hostFolder = DevicePath::ToHost(folder.empty() ? u"\\" : folder);
    std::error_code error;
    if (!hostFolder || !fs::is_directory(*hostFolder, error)) {
        Say(messages,
            "no save folder at " + (hostFolder ? hostFolder->string() : Utf::ToUtf8Lossy(folder)));
        return kExitFailed;
    }

    // The pages as the note book finds them at its next start.
    SayIfIndexIsNoPlainFile(folder, messages);
    const NoteFolder::StartPages start = NoteFolder::FindStartPages(folder);
    const int count = start.count;
    const int parkedAt = start.parkedAt;
    const bool parked = parkedAt >= 0;
    CFileStatus status;
    if (count == 0) {
        Say(messages, "no pages in " + hostFolder->string());
        return kExitFailed;
    }
    const int first = std::max(options.firstPage, 1);
    const int last = options.lastPage == 0 ? count : options.lastPage;
    if (first > count || last > count) {
        Say(messages, "the note book has " + std::to_string(count) + " pages, no page " +
                          std::to_string(first > count ? first : last));
        return kExitFailed;
    }
    // Every output is resolved and checked before anything is said or written.
    std::unique_ptr<PageWriter> writer;
    if (options.pdf) {
        writer = std::make_unique<PdfWriter>(options.output);
    } else {
        writer = std::make_unique<PngWriter>(options.output, int(std::to_string(count).size()));
    }
    std::string failure;
    std::error_code canonical;
    const fs::path saveFolder = fs::canonical(*hostFolder, canonical);
    if (canonical) {
        Say(messages, "no save folder at " + hostFolder->string());
        return kExitFailed;
    }
    if (!writer->Check(first, last, saveFolder, failure)) {
        Say(messages, failure);
        return kExitFailed;
    }
    if (CFile::GetStatus(folder + NoteFolder::kMoveRecordName, status)) {
        Say(messages,
            "a change of save folder was cut short (notemove.dat): pages not yet moved into this "
            "folder are not exported; starting Skrivo once finishes the move");
    }
    if (parked) {
        Say(messages, "page " + std::to_string(parkedAt + 1) +
                          " is read from notetemp.dat, where an interrupted move left it; Skrivo "
                          "puts it back at its next start");
    }

    const std::optional<COLORREF> paper =
        options.transparent ? std::nullopt
                            : std::optional(CPaper::NoteColor(
                                  options.note.value_or(settings ? settings->note : 1)));
    if (!writer->Open(failure)) {
        Say(messages, failure);
        return kExitFailed;
    }

    const auto fileOf = [&](int page) {
        return folder + (page - 1 == parkedAt ? std::u16string(NoteFolder::kTempName)
                                              : NoteFolder::PageName(page - 1));
    };
    const int skipped = WritePages(fileOf, first, last, options.scale, paper, *writer, messages);
    if (skipped < 0) return kExitFailed;
    if (!writer->Close(failure)) {
        Say(messages, failure);
        return kExitFailed;
    }
    const int total = last - first + 1;
    if (skipped == total) {
        Say(messages, "no page could be read, nothing written");
        return kExitFailed;
    }
    if (skipped > 0) {
        Say(messages, std::to_string(skipped) + " of " + std::to_string(total) + " pages skipped");
        return kExitSkipped;
    }
    return kExitDone;
}
