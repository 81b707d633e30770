// A text rendered once: its box, its ink as runs, and for small boxes a copy ready to write.
#pragma once

#include <QRgb>

#include <cstdint>
#include <vector>

namespace kestrune {

struct TextImage {
    // Ink of the text in one row, relative to the top-left of its character cell box; right excluded.
    struct Run {
        int y;
        int left;
        int right;
    };

    int width = 0;   // advance width of the text: the box's width
    int height = 0;  // the character cell height: the box's height
    std::vector<Run> runs;
    bool inkOutsideBox = false;
    // The box ready to copy, for small boxes only, in the colours it was last drawn with.
    std::vector<std::uint32_t> pixels;
    QRgb pixelsFont = 0;
    QRgb pixelsBrush = 0;
};

}  // namespace kestrune
