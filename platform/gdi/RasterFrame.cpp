// Rectangle frames: the closed path through the four corner pixels.
#include "platform/gdi/Raster.h"

namespace raster {

namespace {

struct Corner {
    i64 x;
    i64 y;
};

}  // namespace

void Frame(Surface& s, CRect clip, i64 l, i64 t, i64 r, i64 b, Pixel p) {
    // From the bottom-right corner anticlockwise on screen; a path of one-pixel lines leaves out
    // each end point, which the next line starts on.
    const Corner corners[4] = {{r - 1, b - 1}, {l, b - 1}, {l, t}, {r - 1, t}};
    for (int i = 0; i < 4; ++i) {
        const Corner& a = corners[i];
        const Corner& z = corners[(i + 1) % 4];
        ThinLine(s, clip, a.x, a.y, z.x, z.y, p);
    }
}

void Frame(Surface& s, CRect clip, i64 l, i64 t, i64 r, i64 b, const WidePen& pen) {
    const Corner corners[4] = {{r - 1, b - 1}, {l, b - 1}, {l, t}, {r - 1, t}};
    for (int i = 0; i < 4; ++i) {
        const Corner& a = corners[i];
        const Corner& z = corners[(i + 1) % 4];
        pen.Disc(s, clip, a.x, a.y);
        pen.Body(s, clip, a.x, a.y, z.x, z.y);
    }
}

}  // namespace raster
