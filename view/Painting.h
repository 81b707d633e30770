// Painting the board on the main window's canvas, and clearing the board area.
#pragma once

#include "Board.h"
#include "Canvas.h"
#include "CellLook.h"
#include "Geometry.h"
#include "RunImage.h"
#include "Types.h"

#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kestrune {

// The main window's background, to which the board area is cleared.
inline constexpr Color kBackgroundColor = 0x000000;

// Cells drawn once per look and then copied into place: a cell costs the copy of its rows instead
// of a dozen primitives each clipping and filling its rows, and of the count's box drawn over the
// cell's fill. A stamp holds exactly the pixels of a cell of its look drawn directly at the
// canvas's scale. Stamps are made when a painting first needs their look, and kept for one cell
// size, scale and set of colours at a time, as a canvas is painted with one at a time. The board
// view keeps one across its paintings.
//
// Small cells are drawn on an image of their own, which is copied row by row. Larger ones are
// kept as runs of one colour (RunImage), taken from the canvas where a cell of the look was drawn
// directly, so a first painting costs one pass over the cells' pixels more, not a scratch image
// per look.
class CellStamps {
public:
    // Everything a stamp's pixels depend on besides the look.
    struct Key {
        int cellSize = 0;
        int scale = 0;
        Color fill = 0;
        Color light = 0;
        Color dark = 0;
        Color bomb = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // Stamps of at most this many image pixels are kept as images, whose rows copy whole: that
    // beats filling a few runs a row for rows shorter than a couple of hundred pixels. 64 KiB each.
    static constexpr int kLargestImageStamp = 128 * 128;
    // Cells up to this side in image pixels (cell size 512 at scale 2) are kept as runs, a few
    // kilobytes each. A larger cell fills most of a screen alone, and one of its looks seldom
    // shows whole: such cells are drawn directly, costing what the canvas shows of them.
    static constexpr int kLargestRunStampSide = 1024;
    // Stamps are kept up to this many bytes in all; further looks are kept as runs or drawn
    // directly. A board shows a few dozen looks, 3 MiB as images of the largest size; all 248
    // looks of cells up to 64 x 64 image pixels take 4 MiB. Small beside the canvas of a 4K screen,
    // 32 MiB.
    static constexpr std::size_t kLimitBytes = 8 * 1024 * 1024;

    // Keeps stamps up to limitBytes; tests pass a smaller limit to reach it on a small canvas.
    explicit CellStamps(std::size_t limitBytes = kLimitBytes) : m_limitBytes(limitBytes) {}

    // Drops every stamp when key differs from the stamps' own.
    void Use(const Key& key);
    const Key& key() const { return m_key; }

    // A look's stamp: an image, runs, or neither while the cell is to be drawn directly.
    struct Stamp {
        const QImage* image = nullptr;
        const RunImage* runs = nullptr;
    };
    // Its count is drawn with texts, the painting canvas's own text cache.
    Stamp Of(const CellLook& look, const SettingsRecord& colors, TextCache& texts)
    {
        Entry& entry = m_entries[static_cast<std::size_t>(look.Number())];
        if (entry.state == State::kNotMade)
            Make(entry, look, colors, texts);
        return {entry.state == State::kImage ? &entry.image : nullptr,
                entry.state == State::kRuns ? &entry.runs : nullptr};
    }
    // True when the runs of a cell of this look drawn directly are to be kept (Keep).
    bool Wants(const CellLook& look) const
    {
        return m_entries[static_cast<std::size_t>(look.Number())].state == State::kFromCanvas;
    }
    // Keeps runs taken from a cell of the look drawn directly as the look's stamp, within the limit.
    void Keep(const CellLook& look, RunImage runs);

    // False when the count drawn in a cell reaches beyond its square (a face whose ink strays):
    // then a cell overlaps its neighbours and the order of drawing decides the pixels.
    bool CountFits(int count, TextCache& texts)
    {
        const std::int8_t fits = m_countFits[static_cast<std::size_t>(count)];
        return fits != 0 ? fits > 0 : MeasureCount(count, texts);
    }

    // The bytes of the stamps kept.
    std::size_t Bytes() const { return m_bytes; }

private:
    enum class State : std::uint8_t { kNotMade, kImage, kFromCanvas, kRuns, kDirect };
    struct Entry {
        State state = State::kNotMade;
        QImage image;
        RunImage runs;
    };
    void Make(Entry& entry, const CellLook& look, const SettingsRecord& colors, TextCache& texts);
    bool MeasureCount(int count, TextCache& texts);

    std::size_t m_limitBytes;
    Key m_key;
    std::array<Entry, CellLook::kCount> m_entries;
    std::array<std::int8_t, Board::kMaxMinesAround + 1> m_countFits{};  // 0 unknown, 1 fits, -1 strays
    std::size_t m_bytes = 0;
};

// What a canvas shows of the board: the look each cell was last painted with, under the layout,
// canvas and colours of that painting. The board view keeps one beside its canvas, so a painting
// repaints only the cells whose look changed.
class PaintedCells {
public:
    // What a painting's pixels depend on besides the cells' looks: what the stamps depend on, and
    // where the board lies on which canvas, and the explosion's colour.
    struct Key {
        CellStamps::Key cells;
        int boardSize = 0;
        int originX = 0;
        int originY = 0;
        int width = 0;  // the canvas's logical size
        int height = 0;
        Color boom = 0;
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

// A rectangle of logical pixels: left to right - 1, top to bottom - 1.
struct PixelRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// What a painting changed on the canvas.
struct Repainted {
    bool everything = false;       // every cell that can reach the canvas was painted
    std::vector<PixelRect> cells;  // otherwise the squares of the cells painted, in painting order
};

// Draws the board's cells: a raised square while closed, a sunken one with its count once opened,
// a filled square for an opened unmarked mine (with the explosion when exploded) and an ellipse on
// every marked mine. Paints only the cells whose look differs from what painted records, or every
// cell when it records nothing of this layout, canvas and colours; cells with the explosion are
// painted every time, as its rays change. Records what it painted. The canvas then holds exactly
// the pixels a painting of every cell gives. Costs what the visible part of the canvas costs.
Repainted PaintBoard(Canvas& canvas, const Board& board, const Geometry& geometry, const SettingsRecord& colors,
                     bool exploded, CellStamps& stamps, PaintedCells& painted);

// Draws every cell, with stamps of its own.
void PaintBoard(Canvas& canvas, const Board& board, const Geometry& geometry, const SettingsRecord& colors,
                bool exploded);

// Fills the board area of the geometry's cell and board size with the background colour.
void ClearBoardArea(Canvas& canvas, const Geometry& geometry);

// 30 rays from (cx, cy) in BoomColor towards pixels of the cell's square; reseeds the shared
// generator from the clock, so paintings within one second draw the same rays.
void DrawExplosion(Canvas& canvas, std::int64_t cx, std::int64_t cy, int cellSize, Color boomColor);

}  // namespace kestrune
