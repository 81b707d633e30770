// Drawing for tests that draw once: a canvas with a text cache of its own, a whole painting, and the counts' font.
#pragma once

#include "Board.h"
#include "Canvas.h"
#include "Geometry.h"
#include "Repainted.h"
#include "Style.h"
#include "TextCache.h"

#include <QFont>
#include <QImage>

#include <optional>

namespace kestrune {

namespace detail {
// Made before the canvas that draws with it.
struct OwnTexts {
    TextCache texts;
};
}  // namespace detail

// A canvas whose text cache goes with it, for a drawing not repeated.
class ScratchCanvas : private detail::OwnTexts, public Canvas {
public:
    explicit ScratchCanvas(QImage& image) : Canvas(image, texts) {}
};

// Every cell of the board painted by a board painter of its own, as a board's first painting: laid
// out by geometry and drawn in style at the geometry's cell size.
Repainted PaintWholeBoard(Canvas& canvas, const Board& board, const Geometry& geometry, Style style, bool exploded);

// The font TextOut uses for a character cell of at most height image pixels and texts of digits at
// most width image pixels wide, or none.
std::optional<QFont> TextFont(int height, int width = Drawing::kAnyWidth);

}  // namespace kestrune
