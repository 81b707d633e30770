// Benchmarks of PaintBoard: a full board of counts, the largest cells, a fresh small board, and a dense screen.
#include "BenchCanvas.h"
#include "BenchSession.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Arguments: board size, cell size. A size-7 board is played out, every cell opened over about
// 7 per cent mines; a size-3 board is fresh. Cells of 16 pixels go on a 1024 x 900 canvas, larger
// ones on a full-HD one (BenchCanvas.h); at a scale above 1 the canvas has that many image pixels
// per logical one.
void PaintBoardAtScale(benchmark::State& state, int scale)
{
    kestrune::Session s;
    s.game.BoardSize = static_cast<int>(state.range(0));
    s.settings.CellSize = static_cast<int>(state.range(1));
    if (!s.game.CreateBoard()) {
        state.SkipWithError("no board");
        return;
    }
    kestrune::Board& board = *s.game.board();
    std::srand(2024);
    board.PlaceMines(7);
    if (board.Size() == kestrune::Board::kMaxSize)
        for (int index = 0; index < board.CellCount(); ++index)
            board.OpenedAt(index) = 1;
    s.view.Resize(kestrune::bench::PaintClientSize(s.settings.CellSize), scale);
    // Once untimed: the faces found and the stamps made are kept by the view from then on, and a
    // first painting's one-off cost (a count face of 1,000 pixels is measured in tens of
    // milliseconds) would otherwise weigh on a short run's figure.
    s.view.PaintBoard();
    for (auto _ : state) {
        s.view.ForgetPainted();  // every cell, as at the first painting of a board
        s.view.PaintBoard();
        benchmark::DoNotOptimize(s.view.image().constBits());
        benchmark::ClobberMemory();
    }
}

void BM_PaintBoard(benchmark::State& state)
{
    PaintBoardAtScale(state, 1);
}
BENCHMARK(BM_PaintBoard)->Apply(kestrune::bench::PaintCases)->Unit(benchmark::kMillisecond);

// The same on a screen of twice the density.
void BM_PaintBoardScale2(benchmark::State& state)
{
    PaintBoardAtScale(state, 2);
}
BENCHMARK(BM_PaintBoardScale2)->Apply(kestrune::bench::PaintCasesScale2)->Unit(benchmark::kMillisecond);

}  // namespace
