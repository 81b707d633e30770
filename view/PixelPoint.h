// A point in client pixels, as the board's layout gives the cells' corners and centres.
#pragma once

#include <cstdint>

namespace kestrune {

// Wide enough for any stored cell size times the largest board.
struct PixelPoint {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

}  // namespace kestrune
