// The board's stop in the main window's Tab order: the focused cell, moved by the arrow keys, and
// the mark drawn on it.
#pragma once

#include "Types.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace kestrune {
class BoardView;
class Game;
}

// A transparent widget over the board area, shown exactly while a board exists. It takes focus from
// Tab and Shift+Tab only: the mouse passes through it to the main window, so a click never gives it
// focus and a mouse player never sees its mark. Moving the focus never changes the game.
class BoardFocus final : public QWidget {
public:
    // game and view are read at every call and must outlive this.
    BoardFocus(const kestrune::Game& game, const kestrune::BoardView& view, QWidget* parent);

    // The focused cell of the board shown, kept while the board loses and regains focus; none while
    // no board is shown.
    std::optional<kestrune::Cell> FocusedCell() const;

    // Called after the focused cell changed while the board has focus, and when it takes focus.
    std::function<void()> onMoved;

    // Follows the board after a painting, a clearing or a resize: shown over the board's area while a
    // board exists (focus then stays on its cell, or on the first cell when that cell is gone),
    // hidden otherwise, handing any focus it had to the next control.
    void Follow();

    // Where an arrow key moves the focus from a cell of a board of edge n: to the next cell in the
    // grid as drawn, across the gaps between blocks, or with Ctrl a whole block, keeping the place
    // in the block. A step past the edge stays; another key gives none.
    static std::optional<kestrune::Cell> Step(const kestrune::Cell& from, int n, int key, bool wholeBlock);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The focused cell's square in this widget's coordinates, or an empty rectangle.
    QRect MarkRect() const;
    void MoveTo(const kestrune::Cell& cell);

    const kestrune::Game& m_game;
    const kestrune::BoardView& m_view;
    kestrune::Cell m_cell{0, 0, 0, 0};
};
