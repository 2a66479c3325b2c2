// The Tools dialog's resources: template 179 and its pictures, the frames 163, 153, 155, 156,
// the size rows 145 to 148, the ink jars 157 to 162 and 164 to 166, the note swatches 175 to 178.
#pragma once

#include <memory>

#include "platform/gdi/Surface.h"

// One of the dialog's pictures by number; null for any other number. Needs the host's font
// engine for the frames' and rows' type.
std::unique_ptr<Surface> LoadToolsBitmap(unsigned id);
// Puts the template and every picture into the window layer's registry.
void RegisterToolsResources();
