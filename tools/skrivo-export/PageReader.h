// A page file read straight into the picture the export writes: opened without blocking and
// only when it is a plain file, its header checked against a sane bound, and its rows read a
// block at a time into the keyed, scaled image. Beside that image the reader holds one block of
// rows, whatever the header claims.
#pragma once

#include <QImage>

#include <optional>
#include <string>

#include "platform/gdi/GdiTypes.h"

// The largest page side the export reads; a header beyond it is damaged. The largest screens
// made are 7,680 pixels wide, so every page a note book writes fits, and the largest page the
// export accepts is a 192 MB file.
inline constexpr int kMaxPageSide = 8192;

struct PagePicture {
    QImage image;         // null when there is none
    std::string problem;  // then why: "missing", "damaged", ...
};

// scale from 1 to kMaxScale; paper as for KeyedPicture.
PagePicture ReadPagePicture(const std::u16string& devicePath, int scale,
                            std::optional<COLORREF> paper);
