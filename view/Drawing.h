// The drawing calls the board's painting is written in, each with the pixels it sets.
#pragma once

#include "Types.h"

#include <cstdint>
#include <limits>
#include <string_view>

namespace kestrune {

// A surface of logical pixels. A rectangle (left, top, right, bottom) covers the pixels from left
// to right - 1 and from top to bottom - 1; an empty one (right <= left or bottom <= top) draws
// nothing. Coordinates may be any values within +-2^60, and what falls off the surface is not
// drawn. Colours are 0x00BBGGRR; a high byte is ignored. Every call draws at once: what a later
// call draws covers what an earlier one drew.
//
// The canvas (canvas/Canvas.h) draws these into an image, however fast it can; a painting asks
// for nothing else of it, so the same painting also measures what it would touch
// (painter/DrawingBounds.h).
class Drawing {
public:
    virtual ~Drawing() = default;

    // The fill of Rectangle, FillRect and Ellipse, and the opaque background of text.
    virtual void SetBrushColor(Color color) = 0;
    // Lines and outlines, always 1 pixel wide.
    virtual void SetPenColor(Color color) = 0;
    // The pixels of the characters of text.
    virtual void SetFontColor(Color color) = 0;
    // Height in pixels of the character cell (ascent plus descent). Text is drawn in the platform's
    // sans-serif face, without antialiasing, at the largest size whose character cell is not higher
    // than this; when no size is that small, no text is drawn.
    virtual void SetFontHeight(int height) = 0;
    // Narrows that size where texts of digits would be wider than width pixels: the size is then
    // also the largest at which every text of one or two decimal digits ends, box and ink, within
    // width pixels of where it starts. kAnyWidth sets no such limit; below 1 nothing fits.
    virtual void SetFontWidth(int width) = 0;
    static constexpr int kAnyWidth = std::numeric_limits<int>::max();

    // A 1-pixel pen outline on the outermost pixels of the rectangle, the inside filled with the
    // brush. A rectangle one or two pixels wide or high is all outline.
    virtual void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) = 0;
    // The rectangle filled with the brush, no outline: its right column and bottom row are left out
    // by the rectangle's own rule.
    virtual void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) = 0;
    // The ellipse inscribed in the rectangle: the pixels whose centres lie inside it, mirror-
    // symmetric about both middle axes. Its boundary pixels (those with a side-neighbour outside
    // it) form a closed 1-pixel pen outline; the rest is filled with the brush. Rectangles wider or
    // higher than 2^31 pixels draw nothing.
    virtual void Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) = 0;

    // Sets the current position.
    virtual void MoveTo(std::int64_t x, std::int64_t y) = 0;
    // A 1-pixel pen line from the current position to (x, y), which becomes the current position.
    // The start pixel is drawn, the end pixel is not. Along the longer axis every pixel is visited
    // once; across it the pixel nearest the ideal line is taken, a tie going away from the start.
    virtual void LineTo(std::int64_t x, std::int64_t y) = 0;

    // The text with the top-left corner of its first character cell at (x, y): the box of the
    // text's advance width by the character cell's height is filled with the brush, then the
    // characters are drawn in the font colour, baseline at y + ascent (where a glyph reaches beyond
    // the box, so does its ink). An empty text draws nothing. Text is UTF-8.
    virtual void TextOut(std::int64_t x, std::int64_t y, std::string_view text) = 0;

protected:
    Drawing() = default;
    Drawing(const Drawing&) = default;
    Drawing& operator=(const Drawing&) = default;
};

}  // namespace kestrune
