/* The few GDI entry points and constants gdi-reference calls, declared here rather than taken
 * from the host's headers, so the tool needs nothing of them but the gdi32 it links to. Sizes
 * follow the 64-bit calling convention of that library: 32-bit integers and colours, handles as
 * pointers, every call in the Microsoft x64 convention. */
#ifndef GDI_CALLS_H
#define GDI_CALLS_H

#include <stdint.h>

#define GDICALL __attribute__((ms_abi))

typedef void* HDC;
typedef void* HGDIOBJ;
typedef uint32_t COLORREF;

struct bitmap_info {
    uint32_t size;
    int32_t width;
    int32_t height; /* negative: rows top-down */
    uint16_t planes;
    uint16_t bit_count;
    uint32_t compression;
    uint32_t size_image;
    int32_t x_pels_per_metre;
    int32_t y_pels_per_metre;
    uint32_t colours_used;
    uint32_t colours_important;
    uint32_t colours[1];
};

enum {
    COMPRESSION_NONE = 0,
    DIB_COLOURS_RGB = 0,
    PEN_SOLID = 0,
    STOCK_NULL_BRUSH = 5,
    STOCK_NULL_PEN = 8,
};

/* Raster operation codes: the pattern, and all ones. */
#define ROP_PATCOPY 0x00F00021u
#define ROP_WHITENESS 0x00FF0062u

/* A colour as GDI packs it: red in the low byte, then green, then blue. */
#define GDI_RGB(r, g, b) \
    ((COLORREF)(uint8_t)(r) | ((COLORREF)(uint8_t)(g) << 8) | ((COLORREF)(uint8_t)(b) << 16))

GDICALL HDC CreateCompatibleDC(HDC dc);
GDICALL HGDIOBJ CreateDIBSection(HDC dc, const struct bitmap_info* info, uint32_t usage,
                                 void** bits, void* section, uint32_t offset);
GDICALL HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
GDICALL int DeleteObject(HGDIOBJ object);
GDICALL HGDIOBJ GetStockObject(int which);
GDICALL HGDIOBJ CreatePen(int style, int width, COLORREF colour);
GDICALL HGDIOBJ CreateSolidBrush(COLORREF colour);
GDICALL COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
GDICALL int MoveToEx(HDC dc, int x, int y, void* previous);
GDICALL int LineTo(HDC dc, int x, int y);
GDICALL int Ellipse(HDC dc, int left, int top, int right, int bottom);
GDICALL int Rectangle(HDC dc, int left, int top, int right, int bottom);
GDICALL int PatBlt(HDC dc, int left, int top, int width, int height, uint32_t rop);
GDICALL int GdiFlush(void);

#endif
