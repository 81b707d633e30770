// A rectangle of logical pixels, as the painting reports what it changed.
#pragma once

#include <cstdint>

namespace kestrune {

// Left to right - 1, top to bottom - 1.
struct PixelRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace kestrune
