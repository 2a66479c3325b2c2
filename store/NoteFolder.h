// The names a note book's files have in its save folder, and which pages a folder holds: shared
// by the note book and by the tools that read a save folder without opening a note book.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NoteFolder {

inline constexpr const char16_t* kIndexName = u"\\note.info";
inline constexpr const char16_t* kTempName = u"\\notetemp.dat";
// In the folder a book moves into, while it moves: the old folder's path, 16-bit characters.
inline constexpr const char16_t* kMoveRecordName = u"\\notemove.dat";
// The file whose lock keeps a second program out of the folder while a book is open there.
inline constexpr const char16_t* kLockName = u"\\notelock.dat";

// "\notefile%d.dat", formatted as 8-bit text and widened.
std::u16string PageName(int n);
// The index of a page file's name ("notefile12.dat"), or -1 for any other name, including the
// leading zeros and the numbers the writer never makes.
int PageIndexOf(std::u16string_view name);
// The indexes of the page files in the folder (the root when empty), in increasing order.
std::vector<int> StoredPages(const std::u16string& folder);
// The count the folder's index file holds: nothing when there is no index file, 0 when it is cut
// short.
std::optional<int> ReadIndexCount(const std::u16string& folder);
// The first index that StoredPages' list lacks: where a page parked by an interrupted move or
// delete goes back.
int FirstGap(const std::vector<int>& pages);
// The pages of the book those page files make. The count is always backed by files: it runs over
// them from 0 on, past a single missing page only where the index counts it (a page never saved).
// A file beyond that is none of the book's.
int CountPages(const std::vector<int>& pages, int indexCount);
// True for the names of the files that make a note book: pages, the index and the parked page.
bool IsNoteFile(std::u16string_view name);

// The pages a start finds in the folder, worked out from its files alone: the note book opens
// these and the export shows exactly these.
struct StartPages {
    int count = 0;        // pages of the book, the parked page included
    int parkedAt = -1;    // the page "\notetemp.dat" stands for (the first gap), or -1
    bool stored = false;  // an index file or any page file: there is a stored page 1
};
StartPages FindStartPages(const std::u16string& folder);

}  // namespace NoteFolder
