// Making a look's stamp, measuring whether a look stays in its square, and keeping runs taken from the canvas.
#include "CellStamps.h"

#include "Canvas.h"
#include "DrawingBounds.h"
#include "Painting.h"

#include <utility>

namespace kestrune {

void CellStamps::Use(const Key& key)
{
    if (key == m_key)
        return;
    m_key = key;
    m_entries = {};
    m_fits = {};
    m_bytes = 0;
}

bool CellStamps::Measure(const CellLook& look, TextCache& texts)
{
    // Text is measured on a canvas of one logical pixel: its reach depends only on the font, which
    // the cell size and the scale settle.
    QImage pixel(m_key.scale, m_key.scale, QImage::Format_RGB32);
    pixel.setDevicePixelRatio(m_key.scale);
    Canvas text(pixel, texts);
    DrawingBounds bounds(text);
    DrawCell(bounds, {0, 0}, look, m_key.style);
    const int side = m_key.style.cellSize;
    const PixelRect& b = bounds.Bounds();
    const bool fits = b.right <= b.left || (b.left >= 0 && b.top >= 0 && b.right <= side && b.bottom <= side);
    m_fits[static_cast<std::size_t>(look.Number())] = fits ? 1 : -1;
    return fits;
}

void CellStamps::Make(Entry& entry, const CellLook& look, TextCache& texts)
{
    entry.state = State::kDirect;
    const std::int64_t side = std::int64_t{m_key.style.cellSize} * m_key.scale;
    if (side > kLargestRunStampSide || !Fits(look, texts))
        return;
    const auto imageBytes = static_cast<std::size_t>(side * side) * sizeof(std::uint32_t);
    if (side * side > kLargestImageStamp || m_bytes + imageBytes > m_limitBytes) {
        entry.state = State::kFromCanvas;
        return;
    }
    entry.image = QImage(static_cast<int>(side), static_cast<int>(side), QImage::Format_RGB32);
    entry.image.setDevicePixelRatio(m_key.scale);
    Canvas canvas(entry.image, texts);
    DrawCell(canvas, {0, 0}, look, m_key.style);
    entry.state = State::kImage;
    m_bytes += imageBytes;
}

void CellStamps::Keep(const CellLook& look, RunImage runs)
{
    Entry& entry = m_entries[static_cast<std::size_t>(look.Number())];
    if (m_bytes + runs.Bytes() > m_limitBytes) {
        entry.state = State::kDirect;
        return;
    }
    m_bytes += runs.Bytes();
    entry.runs = std::move(runs);
    entry.state = State::kRuns;
}

}  // namespace kestrune
