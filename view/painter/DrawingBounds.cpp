// The bounds of what a drawing would set.
#include "DrawingBounds.h"

#include <algorithm>

namespace kestrune {

void DrawingBounds::Add(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    if (right <= left || bottom <= top)
        return;
    if (m_bounds.right <= m_bounds.left) {
        m_bounds = {left, top, right, bottom};
        return;
    }
    m_bounds = {std::min(m_bounds.left, left), std::min(m_bounds.top, top), std::max(m_bounds.right, right),
                std::max(m_bounds.bottom, bottom)};
}

void DrawingBounds::LineTo(std::int64_t x, std::int64_t y)
{
    // The end pixel is left out, but counting it costs nothing where a line ends inside the square.
    if (x != m_x || y != m_y)
        Add(std::min(m_x, x), std::min(m_y, y), std::max(m_x, x) + 1, std::max(m_y, y) + 1);
    m_x = x;
    m_y = y;
}

void DrawingBounds::TextOut(std::int64_t x, std::int64_t y, std::string_view text)
{
    const Canvas::TextReach reach = m_text.TextReachOf(text);
    Add(x + reach.left, y + reach.top, x + reach.right, y + reach.bottom);
}

}  // namespace kestrune
