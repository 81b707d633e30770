// Hit-testing of client pixels against the board layout.
#include "Geometry.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kestrune {

namespace {

// Clamps before flooring, so the cast never sees a value out of range; not-a-number fails the
// first test and gives the lowest value, and -0.5 floors to -1.
std::int64_t FloorToClient(double v)
{
    constexpr auto kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto kHighest = std::numeric_limits<std::int32_t>::max();
    if (!(v >= kLowest))
        return kLowest;
    if (v >= kHighest)
        return kHighest;
    return static_cast<std::int64_t>(std::floor(v));
}

}  // namespace

PixelPoint PixelContaining(double x, double y)
{
    return {FloorToClient(x), FloorToClient(y)};
}

std::optional<Cell> Geometry::CellAt(std::int64_t x, std::int64_t y) const
{
    // Stops a division by a zero cell size below and gives a board of no cells none.
    if (m_cellSize < 1 || m_boardSize < 1)
        return std::nullopt;
    const std::int64_t pitch = BlockPitch();
    const std::int64_t extent = BoardExtent();
    // A point on the far edge passes here but gets k or l equal to BoardSize, which the check
    // below turns away.
    if (x < m_originX || y < m_originY || x > m_originX + extent || y > m_originY + extent)
        return std::nullopt;
    const std::int64_t dx = x - m_originX;
    const std::int64_t dy = y - m_originY;
    const std::int64_t k = dx / pitch;
    const std::int64_t l = dy / pitch;
    // With cell size 10 and board size 3 (pitch 35), dx = 32 gives k = 0 and i = 3, which falls in
    // the gap and is turned away below.
    const std::int64_t i = dx % pitch / m_cellSize;
    const std::int64_t j = dy % pitch / m_cellSize;
    const auto inside = [this](std::int64_t v) { return v >= 0 && v < m_boardSize; };
    if (!inside(i) || !inside(j) || !inside(k) || !inside(l))
        return std::nullopt;
    return Cell{static_cast<int>(i), static_cast<int>(j), static_cast<int>(k), static_cast<int>(l)};
}

}  // namespace kestrune
