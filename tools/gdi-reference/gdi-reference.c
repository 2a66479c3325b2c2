/* gdi-reference: runs a drawing script through a real GDI (Wine's, as a Winelib program) and
 * writes the surface as a binary PPM on standard output, so that skrivo-draw's pictures can be
 * compared with the ones GDI itself draws. It reads the drawing-script language of skrivo-draw
 * (tools/skrivo-draw/DrawScript.h) and is as strict about it: a line it cannot read fully ends
 * the run with status 2 and one line on standard error.
 *
 * A developer tool, built only on request (build.sh) and run through run.sh; the program and its
 * tests never need it. The GDI calls it makes are declared in GdiCalls.h.
 */
#include "GdiCalls.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Bigger surfaces would only exhaust memory, as in skrivo-draw. */
#define MAX_PIXELS (1LL << 28)
#define MAX_NUMBERS 5

struct command {
    const char* name;
    int numbers;
};

static const struct command commands[] = {
    {"surface", 2}, {"pen", 4},     {"nullpen", 0}, {"brush", 3},   {"nullbrush", 0}, {"pixel", 5},
    {"line", 4},    {"ellipse", 4}, {"rect", 4},    {"patcopy", 4}, {"whiteness", 4},
};

struct surface {
    HDC dc;
    HGDIOBJ bitmap;
    const unsigned char* bits; /* top-down rows of blue, green, red, each padded to 4 bytes */
    int width, height;
};

static int fail(int line, const char* why, const char* what) {
    fprintf(stderr, "line %d: %s%s\n", line, why, what);
    return 0;
}

/* A colour as GDI's RGB macro makes it: each channel cut to its low byte. */
static COLORREF colour(const long* n) {
    return GDI_RGB(n[0], n[1], n[2]);
}

/* A new all-white surface replaces the last one; only the last is written out. */
static int make_surface(struct surface* s, long width, long height) {
    struct bitmap_info info;
    void* bits = NULL;
    HGDIOBJ bitmap;

    memset(&info, 0, sizeof info);
    info.size = sizeof info - sizeof info.colours;
    info.width = width;
    info.height = -height;
    info.planes = 1;
    info.bit_count = 24;
    info.compression = COMPRESSION_NONE;
    if (!s->dc && !(s->dc = CreateCompatibleDC(NULL))) return 0;
    bitmap = CreateDIBSection(s->dc, &info, DIB_COLOURS_RGB, &bits, NULL, 0);
    if (!bitmap) return 0;
    SelectObject(s->dc, bitmap);
    if (s->bitmap) DeleteObject(s->bitmap);
    s->bitmap = bitmap;
    s->bits = bits;
    s->width = (int)width;
    s->height = (int)height;
    PatBlt(s->dc, 0, 0, s->width, s->height, ROP_WHITENESS);
    return 1;
}

/* Runs one line; 0 after reporting what was wrong with it. */
static int run_line(struct surface* s, char* text, int line) {
    const struct command* command = NULL;
    long n[MAX_NUMBERS];
    int count = 0;
    char* word;
    size_t i;

    if ((word = strchr(text, '#')) != NULL) *word = '\0';
    if ((word = strtok(text, " \t\r\n")) == NULL) return 1;
    for (i = 0; i < sizeof commands / sizeof commands[0]; ++i)
        if (strcmp(word, commands[i].name) == 0) command = &commands[i];
    if (!command) return fail(line, "unknown command ", word);
    while ((word = strtok(NULL, " \t\r\n")) != NULL) {
        char* end;
        long long v;
        errno = 0;
        v = strtoll(word, &end, 10);
        if (end == word || *end != '\0' || errno == ERANGE || v < -2147483647LL - 1 ||
            v > 2147483647LL)
            return fail(line, "not an integer: ", word);
        if (count == MAX_NUMBERS) return fail(line, "too many numbers for ", command->name);
        n[count++] = (long)v;
    }
    if (count != command->numbers) return fail(line, "wrong count of numbers for ", command->name);

    if (strcmp(command->name, "surface") == 0) {
        if (n[0] < 1 || n[1] < 1) return fail(line, "surface size below 1", "");
        if ((long long)n[0] * n[1] > MAX_PIXELS) return fail(line, "surface too large", "");
        if (!make_surface(s, n[0], n[1])) return fail(line, "surface cannot be made", "");
        return 1;
    }
    if (!s->bitmap) return fail(line, "no surface yet", "");
    /* Pens and brushes live until the end of the run, as in skrivo-draw. */
    if (strcmp(command->name, "pen") == 0)
        SelectObject(s->dc, CreatePen(PEN_SOLID, (int)n[0], colour(n + 1)));
    else if (strcmp(command->name, "nullpen") == 0)
        SelectObject(s->dc, GetStockObject(STOCK_NULL_PEN));
    else if (strcmp(command->name, "brush") == 0)
        SelectObject(s->dc, CreateSolidBrush(colour(n)));
    else if (strcmp(command->name, "nullbrush") == 0)
        SelectObject(s->dc, GetStockObject(STOCK_NULL_BRUSH));
    else if (strcmp(command->name, "pixel") == 0)
        SetPixel(s->dc, (int)n[0], (int)n[1], colour(n + 2));
    else if (strcmp(command->name, "line") == 0) {
        MoveToEx(s->dc, (int)n[0], (int)n[1], NULL);
        LineTo(s->dc, (int)n[2], (int)n[3]);
    } else if (strcmp(command->name, "ellipse") == 0)
        Ellipse(s->dc, (int)n[0], (int)n[1], (int)n[2], (int)n[3]);
    else if (strcmp(command->name, "rect") == 0)
        Rectangle(s->dc, (int)n[0], (int)n[1], (int)n[2], (int)n[3]);
    else if (strcmp(command->name, "patcopy") == 0)
        PatBlt(s->dc, (int)n[0], (int)n[1], (int)n[2], (int)n[3], ROP_PATCOPY);
    else
        PatBlt(s->dc, (int)n[0], (int)n[1], (int)n[2], (int)n[3], ROP_WHITENESS);
    return 1;
}

/* The surface as skrivo-draw writes it: a P6 header, then red, green, blue per pixel. */
static int write_ppm(const struct surface* s) {
    const size_t stride = ((size_t)s->width * 3 + 3) & ~(size_t)3;
    unsigned char* row = malloc((size_t)s->width * 3);
    int x, y;

    if (!row) return 0;
    printf("P6\n%d %d\n255\n", s->width, s->height);
    for (y = 0; y < s->height; ++y) {
        const unsigned char* in = s->bits + (size_t)y * stride;
        for (x = 0; x < s->width; ++x) {
            row[3 * x] = in[3 * x + 2];
            row[3 * x + 1] = in[3 * x + 1];
            row[3 * x + 2] = in[3 * x];
        }
        fwrite(row, 3, (size_t)s->width, stdout);
    }
    free(row);
    return fflush(stdout) == 0 && !ferror(stdout);
}

int main(void) {
    struct surface s;
    char text[1024];
    int line = 0;

    memset(&s, 0, sizeof s);
    while (fgets(text, sizeof text, stdin)) {
        ++line;
        if (!strchr(text, '\n') && !feof(stdin)) {
            fprintf(stderr, "line %d: longer than %d characters\n", line, (int)sizeof text - 2);
            return 2;
        }
        if (!run_line(&s, text, line)) return 2;
    }
    if (!s.bitmap) {
        fprintf(stderr, "no surface\n");
        return 2;
    }
    GdiFlush();
    if (!write_ppm(&s)) {
        fprintf(stderr, "cannot write the picture\n");
        return 1;
    }
    return 0;
}
