// A bitmap in the display's format: owns one Surface once created.
#pragma once

#include <memory>

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

class CDC;

// The platform's description of a bitmap.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
};

class CBitmap {
  public:
    CBitmap() = default;
    virtual ~CBitmap() = default;

    // Makes a cx x cy surface in the reference context's format (always 32-bit xRGB here), white.
    // False when the pixels cannot be had or a size is below 1.
    [[nodiscard]] bool CreateCompatibleBitmap(CDC* ref, int cx, int cy);
    void DeleteObject() { m_surface.reset(); }
    [[nodiscard]] bool GetBitmap(BITMAP* out) const;

    Surface* surface() { return m_surface.get(); }
    const Surface* surface() const { return m_surface.get(); }
    explicit operator bool() const { return m_surface != nullptr; }

  private:
    std::unique_ptr<Surface> m_surface;
};
