// An icon as data: the same picture at several sizes (the device's 32 x 32 and 16 x 16, and
// larger ones for a desktop). Magenta pixels are transparent.
#pragma once

#include <vector>

#include "platform/gdi/Surface.h"

struct IconResource {
    std::vector<Surface> images;
};
