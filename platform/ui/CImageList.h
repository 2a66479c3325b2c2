// An image list: small pictures of one size, addressed by index, that a tree shows beside its
// items. A CImageList is a handle: it borrows the list it is attached to and never frees it.
#pragma once

#include <vector>

#include "platform/gdi/Surface.h"
#include "platform/ui/UiTypes.h"

// Magenta pixels are transparent.
struct ImageList {
    std::vector<Surface> images;
};
using HIMAGELIST = const ImageList*;

class CImageList {
  public:
    // False when the handle stands for a list already or hImageList is null.
    BOOL Attach(HIMAGELIST hImageList);
    // Lets go of the list and returns it.
    HIMAGELIST Detach();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    int GetImageCount() const;

  private:
    HIMAGELIST m_hImageList = nullptr;
};
