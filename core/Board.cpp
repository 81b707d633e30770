// The board's storage, mine placement, neighbour count and resolution test.
#include "Board.h"

#include "Random.h"

#include <algorithm>

namespace kestrune {

// The trailing () value-initializes each array, so every layer starts at zero; m_cells is declared
// before the arrays and is therefore set before they are sized.
Board::Board(int n)
    : m_n(n)
    , m_cells(n * n * n * n)
    , m_mines(new std::uint8_t[m_cells]())
    , m_opened(new std::uint8_t[m_cells]())
    , m_marked(new std::uint8_t[m_cells]())
{
}

Cell Board::CellOf(int index) const
{
    Cell c;
    // Undoes Index by peeling coordinates off from the fastest, l, to i: for n = 7, index 400
    // gives l = 1, then 57 gives k = 1, then 8 gives j = 1 and i = 1.
    c.l = index % m_n;
    index /= m_n;
    c.k = index % m_n;
    index /= m_n;
    c.j = index % m_n;
    c.i = index / m_n;
    return c;
}

void Board::PlaceMines(int minesPercent)
{
    // Opened and marked are cleared too, so a reused board starts closed; one draw per cell in a
    // fixed order makes a seed repeat its layout.
    for (int index = 0; index < m_cells; ++index) {
        m_mines[index] = RandomBelow(100) < minesPercent ? 1 : 0;
        m_opened[index] = 0;
        m_marked[index] = 0;
    }
}

int Board::MinesAround(const Cell& c) const
{
    const int iFrom = std::max(c.i - 1, 0), iTo = std::min(c.i + 1, m_n - 1);
    const int jFrom = std::max(c.j - 1, 0), jTo = std::min(c.j + 1, m_n - 1);
    const int kFrom = std::max(c.k - 1, 0), kTo = std::min(c.k + 1, m_n - 1);
    const int lFrom = std::max(c.l - 1, 0), lTo = std::min(c.l + 1, m_n - 1);
    int count = 0;
    for (int i = iFrom; i <= iTo; ++i)
        for (int j = jFrom; j <= jTo; ++j)
            for (int k = kFrom; k <= kTo; ++k) {
                // With l fastest, the l-neighbours of (i, j, k) lie side by side, so one row
                // pointer reaches them all.
                const std::uint8_t* row = &m_mines[Index({i, j, k, 0})];
                for (int l = lFrom; l <= lTo; ++l)
                    count += row[l] != 0;
            }
    return count;
}

std::vector<std::uint8_t> Board::MinesAroundAll() const
{
    std::vector<std::uint8_t> sums(m_cells);
    std::vector<std::uint8_t> scratch(m_cells);
    for (int index = 0; index < m_cells; ++index)
        sums[index] = m_mines[index] != 0;
    // The 3 x 3 x 3 x 3 block clipped at the edges is a product of three-cell ranges, one per
    // axis, so summing neighbours along each axis in turn counts exactly the mines in it.
    for (int stride = 1; stride < m_cells; stride *= m_n) {
        // Each outer block spans one full run of the current axis; coordinate is the cell's
        // position along it, which decides which neighbours exist.
        for (int outer = 0; outer < m_cells; outer += stride * m_n)
            for (int coordinate = 0; coordinate < m_n; ++coordinate)
                for (int index = outer + coordinate * stride, end = index + stride; index < end; ++index) {
                    int sum = sums[index];
                    if (coordinate > 0)
                        sum += sums[index - stride];
                    if (coordinate < m_n - 1)
                        sum += sums[index + stride];
                    // Reading sums and writing scratch keeps a pass from seeing its own output;
                    // the largest total, 81, fits a byte.
                    scratch[index] = static_cast<std::uint8_t>(sum);
                }
        sums.swap(scratch);
    }
    return sums;
}

bool Board::AllCellsResolved() const
{
    for (int index = 0; index < m_cells; ++index)
        if (!m_opened[index] && !m_marked[index])
            return false;
    return true;
}

std::string MinesAroundText(int count)
{
    return count == 0 ? std::string() : std::to_string(count);
}

}  // namespace kestrune
