// What the benchmarks play and paint with: a game, the main window's part of it, and a board view.
#pragma once

#include "BoardView.h"
#include "Game.h"

#include <QSize>

#include <optional>
#include <string_view>

namespace kestrune {

// The main window's part of a move, without a window: it routes to a board view, as the window does.
class BenchHost final : public GameHost {
public:
    std::optional<Cell> CellAt(int x, int y) const override { return view->CellAt(x, y); }
    void PaintBoard() override { view->PaintBoard(); }
    void ClearBoardArea() override { view->ClearBoardArea(); }
    void SetSizeBoxEnabled(bool) override {}
    int SizeBoxIndex() const override { return sizeIndex; }
    void ShowOutcome(bool) override {}
    void ShowMessage(std::string_view, std::string_view, int) override {}

    BoardView* view = nullptr;
    int sizeIndex = 4;
};

// A game, its host, and the view of a 1024 x 900 client area at a ratio of 1 (Resize makes another).
struct Session {
    SettingsRecord settings;
    Messages messages;
    BenchHost host;
    Game game{host, settings, messages};
    BoardView view{settings, game};
    Session()
    {
        view.Resize(QSize(1024, 900), 1.0);
        host.view = &view;
    }
};

}  // namespace kestrune
