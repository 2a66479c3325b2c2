// Matching a message against table entries.
#include "platform/ui/EventTable.h"

#include <algorithm>

bool EventEntry::Matches(UINT message, WPARAM wParam, LPARAM lParam) const {
    switch (m_kind) {
        case Kind::Message:
            return message == m_message;
        case Kind::Command:
            // wParam's low word carries the id, so only 16 bits are compared; the zero high word
            // keeps out control notifications with a nonzero code.
            return message == WM_COMMAND && LOWORD(wParam) == WORD(m_id) && HIWORD(wParam) == 0;
        case Kind::Control:
            return message == WM_COMMAND && LOWORD(wParam) == WORD(m_id) &&
                   HIWORD(wParam) == WORD(m_code);
        case Kind::Notify: {
            // A null lParam is turned away here because the header is read through it below.
            if (message != WM_NOTIFY || lParam == 0) return false;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            return header->code == m_code && header->idFrom == m_id;
        }
    }
    return false;
}

const EventEntry* EventTable::Find(UINT message, WPARAM wParam, LPARAM lParam) const {
    // Table order decides: when two entries match, the earlier one wins.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const EventEntry& e) {
        return e.Matches(message, wParam, lParam);
    });
    // Points into m_entries, so it is valid only while the table lives.
    return it == m_entries.end() ? nullptr : &*it;
}
