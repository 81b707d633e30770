// Painting the board on the main window's canvas: cells, counts, mines, marks and the explosion.
#include "Painting.h"

#include "Random.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <span>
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

// An opened mine that was not marked: BombColor over all but the last column and row. The
// explosion goes on top after a defeat (DrawExplosion).
void DrawOpenedMine(Canvas& canvas, const Square& q, const SettingsRecord& colors)
{
    canvas.SetBrushColor(colors.BombColor);
    canvas.FillRect(q.x0, q.y0, q.x1, q.y1);
}

// A marked mine: a BombColor ellipse outlined with the pen the bevel left, LightColor.
void DrawMark(Canvas& canvas, const Square& q, const SettingsRecord& colors)
{
    canvas.SetBrushColor(colors.BombColor);
    canvas.Ellipse(q.x0 + kMarkInset, q.y0 + kMarkInset, q.x1 - kMarkInset, q.y1 - kMarkInset);
}

// The counts in DarkColor, at the height and width that keep them inside the cell.
void SetCountFont(Canvas& canvas, int cellSize, const SettingsRecord& colors)
{
    canvas.SetFontColor(colors.DarkColor);
    canvas.SetFontHeight(cellSize - kFontMargin);
    canvas.SetFontWidth(cellSize - kCountNarrowing);
}

// What a cell shows apart from the explosion, which changes with the clock.
struct Look {
    bool opened = false;
    int count = 0;            // shown once opened
    bool openedMine = false;  // opened and not marked
    bool mark = false;        // a marked mine

    static constexpr int kCount = 2 + 3 * (Board::kMaxMinesAround + 1);
    // 0 to kCount - 1, a different number for every look.
    int Number() const { return opened ? 2 + 3 * count + (openedMine ? 1 : mark ? 2 : 0) : mark ? 1 : 0; }
};

// A cell drawn step by step: the bevel, the count, an opened mine's fill and a mine's mark.
void DrawCell(Canvas& canvas, const Square& q, int cellSize, const Look& look, const SettingsRecord& colors)
{
    DrawBevel(canvas, q, cellSize, look.opened, colors);
    if (look.opened)
        canvas.TextOut(q.x0 + kCountInset, q.y0 + kCountInset, CountText(look.count));
    if (look.openedMine)
        DrawOpenedMine(canvas, q, colors);
    if (look.mark)
        DrawMark(canvas, q, colors);
}

// Small cells are drawn once per look into an image of their own, a stamp, which is then copied
// into place: a cell of a few pixels costs a few row copies instead of a dozen primitives each
// clipping and filling rows of a few pixels. A stamp is drawn by DrawCell on a canvas of the same
// scale, so it holds exactly the pixels DrawCell draws there. Kept for one cell size, scale and
// set of colours at a time, as the program paints with one at a time.
class CellStamps {
public:
    // Stamps of more image pixels than this are not kept; such cells cost their pixels anyway.
    static constexpr int kLargestStamp = 64 * 64;

    // The stamps for cells of the canvas's scale, or none when its cells are too large.
    static CellStamps* For(const Canvas& canvas, int cellSize, const SettingsRecord& colors)
    {
        const std::int64_t side = std::int64_t{cellSize} * canvas.Scale();
        if (side * side > kLargestStamp)
            return nullptr;
        static CellStamps stamps;
        if (stamps.m_cellSize != cellSize || stamps.m_scale != canvas.Scale() || stamps.m_fill != colors.FillColor
            || stamps.m_light != colors.LightColor || stamps.m_dark != colors.DarkColor
            || stamps.m_bomb != colors.BombColor) {
            stamps = CellStamps();
            stamps.m_cellSize = cellSize;
            stamps.m_scale = canvas.Scale();
            stamps.m_fill = colors.FillColor;
            stamps.m_light = colors.LightColor;
            stamps.m_dark = colors.DarkColor;
            stamps.m_bomb = colors.BombColor;
        }
        return &stamps;
    }

    // The stamp of a look, or none when its count reaches beyond the cell's square (a face whose
    // ink strays), since a stamp would cut it off: such a cell is drawn directly.
    const QImage* Of(const Look& look, const SettingsRecord& colors, TextCache& texts)
    {
        Stamp& stamp = m_stamps[look.Number()];
        if (stamp.state == State::kNotMade)
            Make(stamp, look, colors, texts);
        return stamp.state == State::kMade ? &stamp.image : nullptr;
    }

private:
    enum class State { kNotMade, kMade, kDrawDirectly };
    struct Stamp {
        State state = State::kNotMade;
        QImage image;
    };

