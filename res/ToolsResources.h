// The Tools dialog's pictures: the frames 163, 153, 155, 156,
// the size rows 145 to 148, the ink jars 157 to 162 and 164 to 166, the note swatches 175 to 178.
#pragma once

#include <array>
#include <memory>

#include "platform/gdi/Surface.h"
#include "res/resource.h"

// The pictures in the order the dialog indexes them: frame by page 0 to 3, size row by size index,
// jar by ink index, swatch by note index (index 1 first).
inline constexpr std::array<unsigned, 4> kToolsFrameIds{IDB_FRAME_SUMMARY, IDB_FRAME_SIZE,
                                                        IDB_FRAME_INK, IDB_FRAME_NOTE};
inline constexpr std::array<unsigned, 4> kToolsSizeIds{IDB_SIZE_1, IDB_SIZE_2, IDB_SIZE_3,
                                                       IDB_SIZE_5};
inline constexpr std::array<unsigned, 9> kToolsInkIds{IDB_JAR_RED,   IDB_JAR_ORANGE, IDB_JAR_YELLOW,
                                                      IDB_JAR_BLUE,  IDB_JAR_TEAL,   IDB_JAR_LIME,
                                                      IDB_JAR_BLACK, IDB_JAR_GREY,   IDB_JAR_WHITE};
inline constexpr std::array<unsigned, 4> kToolsNoteIds{IDB_NOTE_YELLOW, IDB_NOTE_BLUE,
                                                       IDB_NOTE_ORANGE, IDB_NOTE_GREY};

// One of the dialog's pictures by number; null for any other number. Needs the host's font
// engine for the frames' and rows' type.
std::unique_ptr<Surface> LoadToolsBitmap(unsigned id);
// Puts every picture into the window layer's registry.
void RegisterToolsResources();
