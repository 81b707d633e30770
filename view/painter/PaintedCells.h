// What a canvas shows of the board: the look each cell was last painted with.
#pragma once

#include "CellStamps.h"
#include "Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrune {

// The look of every cell under the style, layout and canvas of the painting that drew it. The
// board painter keeps one beside its canvas, so a painting repaints only the cells whose look
// changed.
class PaintedCells {
public:
    // What a painting's pixels depend on besides the cells' looks: what the stamps depend on (the
    // whole style and the scale), and where the board lies on which canvas.
    struct Key {
        CellStamps::Key cells;
        Geometry geometry{0, 0};
        int width = 0;  // the canvas's logical size
        int height = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // A cell not painted since the record began.
    static constexpr std::uint16_t kNotPainted = 0xFFFF;

    // The canvas no longer shows what was painted (it was made anew or cleared): the next painting
    // paints every cell.
    void Forget() { m_cells.clear(); }
    // True when the canvas shows a painting under key of a board of cellCount cells; else begins
    // the record of one, every cell kNotPainted.
    bool Continue(const Key& key, int cellCount);
    // The look painted on a cell, by its storage index: kNotPainted, or the painting's own number
    // for the look and whether it had the explosion's rays.
    std::uint16_t& At(int index) { return m_cells[static_cast<std::size_t>(index)]; }

private:
    Key m_key;
    std::vector<std::uint16_t> m_cells;
};

}  // namespace kestrune
