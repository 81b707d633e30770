// The rows of an ellipse and the visible steps of a slanted line, exact for coordinates far off the canvas.
#include "RasterArithmetic.h"

#include <algorithm>
#include <cmath>

namespace kestrune {

// Every square below fits in 64 bits, as w and h are at most 2^31; only the products of two
// squares need the wide arithmetic.
std::int64_t HalfRow(std::int64_t w, std::int64_t h, std::int64_t Y)
{
    const std::int64_t hh = h * h;
    if (Y * Y >= hh)
        return -1;
    const Unsigned128 limit = MultiplyWide(static_cast<std::uint64_t>(w * w), static_cast<std::uint64_t>(hh - Y * Y));
    const auto outside = [&](std::int64_t X) {
        return MultiplyWide(static_cast<std::uint64_t>(X * X), static_cast<std::uint64_t>(hh)) > limit;
    };
    std::int64_t X = static_cast<std::int64_t>(static_cast<double>(w) * std::sqrt(static_cast<double>(hh - Y * Y)) /
                                               static_cast<double>(h));
    while (X > 0 && outside(X))
        --X;
    while (!outside(X + 1))
        ++X;
    if ((X - (w - 1)) % 2 != 0)
        --X;
    return X;
}

std::optional<SlantedLine::Steps> VisibleSteps(const SlantedLine& line, std::int64_t width, std::int64_t height)
{
    const std::int64_t majorLimit = line.xMajor ? width : height;
    const std::int64_t minorLimit = line.xMajor ? height : width;
    // The steps whose major coordinate lies on the image...
    SlantedLine::Steps steps = line.sa > 0 ? SlantedLine::Steps{std::max<std::int64_t>(0, -line.a0),
                                              std::min(line.n - 1, majorLimit - 1 - line.a0)}
                                  : SlantedLine::Steps{std::max<std::int64_t>(0, line.a0 - (majorLimit - 1)),
                                              std::min(line.n - 1, line.a0)};
    // ... and whose minor coordinate does: q(s) is non-decreasing, so qFrom <= q(s) <= qTo is a
    // range of steps.
    const std::int64_t qFrom = std::max<std::int64_t>(0, line.sb > 0 ? -line.b0 : line.b0 - (minorLimit - 1));
    const std::int64_t qTo = std::min(line.m, line.sb > 0 ? minorLimit - 1 - line.b0 : line.b0);
    if (qFrom > qTo)
        return std::nullopt;
    steps.first = std::max(steps.first, CeilMultiplyDivide(2 * qFrom - 1, line.n, 2 * line.m));
    steps.last = std::min(steps.last, CeilMultiplyDivide(2 * qTo + 1, line.n, 2 * line.m) - 1);
    if (steps.first > steps.last)
        return std::nullopt;
    return steps;
}

}  // namespace kestrune
