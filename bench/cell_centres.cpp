// Prints the cells tools/move-cost.sh clicks, placed by the game's own layout: one "x y" line each.
#include "Board.h"
#include "Geometry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Usage: kestrune-cell-centres BOARD_SIZE CELL_SIZE WIDTH HEIGHT COUNT
// The centres (Geometry::CellCentre) of up to COUNT cells spread over the board, in client pixels:
// the t-th cell is the one of storage index t x 400 modulo n^4 (400 is 1111 in base 7, so each step
// moves every coordinate of a size-7 board). A cell whose square does not lie wholly inside
// WIDTH x HEIGHT is left out.
int main(int argc, char* argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s BOARD_SIZE CELL_SIZE WIDTH HEIGHT COUNT\n", argv[0]);
        return 2;
    }
    const int n = std::atoi(argv[1]);
    const int cellSize = std::atoi(argv[2]);
    const long long width = std::atoll(argv[3]);
    const long long height = std::atoll(argv[4]);
    const int want = std::atoi(argv[5]);
    if (n < kestrune::Board::kMinSize || n > kestrune::Board::kMaxSize || cellSize < 1) {
        std::fprintf(stderr, "%s: a board size of 3 to 7 and a cell size of at least 1\n", argv[0]);
        return 2;
    }
    const kestrune::Board board(n);
    const kestrune::Geometry geometry(cellSize, n);
    int found = 0;
    for (int t = 0; t < board.CellCount() && found < want; ++t) {
        const kestrune::Cell cell = board.CellOf(t * 400 % board.CellCount());
        const kestrune::PixelPoint origin = geometry.CellOrigin(cell);
        if (origin.x + cellSize > width || origin.y + cellSize > height)
            continue;
        const kestrune::PixelPoint centre = geometry.CellCentre(cell);
        std::printf("%lld %lld\n", static_cast<long long>(centre.x), static_cast<long long>(centre.y));
        ++found;
    }
    return 0;
}
