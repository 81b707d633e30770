// What a painting of the board changed on the canvas.
#pragma once

#include "PixelRect.h"

#include <vector>

namespace kestrune {

struct Repainted {
    bool everything = false;       // every cell that can reach the canvas was painted
    std::vector<PixelRect> cells;  // otherwise the squares of the cells painted, in painting order
};

}  // namespace kestrune
