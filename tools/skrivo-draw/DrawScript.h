// The drawing-script language of skrivo-draw: one command a line, integers separated by spaces,
// '#' starts a comment. Commands: surface W H, pen WIDTH R G B, nullpen, brush R G B, nullbrush,
// pixel X Y R G B, line X0 Y0 X1 Y1, ellipse L T R B, rect L T R B, patcopy X Y W H,
// whiteness X Y W H. Pens and brushes live until the end of the run.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"

class DrawScript {
  public:
    // Runs every line of in; false with a one-line message (naming the line) on a malformed one.
    bool Run(std::istream& in, std::string& error);
    // The last surface as a binary PPM; false if the script made none.
    bool WritePpm(std::ostream& out) const;

  private:
    bool RunLine(const std::string& line, int number, std::string& error);

    CDC m_dc;
    std::unique_ptr<CBitmap> m_bitmap;
    std::vector<std::unique_ptr<CPen>> m_pens;
    std::vector<std::unique_ptr<CBrush>> m_brushes;
};
