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

// A cell drawn step by step: the bevel, the count, an opened mine's fill and a mine's mark.
void DrawCell(Canvas& canvas, const Square& q, int cellSize, const CellLook& look, const SettingsRecord& colors)
{
    DrawBevel(canvas, q, cellSize, look.opened, colors);
    if (look.opened)
        canvas.TextOut(q.x0 + kCountInset, q.y0 + kCountInset, CountText(look.count));
    if (look.openedMine)
        DrawOpenedMine(canvas, q, colors);
    if (look.mark)
        DrawMark(canvas, q, colors);
}

// A cell that can put a pixel on the canvas, with its square and what it shows.
struct VisibleCell {
    Square square;
    CellLook look;
    int band;   // the row of cells across the board it lies in: block row times n plus row in the block
    int index;  // on the board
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
    cells.reserve(static_cast<std::size_t>(board.CellCount()));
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
                    const CellLook look = CellLook::Of(opened, board.MinesAt(index) != 0,
                                                       board.MarkedAt(index) != 0, opened ? counts.At(index) : 0);
                    const PixelPoint origin = geometry.CellOrigin(cell);
                    const Square square{origin.x, origin.y, origin.x + cellSize - 1, origin.y + cellSize - 1};
                    cells.push_back({square, look, l * n + j, index});
                }
            }
    return cells;
}

// Copies of stamps of one kind (images or runs) placed cell by cell, sorted into the rows of cells
// across the board, so the canvas is written from top to bottom a row of cells at a time.
template <typename Placed>
class Bands {
public:
    void Count(const VisibleCell& cell)
    {
        ++m_start[cell.band + 1];
        m_top[cell.band] = cell.square.y0;
    }
    // Once every cell was counted.
    void Arrange()
    {
        for (int band = 0; band < kBands; ++band)
            m_start[band + 1] += m_start[band];
        std::copy_n(m_start.begin(), kBands, m_next.begin());
        m_placed.resize(m_start[kBands]);
    }
    // Then each counted cell in turn: it keeps its order within its band.
    void Place(const VisibleCell& cell, Placed placed) { m_placed[m_next[cell.band]++] = placed; }
    template <typename Copy>
    void CopyAll(Copy copy)
    {
        for (int band = 0; band < kBands; ++band)
            if (const std::size_t count = m_start[band + 1] - m_start[band]; count > 0)
                copy(m_top[band], std::span<const Placed>(m_placed).subspan(m_start[band], count));
    }

private:
    static constexpr int kBands = Board::kMaxSize * Board::kMaxSize;
    std::array<std::size_t, kBands + 1> m_start{};
    std::array<std::size_t, kBands> m_next{};
    std::array<std::int64_t, kBands> m_top{};
    std::vector<Placed> m_placed;
};

// The cells whose look has a stamp, copied from it band by band. Returns the others, to be drawn
// directly.
std::vector<const VisibleCell*> CopyStamps(Canvas& canvas, const std::vector<const VisibleCell*>& cells,
                                           CellStamps& stamps, const SettingsRecord& colors)
{
    std::vector<CellStamps::Stamp> stampOf;
    stampOf.reserve(cells.size());
    std::vector<const VisibleCell*> direct;
    Bands<Canvas::PlacedImage> images;
    Bands<Canvas::PlacedRunImage> runs;
    for (const VisibleCell* cell : cells) {
        const CellStamps::Stamp stamp = stamps.Of(cell->look, colors, canvas.Texts());
        stampOf.push_back(stamp);
        if (stamp.image)
            images.Count(*cell);
        else if (stamp.runs)
            runs.Count(*cell);
        else
            direct.push_back(cell);
    }
    images.Arrange();
    runs.Arrange();
    for (std::size_t n = 0; n < cells.size(); ++n) {
        const VisibleCell& cell = *cells[n];
        if (stampOf[n].image)
            images.Place(cell, {cell.square.x0, stampOf[n].image});
        else if (stampOf[n].runs)
            runs.Place(cell, {cell.square.x0, stampOf[n].runs});
    }
    images.CopyAll([&](std::int64_t y, std::span<const Canvas::PlacedImage> placed) { canvas.CopyImages(y, placed); });
    runs.CopyAll(
        [&](std::int64_t y, std::span<const Canvas::PlacedRunImage> placed) { canvas.CopyRunImages(y, placed); });
    return direct;
}

// The number PaintedCells records for a cell painted with a look, with or without rays.
std::uint16_t PaintedNumber(const CellLook& look, bool rays)
{
    return static_cast<std::uint16_t>(look.Number() + (rays ? CellLook::kCount : 0));
}

}  // namespace

void CellStamps::Use(const Key& key)
{
    if (key == m_key)
        return;
    m_key = key;
    m_entries = {};
    m_countFits = {};
    m_bytes = 0;
}

bool CellStamps::MeasureCount(int count, TextCache& texts)
{
    // The reach depends only on the font, which the cell size and the scale settle.
    QImage pixel(m_key.scale, m_key.scale, QImage::Format_RGB32);
    pixel.setDevicePixelRatio(m_key.scale);
    Canvas canvas(pixel, texts);
    SetCountFont(canvas, m_key.cellSize, SettingsRecord());
    const Canvas::TextReach reach = canvas.TextReachOf(CountText(count));
    const bool empty = reach.left >= reach.right || reach.top >= reach.bottom;
    const bool inside = kCountInset + reach.left >= 0 && kCountInset + reach.top >= 0
                        && kCountInset + reach.right <= m_key.cellSize && kCountInset + reach.bottom <= m_key.cellSize;
    const bool fits = empty || inside;
    m_countFits[static_cast<std::size_t>(count)] = fits ? 1 : -1;
    return fits;
}

