// The makers of the Tools dialog's pictures. Magenta is the key colour of every one: where a
// picture is magenta, the dialog's grey (or what lies under the picture) shows.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

namespace art {

// The frame, 196 x 154, drawn at (20, 20) of the dialog: three tab boxes down the left (Size,
// Ink, Note). Page 0 shows an arrow and the word beside each box; pages 1 to 3 join that tab's
// box to a large panel with a grey gradient. Needs the host's font engine for the words.
constexpr int kFrameWidth = 196;
constexpr int kFrameHeight = 154;
Surface ToolsFrame(int page);

// A size row, 116 x 25, for size index 1 to 4 (widths 1, 2, 3, 5): the pen's dot and its width
// on grey, and a wavy stroke drawn with that pen on white. Opaque.
constexpr int kSizeRowWidth = 116;
constexpr int kSizeRowHeight = 25;
Surface SizeRow(int size);

// An ink jar, 32 x 32, for ink index 1 to 9; its ink is the exact ink colour.
constexpr int kJarSize = 32;
Surface InkJar(int ink);

// A note swatch, 42 x 42, for note index 1 to 4: a sheet in the exact note colour with a margin
// of key colour all round, through which a selection mark under it shows.
constexpr int kSwatchSize = 42;
Surface NoteSwatch(int note);

}  // namespace art
