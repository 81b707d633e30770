// Benchmarks of the game's commands with their painting: a move, a start, opening a saved game.
#include "BenchSession.h"
#include "Board.h"
#include "RecordingSink.h"
#include "SavedGame.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <cstdlib>

using namespace kestrune;

namespace {

// A 7x7x7x7 game in the middle of play: every cell without a mine opened but one, which the move
// opens and repaints.
void BM_Move(benchmark::State& state)
{
    Session s;
    s.game.Start(Board::kMaxSize);
    Board& board = *s.game.board();
    std::srand(7);
    board.PlaceMines(7);
    int closed = -1;
    for (int index = 0; index < board.CellCount(); ++index) {
        if (board.MinesAt(index))
            continue;
        board.OpenedAt(index) = 1;
        closed = index;
    }
    const PixelPoint centre = s.view.geometry().CellCentre(board.CellOf(closed));
    for (auto _ : state) {
        state.PauseTiming();
        board.OpenedAt(closed) = 0;
        s.view.PaintBoard();  // the canvas shows the cell closed again
        state.ResumeTiming();
        // The main window's part: the release's cell, then the rules.
        if (const std::optional<Cell> cell = s.view.CellAt(int(centre.x), int(centre.y)))
            s.game.Play(*cell, Move::kOpen);
    }
}

void BM_StartGame(benchmark::State& state)
{
    Session s;
    const int n = int(state.range(0));
    for (auto _ : state) {
        s.game.Start(n);
        state.PauseTiming();
        s.game.Stop();
        state.ResumeTiming();
    }
}

void BM_OpenSavedGame(benchmark::State& state)
{
    Session s;
    const int n = int(state.range(0));
    s.game.Start(n);
    std::srand(11);
    s.game.board()->PlaceMines(7);
    for (int index = 0; index < s.game.board()->CellCount(); index += 2)
        s.game.board()->OpenedAt(index) = 1;
    const std::string text = EncodeGame(*s.game.board());
    const QString fileName = QStringLiteral("/tmp/kestrune-bench-%1.sav").arg(n);
    RecordingSink sink;
    WriteGameFile(text, fileName, sink);
    s.host.openName = fileName;
    for (auto _ : state) {
        OpenGameCommand(s.game, s.host);  // stops the running game, then opens the file
    }
    QFile::remove(fileName);
}

}  // namespace

BENCHMARK(BM_Move)->Name("BM_Move/7")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartGame)->Arg(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSavedGame)->Arg(7)->Unit(benchmark::kMillisecond);
