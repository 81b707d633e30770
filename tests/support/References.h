// Plain references the tests check the game's faster code against.
#pragma once

#include "Board.h"

// Mines in the 3 x 3 x 3 x 3 block around the cell, as the rules define it: all 81 offsets, each
// coordinate checked against the board, any non-zero byte a mine.
int ReferenceMinesAround(const kestrune::Board& board, const kestrune::Cell& c);
