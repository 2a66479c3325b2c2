// A page file read straight into the picture the export writes: opened as the file layer opens
// every file (without blocking, and only when it is a plain file), its header checked by the page
// file reader (up to CPageFile::kMaxSide a side), and its rows read a block at a time into the
// keyed, scaled image. Beside that image the reader holds one block of rows, whatever the header
// claims.
#pragma once

#include <QImage>

#include <optional>
#include <string>

#include "platform/gdi/GdiTypes.h"

struct PagePicture {
    QImage image;         // null when there is none
    std::string problem;  // then why: "missing", "damaged", ...
};

// scale from 1 to kMaxScale; paper as for KeyedPicture.
PagePicture ReadPagePicture(const std::u16string& devicePath, int scale,
                            std::optional<COLORREF> paper);
