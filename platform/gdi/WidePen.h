// A geometric pen wider than one pixel: strokes are regions, the pen's round disc at every point
// a path joins or ends and a body along every segment. Callers pass a clip cut to the surface.
#pragma once

#include "platform/gdi/Arith.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Insets.h"
#include "platform/gdi/Surface.h"

namespace raster {

class WidePen {
  public:
    WidePen(int width, Pixel p);
    // The disc centred on (x, y).
    void Disc(Surface& s, CRect clip, i64 x, i64 y) const;
    // The body between two points, without the end discs.
    void Body(Surface& s, CRect clip, i64 x0, i64 y0, i64 x1, i64 y1) const;
    // Disc, body, disc.
    void Line(Surface& s, CRect clip, i64 x0, i64 y0, i64 x1, i64 y1) const;

  private:
    int m_width;
    Pixel m_pixel;
    Insets m_discInsets;  // one per disc row
};

}  // namespace raster
