// Drawing for tests that draw once.
#include "ScratchCanvas.h"

#include "BoardPainter.h"
#include "TextInk.h"

namespace kestrune {

Repainted PaintWholeBoard(Canvas& canvas, const Board& board, const Geometry& geometry, Style style, bool exploded)
{
    // The style's cell size is overwritten, so the drawing matches the geometry whatever the
    // caller set.
    style.cellSize = geometry.CellSize();
    BoardPainter painter;
    return painter.Paint(canvas, board, geometry, style, exploded);
}

std::optional<QFont> TextFont(int height, int width)
{
    // A fresh cache on each call shares no state between tests.
    TextCache texts;
    if (const TextFaces* faces = texts.FacesFor(height, width, 1))
        return MakeFont(faces->glyphs.pixelSize);
    // Nullopt when the cache finds no faces for that height and width.
    return std::nullopt;
}

}  // namespace kestrune
