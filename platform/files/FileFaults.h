// Test hooks that make the file layer fail as a full disk, an I/O error or a refused rename
// would, at a chosen point. Off unless a test arms them; the program never does.
#pragma once

#include <cstddef>

namespace FileFaults {

// From now on, writes succeed until `bytes` more bytes have been written in all; the write that
// crosses the limit writes the bytes before it and then fails with diskFull.
void FailWritesAfter(std::size_t bytes);
// The n-th rename from now (1 for the next) fails with the file error; the others succeed.
void FailRename(int n);
// The n-th remove from now fails with the file error.
void FailRemove(int n);
// The next flush to disk fails with hardIO.
void FailFlush();
// Counts since the last Reset, for tests that walk every step.
int RenameCount();
int RemoveCount();
void Reset();

}  // namespace FileFaults
