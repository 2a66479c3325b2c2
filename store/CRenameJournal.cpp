// Renames that are undone unless committed.
#include "store/CRenameJournal.h"

#include "platform/files/CFile.h"

CRenameJournal::~CRenameJournal() {
    try {
        while (!m_done.empty()) {
            const auto& [from, to] = m_done.back();
            CFile::Rename(to, from);
            m_done.pop_back();
        }
    } catch (const CFileException&) {
        // The error that started the undo is the one the user is told about.
    }
}

void CRenameJournal::Rename(const std::u16string& from, const std::u16string& to) {
    CFile::Rename(from, to);
    m_done.emplace_back(from, to);
}
