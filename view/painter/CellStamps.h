// Cells drawn once per look and then copied into place, kept for one style and scale.
#pragma once

#include "Canvas.h"
#include "CellLook.h"
#include "Style.h"

#include <QImage>

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrune {

class TextCache;

// A cell copied from its stamp costs the copy of its rows instead of a dozen primitives each
// clipping and filling its rows, and of the count's box drawn over the cell's fill. A stamp holds
// exactly the pixels of a cell of its look drawn directly (DrawCell) at the canvas's scale. Stamps
// are made when a painting first needs their look, and kept for one key at a time, as a canvas is
// painted with one at a time, and they are drawn with the key's own style: what they hold cannot
// depend on anything the key leaves out. The board painter keeps one across its paintings.
//
// Small cells are drawn on an image of their own, which is copied row by row. Larger ones are
// kept as runs of one colour (RunImage), taken from the canvas where a cell of the look was drawn
// directly, so a first painting costs one pass over the cells' pixels more, not a scratch image
// per look.
class CellStamps {
public:
    // Everything a stamp's pixels depend on besides the look: the style DrawCell reads, whole, and
    // the canvas's scale.
    struct Key {
        Style style;
        int scale = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // Stamps of at most this many image pixels are kept as images, whose rows copy whole: that
    // beats filling a few runs a row for rows shorter than a couple of hundred pixels.
    static constexpr int kLargestImageStamp = 128 * 128;
    // Cells up to this side in image pixels (cell size 512 at scale 2) are kept as runs, a few
    // kilobytes each. A larger cell fills most of a screen alone, and one of its looks seldom
    // shows whole: such cells are drawn directly, costing what the canvas shows of them.
    static constexpr int kLargestRunStampSide = 1024;
    // Stamps are kept up to this many bytes in all; further looks are kept as runs or drawn
    // directly. A board shows a few dozen looks, a few MiB as images of the largest size, and
    // every look (CellLook::kCount) of cells up to 64 x 64 image pixels fits too. Small beside the
    // canvas of a 4K screen, 32 MiB.
    static constexpr std::size_t kLimitBytes = 8 * 1024 * 1024;

    // Keeps stamps up to limitBytes; tests pass a smaller limit to reach it on a small canvas.
    explicit CellStamps(std::size_t limitBytes = kLimitBytes) : m_limitBytes(limitBytes) {}

    // Drops every stamp when key differs from the stamps' own; the stamps are then drawn with its
    // style.
    void Use(const Key& key);

    // A look's stamp: an image, runs, or neither while the cell is to be drawn directly.
    struct Stamp {
        const QImage* image = nullptr;
        const RunImage* runs = nullptr;
    };
    // Counts are drawn with texts, the painting canvas's own text cache.
    Stamp Of(const CellLook& look, TextCache& texts)
    {
        Entry& entry = m_entries[static_cast<std::size_t>(look.Number())];
        if (entry.state == State::kNotMade)
            Make(entry, look, texts);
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

    // False when the drawing of a cell of this look reaches beyond its square (a count in a face
    // whose ink strays): then a cell overlaps its neighbours and the order of drawing decides the
    // pixels.
    bool Fits(const CellLook& look, TextCache& texts)
    {
        const std::int8_t fits = m_fits[static_cast<std::size_t>(look.Number())];
        return fits != 0 ? fits > 0 : Measure(look, texts);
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
    void Make(Entry& entry, const CellLook& look, TextCache& texts);
    bool Measure(const CellLook& look, TextCache& texts);

    std::size_t m_limitBytes;
    Key m_key;
    std::array<Entry, CellLook::kCount> m_entries;
    std::array<std::int8_t, CellLook::kCount> m_fits{};  // 0 unknown, 1 fits, -1 strays
    std::size_t m_bytes = 0;
};

}  // namespace kestrune
