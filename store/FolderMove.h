// The change of a note book's save folder: every note file from one folder into another, whole or
// nothing, and finished by the next start after a crash part-way.
#pragma once

#include <functional>
#include <string>

namespace FolderMove {

// Told the folder a start must open: the new one as soon as a start there would find every page,
// and the old one again when the files went back.
using StoreFolder = std::function<void(const std::u16string& folder)>;

// Two spellings of one host folder ("\A\\B" and "\A\B", a trailing "\") are the same folder.
bool SameFolder(const std::u16string& a, const std::u16string& b);

// Moves every note file of `folder` into `to`. Whole or nothing: when `to` cannot be written or
// holds note files of its own, or a rename fails, the files go back and the file error is raised.
// A record in `to` names the old folder while the files move, so that a start there after a crash
// gathers the rest (Finish). takeInParked runs once the new folder is stored, before the first
// rename: the note book makes a parked page a page of its own there. On return, and when the error
// is raised, `folder` names the folder that holds the book: `to`, or the old one when the files
// went back; an undo that failed half-way leaves the book in `to`, whose start gathers the rest.
void Move(std::u16string& folder, const std::u16string& to, const StoreFolder& storeFolder,
          const std::function<void()>& takeInParked);

// Gathers what an interrupted move left in the old folder that `folder`'s record names, and
// removes the record. Nothing to do when there is no record.
void Finish(const std::u16string& folder);

}  // namespace FolderMove
