// Painting the board on the main window's canvas: cells, counts, mines, marks and the explosion.
#include "Painting.h"

#include "Random.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kestrune {

namespace {

// Rays of one explosion.
constexpr int kRays = 30;

// The text of every count a cell can show, made once by the board's own text form.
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

// The square of one cell, corners included: x0 to x1 and y0 to y1.
struct Square {
    std::int64_t x0;
    std::int64_t y0;
    std::int64_t x1;
    std::int64_t y1;
};

// Which cell columns (or rows) can put a pixel on the canvas, indexed block * n + cell. Everything
// a cell draws, its count included, lies within its square.
std::array<bool, Board::kMaxSize * Board::kMaxSize> VisibleLines(const Geometry& geometry, int n, bool columns,
                                                                  int canvasExtent)
{
    std::array<bool, Board::kMaxSize * Board::kMaxSize> visible{};
    for (int block = 0; block < n; ++block)
        for (int cell = 0; cell < n; ++cell) {
            const PixelPoint origin = columns ? geometry.CellOrigin({cell, 0, block, 0})
                                              : geometry.CellOrigin({0, cell, 0, block});
            const std::int64_t first = columns ? origin.x : origin.y;
            const std::int64_t last = first + geometry.CellSize() - 1;
            visible[block * n + cell] = last >= 0 && first < canvasExtent;
        }
    return visible;
}

// The counts of one painting, worked out for every cell at the first opened one.
class Counts {
public:
    explicit Counts(const Board& board) : m_board(board) {}
    int At(int index)
    {
        if (m_counts.empty())
            m_counts = m_board.MinesAroundAll();
        return m_counts[index];
    }

private:
    const Board& m_board;
    std::vector<std::uint8_t> m_counts;
};

// The bevel: a DarkColor outline on FillColor, then LightColor lines on the bottom and right edges
// of an opened cell (sunken) or on the left and top edges of a closed one (raised). The pen stays
// LightColor for the mark.
void DrawBevel(Canvas& canvas, const Square& q, int cellSize, bool opened, const SettingsRecord& colors)
{
    canvas.SetBrushColor(colors.FillColor);
    canvas.SetPenColor(colors.DarkColor);
    canvas.Rectangle(q.x0, q.y0, q.x0 + cellSize, q.y0 + cellSize);
    canvas.SetPenColor(colors.LightColor);
    canvas.MoveTo(q.x0, q.y1);
    if (opened) {
        canvas.LineTo(q.x1, q.y1);
        canvas.LineTo(q.x1, q.y0);
    } else {
        canvas.LineTo(q.x0, q.y0);
        canvas.LineTo(q.x1, q.y0);
    }
}

// An opened mine that was not marked: BombColor over all but the last column and row, and the
// explosion from the centre after a defeat.
void DrawOpenedMine(Canvas& canvas, const Square& q, int cellSize, bool exploded, const SettingsRecord& colors)
{
    canvas.SetBrushColor(colors.BombColor);
    canvas.FillRect(q.x0, q.y0, q.x1, q.y1);
    if (exploded) {
        const std::int64_t h = cellSize / 2;
        DrawExplosion(canvas, q.x0 + h, q.y0 + h, cellSize, colors.BoomColor);
    }
}

// A marked mine: a BombColor ellipse outlined with the pen the bevel left, LightColor.
void DrawMark(Canvas& canvas, const Square& q, const SettingsRecord& colors)
{
    canvas.SetBrushColor(colors.BombColor);
    canvas.Ellipse(q.x0 + kMarkInset, q.y0 + kMarkInset, q.x1 - kMarkInset, q.y1 - kMarkInset);
}

}  // namespace

void PaintBoard(Canvas& canvas, const Board& board, const Geometry& geometry, const SettingsRecord& colors,
                bool exploded)
{
    const int n = board.Size();
    const int cellSize = geometry.CellSize();
    if (cellSize < 1)
        return;
    canvas.SetFontColor(colors.DarkColor);
    canvas.SetFontHeight(cellSize - kFontMargin);
    canvas.SetFontWidth(cellSize - kCountNarrowing);

    // Cells that cannot reach the canvas are skipped, a column or a row of them at a time.
    const auto visibleColumn = VisibleLines(geometry, n, true, canvas.Width());
    const auto visibleRow = VisibleLines(geometry, n, false, canvas.Height());

    Counts counts(board);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) {
                if (!visibleColumn[k * n + i])
                    continue;
                for (int l = 0; l < n; ++l) {
                    if (!visibleRow[l * n + j])
                        continue;
                    const Cell cell{i, j, k, l};
                    const int index = board.Index(cell);
                    const bool opened = board.OpenedAt(index) != 0;
                    const bool mine = board.MinesAt(index) != 0;
                    const bool marked = board.MarkedAt(index) != 0;
                    const PixelPoint origin = geometry.CellOrigin(cell);
                    const Square square{origin.x, origin.y, origin.x + cellSize - 1, origin.y + cellSize - 1};

                    DrawBevel(canvas, square, cellSize, opened, colors);
                    if (opened)
                        canvas.TextOut(square.x0 + kCountInset, square.y0 + kCountInset, CountText(counts.At(index)));
                    if (opened && mine && !marked)
                        DrawOpenedMine(canvas, square, cellSize, exploded, colors);
                    if (mine && marked)
                        DrawMark(canvas, square, colors);
                }
            }
}

void ClearBoardArea(Canvas& canvas, const Geometry& geometry)
{
    const std::int64_t extent = geometry.BoardExtent();
    canvas.SetBrushColor(kBackgroundColor);
    canvas.FillRect(geometry.OriginX(), geometry.OriginY(), geometry.OriginX() + extent, geometry.OriginY() + extent);
}

void DrawExplosion(Canvas& canvas, std::int64_t cx, std::int64_t cy, int cellSize, Color boomColor)
{
    const int h = cellSize / 2;
    canvas.SetPenColor(boomColor);
    SeedFromClock();
    for (int ray = 0; ray < kRays; ++ray) {
        const int dx = RandomBelow(cellSize) - h;
        const int dy = RandomBelow(cellSize) - h;
        canvas.MoveTo(cx, cy);
        canvas.LineTo(cx + dx, cy + dy);
    }
}

}  // namespace kestrune
