// Which pixels an ellipse's rows and a slanted line's steps cover, worked out exactly in integers.
#pragma once

#include "WideArithmetic.h"

#include <cstdint>
#include <optional>

namespace kestrune {

// Half the extent of one row of an ellipse w x h, in doubled units measured from the centre:
// the largest X of the parity of w - 1 with X^2 h^2 + Y^2 w^2 <= w^2 h^2, where Y is the row's
// doubled offset from the centre; -1 for an empty row. Pixel centres sit at odd doubled offsets
// for an even size and at even ones for an odd size, which is what the parity keeps.
// w and h are at most 2^31.
std::int64_t HalfRow(std::int64_t w, std::int64_t h, std::int64_t Y);

// A line that is neither horizontal nor vertical, from (x0, y0) to (x1, y1) with the end left out,
// walked in steps along its longer (major) axis: step s = 0 .. n - 1 lies at a0 + sa s on that
// axis and at b0 + sb q(s) across it, where q(s) = floor((2 s m + n) / (2 n)) is the nearest to
// s m / n, a tie rounded up. Coordinates within +-2^60 keep every difference, limit and doubled
// value below 2^62; only the products with n or m need the wide arithmetic.
struct SlantedLine {
    SlantedLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
    {
        const std::int64_t dx = x1 - x0;
        const std::int64_t dy = y1 - y0;
        xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        const std::int64_t majorDelta = xMajor ? dx : dy;
        const std::int64_t minorDelta = xMajor ? dy : dx;
        a0 = xMajor ? x0 : y0;
        b0 = xMajor ? y0 : x0;
        sa = majorDelta > 0 ? 1 : -1;
        sb = minorDelta > 0 ? 1 : -1;
        n = majorDelta * sa;
        m = minorDelta * sb;
    }

    // Steps first to last, both included.
    struct Steps {
        std::int64_t first;
        std::int64_t last;
    };

    bool xMajor;
    std::int64_t a0;  // start on the major axis
    std::int64_t b0;  // start on the minor axis
    int sa;           // direction on the major axis, 1 or -1
    int sb;           // direction on the minor axis, 1 or -1
    std::int64_t n;   // length on the major axis
    std::int64_t m;   // length on the minor axis, 1 to n
};

// The steps whose pixel lies on an image width x height, or none: clipped by arithmetic, so a
// line costs what its visible part costs however far it reaches.
std::optional<SlantedLine::Steps> VisibleSteps(const SlantedLine& line, std::int64_t width, std::int64_t height);

// Calls plot(x, y) for the pixel of every step of the range, in order, carrying q(s) and the
// remainder of its division from step to step.
template <typename Plot>
void WalkSteps(const SlantedLine& line, SlantedLine::Steps steps, Plot plot)
{
    const Unsigned128::Division start = MultiplyAddDivide(2 * steps.first, line.m, line.n, 2 * line.n);
    auto q = static_cast<std::int64_t>(start.quotient);
    auto remainder = static_cast<std::int64_t>(start.remainder);
    for (std::int64_t s = steps.first; s <= steps.last; ++s) {
        const std::int64_t major = line.a0 + line.sa * s;
        const std::int64_t minor = line.b0 + line.sb * q;
        plot(line.xMajor ? major : minor, line.xMajor ? minor : major);
        // remainder < 2 n and 2 m <= 2 n, both below 2^62: the sum cannot overflow.
        remainder += 2 * line.m;
        if (remainder >= 2 * line.n) {
            remainder -= 2 * line.n;
            ++q;
        }
    }
}

}  // namespace kestrune
