// Painting the board's cells fast: which cells the canvas shows, which changed, and copies of stamps.
#include "BoardPainter.h"

#include "Painting.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <vector>

namespace kestrune {

namespace {

// Which cell columns (or rows) have their squares on the canvas, indexed block * n + cell: the ones
// that can put a pixel on it while every look stays within its square. A look that strays beyond
// its square makes Paint draw these cells in order, and the cells off the canvas stay undrawn even
// then.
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

// A cell that can put a pixel on the canvas: where its square starts, and what it shows.
struct VisibleCell {
    PixelPoint origin;
    CellLook look;
    int band;   // the row of cells across the board it lies in: block row times n plus row in the block
    int index;  // on the board
};

// The cells whose squares reach the canvas, in painting order: i, j, k, l, l fastest. Others are
// skipped a column or a row of them at a time, so painting costs what the canvas shows.
std::vector<VisibleCell> VisibleCells(const Canvas& canvas, const Board& board, const Geometry& geometry)
{
    const int n = board.Size();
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
                    cells.push_back({geometry.CellOrigin(cell), look, l * n + j, index});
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
        m_top[cell.band] = cell.origin.y;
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
                                           CellStamps& stamps)
{
    std::vector<CellStamps::Stamp> stampOf;
    stampOf.reserve(cells.size());
    std::vector<const VisibleCell*> direct;
    Bands<Canvas::PlacedImage> images;
    Bands<Canvas::PlacedRunImage> runs;
    for (const VisibleCell* cell : cells) {
        const CellStamps::Stamp stamp = stamps.Of(cell->look, canvas.Texts());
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
            images.Place(cell, {cell.origin.x, stampOf[n].image});
        else if (stampOf[n].runs)
            runs.Place(cell, {cell.origin.x, stampOf[n].runs});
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

Repainted BoardPainter::Paint(Canvas& canvas, const Board& board, const Geometry& geometry, const Style& style,
                              bool exploded)
{
    assert(geometry.CellSize() == style.cellSize);
    Repainted result;
    const int cellSize = style.cellSize;
    if (cellSize < 1)
        return result;
    // Both keys hold the whole style the cells are drawn with below.
    const CellStamps::Key cellsKey{style, canvas.Scale()};
    m_stamps.Use(cellsKey);
    const std::vector<VisibleCell> cells = VisibleCells(canvas, board, geometry);
    const PaintedCells::Key key{cellsKey, geometry, canvas.Width(), canvas.Height()};
    result.everything = !m_painted.Continue(key, board.CellCount());
    const auto rays = [exploded](const CellLook& look) { return ShowsExplosion(look, exploded); };
    bool strays = false;
    std::vector<const VisibleCell*> changed;
    changed.reserve(cells.size());
    for (const VisibleCell& cell : cells) {
        if (!m_stamps.Fits(cell.look, canvas.Texts()))
            strays = true;
        const std::uint16_t number = PaintedNumber(cell.look, rays(cell.look));
        std::uint16_t& was = m_painted.At(cell.index);
        if (result.everything || was != number || rays(cell.look))
            changed.push_back(&cell);
        was = number;
    }
    const auto explode = [&](const VisibleCell& cell) {
        if (rays(cell.look))
            DrawExplosion(canvas, cell.origin, style);
    };
    if (strays) {
        // A cell reaches into a neighbour: every cell on the canvas drawn in its order, as the pixels
        // depend on it.
        result.everything = true;
        for (const VisibleCell& cell : cells) {
            DrawCell(canvas, cell.origin, cell.look, style);
            explode(cell);
        }
        return result;
    }
    // No cell reaches beyond its square, so the order between cells does not matter, and rays stay
    // inside their own cell's square, which no other cell touches.
    for (const VisibleCell* cell : CopyStamps(canvas, changed, m_stamps)) {
        const PixelPoint o = cell->origin;
        DrawCell(canvas, o, cell->look, style);
        if (m_stamps.Wants(cell->look) && canvas.Holds(o.x, o.y, o.x + cellSize, o.y + cellSize))
            m_stamps.Keep(cell->look, canvas.RunsOf(o.x, o.y, o.x + cellSize, o.y + cellSize));
    }
    for (const VisibleCell* cell : changed)
        explode(*cell);
    if (!result.everything)
        for (const VisibleCell* cell : changed)
            result.cells.push_back({cell->origin.x, cell->origin.y, cell->origin.x + cellSize, cell->origin.y + cellSize});
    return result;
}

}  // namespace kestrune
