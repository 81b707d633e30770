// The drawing rules of the board, written in the drawing calls of Drawing.h and nothing else.
#include "Painting.h"

#include "Board.h"
#include "Random.h"

#include <array>
#include <string>

namespace kestrune {

namespace {

// Each rule below sets every colour it draws with, and none relies on what an earlier call set.

// Where a cell's parts lie in its square, whose corners are (x0, y0) and (x1, y1).
// The count's character cell starts this far right of and below the corner (x0, y0).
constexpr int kCountInset = 2;
// The count's character cell is this much less high than the cell: the inset above it and a margin
// below it.
constexpr int kFontMargin = 5;
// Two digits at that height are wider than a large cell, so the count is also kept this much
// narrower than the cell: drawn from x0 + kCountInset, it ends by x1 - 1, clear of the light right
// edge, the next cell and the gap.
constexpr int kCountNarrowing = kCountInset + 1;
// A mine's mark is the ellipse in the square shrunk by this much on every side.
constexpr int kMarkInset = 3;
// Rays of one explosion.
constexpr int kRays = 30;

// The text of every count a cell can show, in the board's own text form.
const std::string& CountText(int count)
{
    static const std::array<std::string, Board::kMaxMinesAround + 1> texts = [] {
        std::array<std::string, Board::kMaxMinesAround + 1> made;
        for (int count = 0; count <= Board::kMaxMinesAround; ++count)
            made[count] = MinesAroundText(count);
        return made;
    }();
    return texts[count];
}

// The square of one cell, corners included: x0 to x1 and y0 to y1.
struct Square {
    std::int64_t x0;
    std::int64_t y0;
    std::int64_t x1;
    std::int64_t y1;
};

// The bevel: a dark outline on the fill, then light lines on the bottom and right edges of an
// opened cell (sunken) or on the left and top edges of a closed one (raised).
void DrawBevel(Drawing& drawing, const Square& q, bool opened, const Style& style)
{
    drawing.SetBrushColor(style.fill);
    drawing.SetPenColor(style.dark);
    drawing.Rectangle(q.x0, q.y0, q.x0 + style.cellSize, q.y0 + style.cellSize);
    drawing.SetPenColor(style.light);
    drawing.MoveTo(q.x0, q.y1);
    if (opened) {
        drawing.LineTo(q.x1, q.y1);
        drawing.LineTo(q.x1, q.y0);
    } else {
        drawing.LineTo(q.x0, q.y0);
        drawing.LineTo(q.x1, q.y0);
    }
}

// The count in dark digits on a box of the fill, at the height and width that keep it inside the
// cell.
void DrawCount(Drawing& drawing, const Square& q, int count, const Style& style)
{
    drawing.SetBrushColor(style.fill);
    drawing.SetFontColor(style.dark);
    drawing.SetFontHeight(style.cellSize - kFontMargin);
    drawing.SetFontWidth(style.cellSize - kCountNarrowing);
    drawing.TextOut(q.x0 + kCountInset, q.y0 + kCountInset, CountText(count));
}

// An opened mine that was not marked: the mine colour over all but the last column and row. The
// explosion goes on top after a defeat (DrawExplosion).
void DrawOpenedMine(Drawing& drawing, const Square& q, const Style& style)
{
    drawing.SetBrushColor(style.mine);
    drawing.FillRect(q.x0, q.y0, q.x1, q.y1);
}

// A marked mine: an ellipse of the mine colour outlined in the light one.
void DrawMark(Drawing& drawing, const Square& q, const Style& style)
{
    drawing.SetPenColor(style.light);
    drawing.SetBrushColor(style.mine);
    drawing.Ellipse(q.x0 + kMarkInset, q.y0 + kMarkInset, q.x1 - kMarkInset, q.y1 - kMarkInset);
}

}  // namespace

void DrawCell(Drawing& drawing, PixelPoint origin, const CellLook& look, const Style& style)
{
    const Square q{origin.x, origin.y, origin.x + style.cellSize - 1, origin.y + style.cellSize - 1};
    DrawBevel(drawing, q, look.opened, style);
    if (look.opened)
        DrawCount(drawing, q, look.count, style);
    if (look.openedMine)
        DrawOpenedMine(drawing, q, style);
    if (look.mark)
        DrawMark(drawing, q, style);
}

void DrawExplosion(Drawing& drawing, PixelPoint origin, const Style& style)
{
    const int h = style.cellSize / 2;
    const std::int64_t cx = origin.x + h;
    const std::int64_t cy = origin.y + h;
    drawing.SetPenColor(style.explosion);
    SeedFromClock();
    for (int ray = 0; ray < kRays; ++ray) {
        const int dx = RandomBelow(style.cellSize) - h;
        const int dy = RandomBelow(style.cellSize) - h;
        drawing.MoveTo(cx, cy);
        drawing.LineTo(cx + dx, cy + dy);
    }
}

void ClearBoardArea(Drawing& drawing, const Geometry& geometry)
{
    const std::int64_t extent = geometry.BoardExtent();
    drawing.SetBrushColor(kBackgroundColor);
    drawing.FillRect(geometry.OriginX(), geometry.OriginY(), geometry.OriginX() + extent, geometry.OriginY() + extent);
}

}  // namespace kestrune
