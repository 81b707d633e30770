// What a cell shows: the one description the painting and the accessible board both read.
#pragma once

#include "Board.h"
#include "Types.h"

namespace kestrune {

// What a cell shows apart from the explosion's rays.
struct CellLook {
    bool opened = false;
    int count = 0;            // shown once opened
    bool openedMine = false;  // opened and not marked
    bool mark = false;        // a marked mine
    friend bool operator==(const CellLook&, const CellLook&) = default;

    static constexpr int kCount = 2 + 3 * (Board::kMaxMinesAround + 1);
    // 0 to kCount - 1, a different number for every look.
    int Number() const { return opened ? 2 + 3 * count + (openedMine ? 1 : mark ? 2 : 0) : mark ? 1 : 0; }

    // A cell with these layers and this count of mines around. A marked cell that holds no mine
    // looks closed: such a mark ends the game at once, and the painting never shows it.
    static constexpr CellLook Of(bool opened, bool mine, bool marked, int count)
    {
        return {opened, opened ? count : 0, opened && mine && !marked, mine && marked};
    }
};

// The look of one cell of the board; its count is worked out only when the cell is opened.
inline CellLook LookOf(const Board& board, const Cell& cell)
{
    const bool opened = board.Opened(cell) != 0;
    return CellLook::Of(opened, board.Mines(cell) != 0, board.Marked(cell) != 0,
                        opened ? board.MinesAround(cell) : 0);
}

}  // namespace kestrune
