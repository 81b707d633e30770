// Images for the painting tests to draw on, filled with a colour no painting uses, so that every
// pixel left alone shows.
#pragma once

#include <QImage>

inline constexpr QRgb kUntouched = qRgb(0x12, 0x34, 0x56);

// An image of pixelWidth x pixelHeight image pixels, ratio of them to a logical pixel.
QImage BlankImage(int pixelWidth, int pixelHeight, int ratio = 1);

// A canvas of width x height logical pixels at scale image pixels each, as a screen of that density
// gives one; trim image pixels fewer across and down (less than scale), so that the last logical
// pixels may be cut.
QImage BlankCanvas(int width, int height, int scale = 1, int trim = 0);
