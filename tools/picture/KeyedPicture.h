// A device picture as a Qt image for the files the tools write (page exports, the desktop icon):
// the key colour becomes paper or transparency, and every pixel a square of scale x scale.
#pragma once

#include <QImage>

#include <optional>

#include "platform/gdi/Dib24.h"

// The largest factor the tools accept: a 240 x 320 page then makes a 3840 x 5120 picture.
inline constexpr int kMaxScale = 16;

// paper: the colour of a pixel without ink, or nothing for transparency (an ARGB32 image whose
// key-colour pixels are all zero). Every other pixel keeps its exact colour. scale from 1 to
// kMaxScale; a null image when the pixels cannot be had.
QImage KeyedPicture(const Dib24& picture, int scale, std::optional<COLORREF> paper);
// One stored row of packed BGR pixels into a row of the image, each pixel repeated scale times;
// empty is what a key-colour pixel becomes. For readers that fill an image row by row.
void KeyedRow(const BYTE* bgr, int width, int scale, QRgb empty, QRgb* out);
// The pixel that stands for no ink: the paper's colour, or transparency.
QRgb KeyedEmpty(std::optional<COLORREF> paper);
