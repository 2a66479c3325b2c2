// The autosave's write and the thread it runs on.
#include "store/CBackgroundSave.h"

#include <exception>
#include <utility>

#include "platform/files/CFileException.h"
#include "platform/files/CSafeFile.h"
#include "store/CPageFile.h"

namespace {

constexpr const char16_t* kNotSaved = u"The changes to this note could not be saved.";

void WriteCountFile(const std::u16string& path, int count) {
    const auto u = static_cast<unsigned>(count);
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    CSafeFile file(path);
    file.Write(bytes, sizeof bytes);
    file.Commit();
}

}  // namespace

SaveOutcome WriteSnapshot(const PageSnapshot& snapshot) {
    SaveOutcome outcome;
    if (!StillAsKnown(snapshot.pagePath, snapshot.knownPage)) {
        outcome.kind = SaveOutcome::Kind::pageChanged;
        return outcome;
    }
    {
        CSafeFile file(snapshot.pagePath);
        CPageFile::WriteHeader(file, snapshot.rows, snapshot.columns);
        file.Write(snapshot.picture.bits(), unsigned(snapshot.picture.size()));
        file.Commit();
    }
    // Looked at right after the rename: a replacement from outside in between would be taken for
    // the book's own file, a window of a few microseconds that no check before the rename closes.
    outcome.page = FileIdentity::Of(snapshot.pagePath);
    if (snapshot.writeIndex) {
        if (StillAsKnown(snapshot.indexPath, snapshot.knownIndex)) {
            WriteCountFile(snapshot.indexPath, snapshot.count);
            outcome.indexWritten = true;
            outcome.index = FileIdentity::Of(snapshot.indexPath);
        } else {
            outcome.indexChanged = true;
        }
    }
    outcome.kind = SaveOutcome::Kind::written;
    return outcome;
}

CBackgroundSave::~CBackgroundSave() {
    if (m_thread.joinable()) m_thread.join();
}

void CBackgroundSave::Start(PageSnapshot snapshot, std::function<void()> done) {
    if (m_thread.joinable()) m_thread.join();
    m_outcome = SaveOutcome{};
    // The outcome is only read after the join, which orders it after the thread's writes.
    m_thread = std::thread([this, snapshot = std::move(snapshot), done = std::move(done)] {
        try {
            m_outcome = WriteSnapshot(snapshot);
        } catch (const CFileException& error) {
            m_outcome.kind = SaveOutcome::Kind::failed;
            m_outcome.error = error.ErrorMessage();
        } catch (...) {
            m_outcome.kind = SaveOutcome::Kind::failed;
            m_outcome.error = kNotSaved;
        }
        if (done) done();
    });
}

std::optional<SaveOutcome> CBackgroundSave::Wait() {
    if (!m_thread.joinable()) return std::nullopt;
    m_thread.join();
    return m_outcome;
}