void CellStamps::Make(Entry& entry, const CellLook& look, const SettingsRecord& colors, TextCache& texts)
{
    entry.state = State::kDirect;
    const std::int64_t side = std::int64_t{m_key.cellSize} * m_key.scale;
    if (side > kLargestRunStampSide || (look.opened && !CountFits(look.count, texts)))
        return;
    const auto imageBytes = static_cast<std::size_t>(side * side) * sizeof(std::uint32_t);
    if (side * side > kLargestImageStamp || m_bytes + imageBytes > m_limitBytes) {
        entry.state = State::kFromCanvas;
        return;
    }
    entry.image = QImage(static_cast<int>(side), static_cast<int>(side), QImage::Format_RGB32);
    entry.image.setDevicePixelRatio(m_key.scale);
    Canvas canvas(entry.image, texts);
    SetCountFont(canvas, m_key.cellSize, colors);
    DrawCell(canvas, Square{0, 0, m_key.cellSize - 1, m_key.cellSize - 1}, m_key.cellSize, look, colors);
    entry.state = State::kImage;
    m_bytes += imageBytes;
}

void CellStamps::Keep(const CellLook& look, RunImage runs)
{
    Entry& entry = m_entries[static_cast<std::size_t>(look.Number())];
    if (m_bytes + runs.Bytes() > m_limitBytes) {
        entry.state = State::kDirect;
        return;
    }
    m_bytes += runs.Bytes();
    entry.runs = std::move(runs);
    entry.state = State::kRuns;
}

bool PaintedCells::Continue(const Key& key, int cellCount)
{
    if (key == m_key && m_cells.size() == static_cast<std::size_t>(cellCount))
        return true;
    m_key = key;
    m_cells.assign(static_cast<std::size_t>(cellCount), kNotPainted);
    return false;
}

Repainted PaintBoard(Canvas& canvas, const Board& board, const Geometry& geometry, const SettingsRecord& colors,
                     bool exploded, CellStamps& stamps, PaintedCells& painted)
{
    Repainted result;
    const int cellSize = geometry.CellSize();
    if (cellSize < 1)
        return result;
    SetCountFont(canvas, cellSize, colors);
    const CellStamps::Key cellsKey{cellSize,          canvas.Scale(),   colors.FillColor,
                                   colors.LightColor, colors.DarkColor, colors.BombColor};
    stamps.Use(cellsKey);
    const std::vector<VisibleCell> cells = VisibleCells(canvas, board, geometry);
    const PaintedCells::Key key{cellsKey,       geometry.BoardSize(), geometry.OriginX(), geometry.OriginY(),
                                canvas.Width(), canvas.Height(),      colors.BoomColor};
    result.everything = !painted.Continue(key, board.CellCount());
    const auto rays = [exploded](const CellLook& look) { return exploded && look.openedMine; };
    bool strays = false;
    std::vector<const VisibleCell*> changed;
    changed.reserve(cells.size());
    for (const VisibleCell& cell : cells) {
        if (cell.look.opened && !stamps.CountFits(cell.look.count, canvas.Texts()))
            strays = true;
        const std::uint16_t number = PaintedNumber(cell.look, rays(cell.look));
        std::uint16_t& was = painted.At(cell.index);
        if (result.everything || was != number || rays(cell.look))
            changed.push_back(&cell);
        was = number;
    }
    const auto explode = [&](const VisibleCell& cell) {
        if (rays(cell.look))
            DrawExplosion(canvas, cell.square.x0 + cellSize / 2, cell.square.y0 + cellSize / 2, cellSize,
                          colors.BoomColor);
    };
    if (strays) {
        // A count reaches into a neighbour: every cell drawn in its order, as the pixels depend on it.
        result.everything = true;
        for (const VisibleCell& cell : cells) {
            DrawCell(canvas, cell.square, cellSize, cell.look, colors);
            explode(cell);
        }
        return result;
    }
    // No cell reaches beyond its square, so the order between cells does not matter, and rays stay
    // inside their own cell's square, which no other cell touches.
    for (const VisibleCell* cell : CopyStamps(canvas, changed, stamps, colors)) {
        const Square& q = cell->square;
        DrawCell(canvas, q, cellSize, cell->look, colors);
        if (stamps.Wants(cell->look) && canvas.Holds(q.x0, q.y0, q.x1 + 1, q.y1 + 1))
            stamps.Keep(cell->look, canvas.RunsOf(q.x0, q.y0, q.x1 + 1, q.y1 + 1));
    }
    for (const VisibleCell* cell : changed)
        explode(*cell);
    if (!result.everything)
        for (const VisibleCell* cell : changed)
            result.cells.push_back({cell->square.x0, cell->square.y0, cell->square.x1 + 1, cell->square.y1 + 1});
    return result;
}

void PaintBoard(Canvas& canvas, const Board& board, const Geometry& geometry, const SettingsRecord& colors,
                bool exploded)
{
    CellStamps stamps;
    PaintedCells painted;
    PaintBoard(canvas, board, geometry, colors, exploded, stamps, painted);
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
