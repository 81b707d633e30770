// The canvas the paint benchmarks and their floor draw on, so both measure the same pixels.
#pragma once

#include <benchmark/benchmark.h>

#include <QImage>
#include <QSize>

namespace kestrune::bench {

// The client area the paint benchmarks and their floor draw on: cells of 16 pixels go on a
// 1024 x 900 window, larger ones on a full-HD one.
inline QSize PaintClientSize(int cellSize)
{
    return cellSize <= 16 ? QSize(1024, 900) : QSize(1920, 1080);
}

// That window's canvas as the board view makes it: black, and at a scale above 1 with that many
// image pixels per logical one, as on a screen of that density.
inline QImage PaintCanvas(int cellSize, int scale)
{
    QImage image(PaintClientSize(cellSize) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    return image;
}

// The cases (board size, cell size) each painting and its floor run, so every figure has its floor:
// at scale 1 also a fresh small board.
inline void PaintCases(benchmark::internal::Benchmark* b)
{
    for (const int cellSize : {16, 40, 120, 499})
        b->Args({7, cellSize});
    b->Args({3, 16});
}
inline void PaintCasesScale2(benchmark::internal::Benchmark* b)
{
    for (const int cellSize : {16, 40, 120, 499})
        b->Args({7, cellSize});
}

}  // namespace kestrune::bench
