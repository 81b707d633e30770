// A rectangle of the main window's client area from the board's wide coordinates.
#pragma once

#include <QRect>

#include <algorithm>
#include <cstdint>

// Coordinates reach far beyond any screen with a large stored cell size; they are held where Qt's
// integer arithmetic stays exact.
inline QRect ClientRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
{
    static constexpr std::int64_t kFarthest = std::int64_t{1} << 24;
    const auto hold = [](std::int64_t v) { return int(std::clamp(v, -kFarthest, kFarthest)); };
    return {hold(x), hold(y), hold(width), hold(height)};
}
