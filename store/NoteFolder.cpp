// Page file names, both ways, and the page files a folder holds.
#include "store/NoteFolder.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>

#include "platform/files/CFile.h"
#include "platform/files/Folder.h"

namespace NoteFolder {

std::u16string PageName(int n) {
    char name[256];
    std::snprintf(name, sizeof name, "\\notefile%d.dat", n);
    const std::string_view text(name);
    return std::u16string(text.begin(), text.end());
}

int PageIndexOf(std::u16string_view name) {
    constexpr std::u16string_view prefix = u"notefile";
    constexpr std::u16string_view suffix = u".dat";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix)) {
        return -1;
    }
    const std::u16string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 1 && digits.front() == u'0') return -1;
    std::string narrow;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return -1;
        narrow += char(c);
    }
    int index = -1;
    const auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), index);
    // The count is index + 1 and must stay an int.
    return ec == std::errc{} && index < INT_MAX ? index : -1;
}

std::vector<int> StoredPages(const std::u16string& folder) {
    std::vector<int> pages;
    for (const FolderEntry& entry : Folder::Enumerate(folder.empty() ? u"\\" : folder)) {
        const int index = entry.isDirectory ? -1 : PageIndexOf(entry.name);
        if (index >= 0) pages.push_back(index);
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

std::optional<int> ReadIndexCount(const std::u16string& folder) {
    CFile index;
    if (!index.Open(folder + kIndexName, CFile::modeRead | CFile::typeBinary)) return std::nullopt;
    unsigned char bytes[4] = {};
    const bool whole = index.Read(bytes, sizeof bytes) == sizeof bytes;
    return static_cast<std::int32_t>(
        whole ? std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                    std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24
              : 0u);
}

int FirstGap(const std::vector<int>& pages) {
    int gap = 0;
    while (gap < int(pages.size()) && pages[std::size_t(gap)] == gap) ++gap;
    return gap;
}

int CountPages(const std::vector<int>& pages, int indexCount) {
    int count = 0;
    for (const int page : pages) {
        if (page != count && !(page - 1 == count && page < indexCount)) break;
        count = page + 1;
    }
    return count;
}

bool IsNoteFile(std::u16string_view name) {
    return PageIndexOf(name) >= 0 || name == std::u16string_view(kIndexName + 1) ||
           name == std::u16string_view(kTempName + 1);
}

StartPages FindStartPages(const std::u16string& folder) {
    // The index lags a crash between a page's save and its own, and a damaged one (a count below
    // 1, or past the last file) must neither hide nor invent pages: the page files present give
    // the count, and the index only vouches for a page that has no file.
    const std::optional<int> indexCount = ReadIndexCount(folder);
    std::vector<int> pages = StoredPages(folder);
    StartPages start;
    CFileStatus status;
    if (CFile::GetStatus(folder + kTempName, status) && !status.m_isDirectory &&
        !status.m_isSpecial) {
        start.parkedAt = FirstGap(pages);
        pages.insert(pages.begin() + start.parkedAt, start.parkedAt);
    }
    start.count = CountPages(pages, indexCount.value_or(0));
    start.stored = indexCount || !pages.empty();
    return start;
}

}  // namespace NoteFolder
