// The drawing rules of the board: how a cell, its count, a mine, a mark and the explosion look.
#pragma once

#include "CellLook.h"
#include "Drawing.h"
#include "Geometry.h"
#include "Style.h"
#include "Types.h"

namespace kestrune {

// The main window's background, to which the board area is cleared.
inline constexpr Color kBackgroundColor = 0x000000;

// Draws a cell of this look with its square's top-left pixel at origin: a raised square while
// closed, a sunken one with its count once opened, a filled square for an opened mine that was not
// marked and an ellipse on a marked mine. Reads only the look and the style, so every cell of one
// look looks the same: the board painter draws a look once and copies it, and when a cell's drawing
// reaches beyond its square, draws the cells in order instead.
void DrawCell(Drawing& drawing, PixelPoint origin, const CellLook& look, const Style& style);

// True when a cell of this look shows the explosion (DrawExplosion) over its look.
constexpr bool ShowsExplosion(const CellLook& look, bool exploded)
{
    return exploded && look.openedMine;
}

// Rays in the explosion colour from the centre of the cell's square towards pixels of the square,
// so they stay inside it. Reseeds the shared generator from the clock: paintings within one second
// draw the same rays, and the rays change from second to second.
void DrawExplosion(Drawing& drawing, PixelPoint origin, const Style& style);

// Fills the board area of the geometry's cell and board size with the background colour.
void ClearBoardArea(Drawing& drawing, const Geometry& geometry);

}  // namespace kestrune
