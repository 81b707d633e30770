// What the benchmarks play and paint with: a game, the main window's part of it, and a board view.
#pragma once

#include "BoardView.h"
#include "GameFixture.h"

#include <QSize>

namespace kestrune {

// A game, its host, and the view of a 1024 x 900 client area at a ratio of 1 (Resize makes another).
// The host stands for the main window's part of a move: it routes to the view, as the window does,
// and records nothing.
struct Session : GameFixture {
    BoardView view{settings, game};
    Session()
    {
        view.Resize(QSize(1024, 900), 1.0);
        host.view = &view;
        host.recording = false;
    }
};

}  // namespace kestrune
