// Plain references the tests check the game's faster code against.
#include "References.h"

int ReferenceMinesAround(const kestrune::Board& board, const kestrune::Cell& c)
{
    // Positions outside 0..n-1 on any axis are skipped, so a corner cell checks 2*2*2*2 = 16
    // positions, not 81.
    const int n = board.Size();
    int count = 0;
    // The centre cell is among the offsets, so a mine on the cell itself counts too.
    for (int i = c.i - 1; i <= c.i + 1; ++i)
        for (int j = c.j - 1; j <= c.j + 1; ++j)
            for (int k = c.k - 1; k <= c.k + 1; ++k)
                for (int l = c.l - 1; l <= c.l + 1; ++l)
                    if (i >= 0 && j >= 0 && k >= 0 && l >= 0 && i < n && j < n && k < n && l < n)
                        count += board.Mines({i, j, k, l}) != 0;
    return count;
}