    void Make(Stamp& stamp, const Look& look, const SettingsRecord& colors, TextCache& texts)
    {
        stamp.image = QImage(m_cellSize * m_scale, m_cellSize * m_scale, QImage::Format_RGB32);
        stamp.image.setDevicePixelRatio(m_scale);
        Canvas canvas(stamp.image, texts);
        SetCountFont(canvas, m_cellSize, colors);
        if (look.opened) {
            const Canvas::TextReach reach = canvas.TextReachOf(CountText(look.count));
            const bool empty = reach.left >= reach.right || reach.top >= reach.bottom;
            if (!empty && (kCountInset + reach.left < 0 || kCountInset + reach.top < 0
                           || kCountInset + reach.right > m_cellSize || kCountInset + reach.bottom > m_cellSize)) {
                stamp.state = State::kDrawDirectly;
                stamp.image = QImage();
                return;
            }
        }
        DrawCell(canvas, Square{0, 0, m_cellSize - 1, m_cellSize - 1}, m_cellSize, look, colors);
        stamp.state = State::kMade;
    }

    int m_cellSize = 0;
    int m_scale = 0;
    Color m_fill = 0;
    Color m_light = 0;
    Color m_dark = 0;
    Color m_bomb = 0;
    std::array<Stamp, Look::kCount> m_stamps;
};

// A cell that can put a pixel on the canvas, with its square and what it shows.
struct VisibleCell {
    Square square;
    Look look;
    int band;  // the row of cells across the board it lies in: block row times n plus row in the block
};

// The cells that can reach the canvas, in painting order: i, j, k, l, l fastest. Others are
// skipped a column or a row of them at a time, so painting costs what the canvas shows.
std::vector<VisibleCell> VisibleCells(const Canvas& canvas, const Board& board, const Geometry& geometry)
{
    const int n = board.Size();
    const int cellSize = geometry.CellSize();
    const auto visibleColumn = VisibleLines(geometry, n, true, canvas.Width());
    const auto visibleRow = VisibleLines(geometry, n, false, canvas.Height());
    Counts counts(board);
    std::vector<VisibleCell> cells;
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
                    const Look look{opened, opened ? counts.At(index) : 0, opened && mine && !marked, mine && marked};
                    const PixelPoint origin = geometry.CellOrigin(cell);
                    const Square square{origin.x, origin.y, origin.x + cellSize - 1, origin.y + cellSize - 1};
                    cells.push_back({square, look, l * n + j});
                }
            }
    return cells;
}

// Every cell copied from the stamp of its look, one row of cells across the board at a time, so
// the canvas is written from top to bottom. False, having drawn nothing, when some look has no
// stamp: then the cells are drawn one by one in their order, as stray ink may overlap.
bool CopyStamps(Canvas& canvas, const std::vector<VisibleCell>& cells, CellStamps& stamps,
                const SettingsRecord& colors)
{
    // The cells sorted into their bands, keeping their order within a band.
    constexpr int kBands = Board::kMaxSize * Board::kMaxSize;
    std::array<std::size_t, kBands + 1> bandStart{};
    std::array<std::int64_t, kBands> bandTop{};
    for (const VisibleCell& cell : cells) {
        ++bandStart[cell.band + 1];
        bandTop[cell.band] = cell.square.y0;
    }
    for (int band = 0; band < kBands; ++band)
        bandStart[band + 1] += bandStart[band];
    std::array<std::size_t, kBands> next = {};
    std::copy_n(bandStart.begin(), kBands, next.begin());
    std::vector<Canvas::PlacedImage> placed(cells.size());
    for (const VisibleCell& cell : cells) {
        const QImage* stamp = stamps.Of(cell.look, colors, canvas.Texts());
        if (!stamp)
            return false;
        placed[next[cell.band]++] = {cell.square.x0, stamp};
    }
    for (int band = 0; band < kBands; ++band)
        canvas.CopyImages(bandTop[band],
                          std::span(placed).subspan(bandStart[band], bandStart[band + 1] - bandStart[band]));
    return true;
}

}  // namespace

void PaintBoard(Canvas& canvas, const Board& board, const Geometry& geometry, const SettingsRecord& colors,
                bool exploded)
{
    const int cellSize = geometry.CellSize();
    if (cellSize < 1)
        return;
    SetCountFont(canvas, cellSize, colors);
    const std::vector<VisibleCell> cells = VisibleCells(canvas, board, geometry);
    CellStamps* const stamps = CellStamps::For(canvas, cellSize, colors);
    const auto explode = [&](const VisibleCell& cell) {
        if (exploded && cell.look.openedMine)
            DrawExplosion(canvas, cell.square.x0 + cellSize / 2, cell.square.y0 + cellSize / 2, cellSize,
                          colors.BoomColor);
    };
    if (stamps && CopyStamps(canvas, cells, *stamps, colors)) {
        // Rays stay inside their own cell's square, which no other cell's stamp touches.
        for (const VisibleCell& cell : cells)
            explode(cell);
        return;
    }
    for (const VisibleCell& cell : cells) {
        DrawCell(canvas, cell.square, cellSize, cell.look, colors);
        explode(cell);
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
