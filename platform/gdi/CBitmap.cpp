// Device-compatible bitmaps: every context on this host has the same 32-bit format.
#include "platform/gdi/CBitmap.h"

#include <new>

#include "platform/gdi/BitmapFaultPoint.h"

// Creates a bitmap's pixels and reports their layout; each failed creation leaves the bitmap
// without a surface, even if it had one before.
bool (*BitmapFaultPoint::g_takeFailure)() = nullptr;

bool CBitmap::CreateCompatibleBitmap(CDC* /*ref*/, int cx, int cy) {
    if (cx < 1 || cy < 1 || BitmapFaultPoint::Fails()) {
        m_surface.reset();
        return false;
    }
    // Only an allocation failure becomes false here; the old surface stays allocated until the new
    // one has been built.
    try {
        m_surface = std::make_unique<Surface>(cx, cy);
    } catch (const std::bad_alloc&) {
        m_surface.reset();
        return false;
    }
    return true;
}

bool CBitmap::GetBitmap(BITMAP* out) const {
    if (!m_surface || !out) return false;
    *out = BITMAP{};
    out->bmWidth = m_surface->width();
    out->bmHeight = m_surface->height();
    out->bmWidthBytes = LONG(m_surface->bytesPerRow());
    return true;
}
