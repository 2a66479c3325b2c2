// The one-third picture of a page's ink, as the page overview shows it: each picture pixel stands
// for a 3 x 3 block of the page and shows ink wherever that block holds any, so that a one-pixel
// line never disappears. The key colour (magenta) marks a picture pixel without ink, as in the
// ink layer, so that the paper is laid under it the way it is under the page.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"

class Dib24;

// The picture's size for a page of width x height: a third of each, rounded down.
CSize ReducedSize(int width, int height);

// The ink layer reduced to its one-third picture. A block's pixel is the ink colour that covers
// most of the block (the one met first, reading row by row, where two cover as much), and the key
// colour when the block holds no ink. The last column and row of blocks also take the one or two
// page pixels that a third leaves over, so that no ink at the page's right or bottom edge is lost.
Surface ReduceInk(const Surface& ink);

// The same picture of a page kept as a 24-bit bottom-up picture of the page's own size (a page
// file's pixels as stored), without making the page's surface first.
Surface ReduceStoredInk(const Dib24& picture);
// The same into a picture already made, every pixel of it written over; one of another size than
// the reduced size of the picture's is left as it is.
void ReduceStoredInk(const Dib24& picture, Surface& out);
