// Painting the board's cells on a canvas fast: each look drawn once and copied, only changed cells repainted.
#pragma once

#include "Board.h"
#include "Canvas.h"
#include "CellStamps.h"
#include "Geometry.h"
#include "PaintedCells.h"
#include "Repainted.h"
#include "Style.h"

#include <cstddef>

namespace kestrune {

// Draws the board's cells by the rules of Painting.h (DrawCell, DrawExplosion), and keeps what
// makes the next painting cheaper: the stamps of the looks shown and the record of what the canvas
// shows. The board view keeps one beside its canvas.
class BoardPainter {
public:
    // Keeps stamps up to stampLimitBytes (CellStamps).
    explicit BoardPainter(std::size_t stampLimitBytes = CellStamps::kLimitBytes) : m_stamps(stampLimitBytes) {}

    // Paints only the cells whose look differs from what the last painting on this canvas drew, or
    // every cell when this style, layout and canvas were not painted last or Forget was called;
    // cells with the explosion are painted every time, as its rays change. The canvas then holds
    // exactly the pixels a painting of every cell whose square reaches it gives, in the order i, j,
    // k, l (l fastest): of every cell, as long as each look stays within its square. Costs what the
    // visible part of the canvas costs. The geometry places the cells and the style draws them, so
    // both have the same cell size.
    Repainted Paint(Canvas& canvas, const Board& board, const Geometry& geometry, const Style& style, bool exploded);

    // The canvas no longer shows the last painting (it was made anew or cleared).
    void Forget() { m_painted.Forget(); }

    // The bytes of the stamps kept.
    std::size_t StampBytes() const { return m_stamps.Bytes(); }

private:
    CellStamps m_stamps;
    PaintedCells m_painted;
};

}  // namespace kestrune
