// The autosave's writer: a copy of the page, taken on the user-interface thread, written on a
// thread of its own the same crash-safe way a page turn writes (a new file, flushed, renamed
// over), so that no stylus event ever waits for the disk. One write at a time; whoever writes the
// folder next waits for it first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/gdi/Dib24.h"
#include "store/FileIdentity.h"

struct PageSnapshot {
    std::u16string pagePath;
    int rows = 0;
    int columns = 0;
    Dib24 picture{1, 1};
    // The page file as the book last read or wrote it: it is not written over when it changed.
    std::optional<FileIdentity> knownPage;
    // The index too, when the count changed since it was written; unless it changed from outside.
    bool writeIndex = false;
    std::u16string indexPath;
    int count = 0;
    std::optional<FileIdentity> knownIndex;
};

struct SaveOutcome {
    enum class Kind {
        written,      // the page (and the index when asked) is on disk
        pageChanged,  // another program changed the page file: nothing was written
        failed,       // the write failed; the page file is as it was
    };
    Kind kind = Kind::failed;
    std::optional<FileIdentity> page;  // the page file as written
    bool indexWritten = false;
    bool indexChanged = false;  // asked for, but another program changed the index: left alone
    std::optional<FileIdentity> index;  // the index as written
    std::u16string error;               // the failure's message
};

// Writes the snapshot, page first, then the index. A failure raises the file error.
SaveOutcome WriteSnapshot(const PageSnapshot& snapshot);

class CBackgroundSave {
  public:
    CBackgroundSave() = default;
    ~CBackgroundSave();  // waits for the write
    CBackgroundSave(const CBackgroundSave&) = delete;
    CBackgroundSave& operator=(const CBackgroundSave&) = delete;

    // Starts writing the snapshot, after waiting for the write before. done, when given, is
    // called on the writer's thread once the outcome is ready.
    void Start(PageSnapshot snapshot, std::function<void()> done);
    // Started and not yet waited for.
    bool Pending() const { return m_thread.joinable(); }
    // Waits for the write started last and gives its outcome; nothing when none is pending.
    std::optional<SaveOutcome> Wait();

  private:
    std::thread m_thread;
    SaveOutcome m_outcome;
};
