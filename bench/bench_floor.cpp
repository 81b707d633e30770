// The floor under painting: every pixel of the visible board area written once, nothing else.
#include "BenchCanvas.h"
#include "Geometry.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

// Arguments as BM_PaintBoard's: board size, cell size. The board area is clipped to the canvas
// the painting gets, then each of its rows is filled with one colour, the least any painting of
// those pixels can cost.
void FloorAtScale(benchmark::State& state, int scale)
{
    const kestrune::Geometry geometry(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    QImage image = kestrune::bench::PaintCanvas(geometry.CellSize(), scale);
    const std::int64_t extent = geometry.BoardExtent();
    const int left = geometry.OriginX() * scale;
    const int top = geometry.OriginY() * scale;
    const int right = int(std::min<std::int64_t>(image.width(), (geometry.OriginX() + extent) * scale));
    const int bottom = int(std::min<std::int64_t>(image.height(), (geometry.OriginY() + extent) * scale));
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::uint32_t colour = 0xFFC0C0C0;
    for (auto _ : state) {
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(bits + y * stride);
            std::fill(row + left, row + right, colour);
        }
        benchmark::DoNotOptimize(image.constBits());
        benchmark::ClobberMemory();
        colour ^= 0x00010101;  // a new value each time, so no pass can be skipped as a repeat
    }
}

void BM_Floor(benchmark::State& state)
{
    FloorAtScale(state, 1);
}
BENCHMARK(BM_Floor)->Apply(kestrune::bench::PaintCases)->Unit(benchmark::kMillisecond);

void BM_FloorScale2(benchmark::State& state)
{
    FloorAtScale(state, 2);
}
BENCHMARK(BM_FloorScale2)->Apply(kestrune::bench::PaintCasesScale2)->Unit(benchmark::kMillisecond);

}  // namespace
