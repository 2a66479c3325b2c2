// Image list handles.
#include "platform/ui/CImageList.h"

#include <utility>

BOOL CImageList::Attach(HIMAGELIST hImageList) {
    // An attached handle keeps its list; call Detach before attaching another.
    if (m_hImageList != nullptr || hImageList == nullptr) return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach() {
    // Returns null when nothing was attached; the list itself is untouched.
    return std::exchange(m_hImageList, nullptr);
}

int CImageList::GetImageCount() const {
    return m_hImageList ? int(m_hImageList->images.size()) : 0;
}
