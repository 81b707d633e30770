// The board as a screen reader reads it: a table of the cells, each saying what it shows and where
// it lies, and offering the two moves as actions.
#pragma once

#include "Game.h"
#include "Types.h"

#include <QAccessible>

#include <cstdint>
#include <functional>
#include <vector>

class BoardFocus;
class QAccessibleInterface;
class QWidget;

namespace kestrune {
class BoardView;
}

// What the board's interfaces read, each at every call, and how they play a cell. All must outlive
// the board.
struct BoardSources {
    // The main window, whose client area the board is drawn in, and its tool bar.
    QWidget& window;
    QWidget& toolBar;
    const kestrune::Game& game;
    // The interface's language.
    const kestrune::SettingsRecord& settings;
    // Where the cells lie.
    const kestrune::BoardView& view;
    // The board's keyboard focus: which cell is the screen reader's focus.
    const BoardFocus& focus;
    // A release over a cell, as the window's mouse handler makes it.
    std::function<void(const kestrune::Cell&, kestrune::Move)> play;
};

// The main window holds one, and is offered to a screen reader as a window with its controls and
// then the board's table. The table and its cells are made only when an assistive technology
// asks for them, and nothing is announced while none listens (QAccessible::isActive()), so a game
// played without one costs nothing more. The cells lie as they are drawn: row l * n + j, column
// k * n + i, so the table has n² rows and n² columns.
class AccessibleBoard final : public QAccessible::ActivationObserver {
public:
    explicit AccessibleBoard(BoardSources sources);
    // Takes every interface of the board out of Qt's registry, so none outlives the window.
    ~AccessibleBoard() override;

    AccessibleBoard(const AccessibleBoard&) = delete;
    AccessibleBoard& operator=(const AccessibleBoard&) = delete;

    // The board's table while a board is shown (a game runs or its outcome is being announced),
    // made when first asked for; null while none is.
    QAccessibleInterface* Table();
    // How many interfaces of the board exist, its table's and its cells'.
    int InterfaceCount() const;

    // After a painting: each cell whose look changed says so by one event. A board new to the
    // listener is announced by one event for the board; so is a painting that changed more cells
    // than a move can (an opened saved game).
    void Painted();
    // After the board area was cleared: once no game runs, the board is gone, announced by one
    // event for the board, not one for each cell.
    void Cleared();
    // After a change of language: the board's name changes, and so does every cell's, which a
    // screen reader reads anew when it next reaches them.
    void LanguageChanged();
    // After the player picked a language: says its name, which a screen reader does not speak for
    // a box whose entry changed while it has the focus.
    void LanguageChosen();
    // After the board's focused cell moved, or the board took focus: that cell becomes the screen
    // reader's focus, once the event loop has passed on the focus of the board itself.
    void FocusMoved();
    // After the main window became the active window again: says what was to be said while it was
    // not, when a screen reader would not have listened.
    void WindowActivated();

    // What the table and its cells ask of the board; a place is a cell's index in the table, row
    // by row.
    const BoardSources& sources() const { return m_sources; }
    int RowCount() const;
    int CellCount() const { return RowCount() * RowCount(); }
    kestrune::Cell CellAtPlace(int place) const;
    int PlaceOf(const kestrune::Cell& cell) const;
    // The cell's interface, made when first asked for; null for a place off the board.
    QAccessibleInterface* CellInterface(int place);
    // Plays the cell as a release over it would, from the event loop so that the caller, which an
    // assistive technology waits on, returns at once. Refused while no game runs or a modal window
    // is up, as the mouse would be.
    void Play(int place, kestrune::Move move);

private:
    void accessibilityActiveChanged(bool active) override;
    // The look of every cell as last announced, by index; what a screen reader is told about.
    std::vector<std::uint8_t> Looks() const;
    void Send(QAccessibleInterface* iface, QAccessible::Event event);
    // Drops what was announced of the board: the board announced is gone.
    void Forget();
    // Says a text once, without moving the focus.
    void Announce(const QString& text);
    // Sends the focus event for the focused cell, when the board has focus.
    void SendFocus();
    // A fresh object for the cell, the only one that is focused, told as the focus at each step of
    // the focus and after a move changed the cell. Orca speaks the focus only when it moves to an
    // object it takes for another one: not the same object, nor a live one of the same role, name
    // and extents; and when it handles a click's press after the move, it takes a focused object
    // under the pointer as its focus silently. So the table and the hit test never hand this one
    // out, and the one before of the same cell is gone when the next one comes.
    QAccessibleInterface* FreshCell(int place);

    BoardSources m_sources;
    QAccessible::Id m_table = 0;
    QAccessible::Id m_announcer = 0;     // made when first needed
    QAccessible::Id m_freshCell = 0;     // the last FreshCell, if any
    QAccessible::Id m_lastFreshCell = 0; // the one before it, of another cell
    bool m_focusPending = false;
    QString m_unsaid;  // the last text to say while the window was not active
    std::vector<QAccessible::Id> m_cells;  // by index, 0 while not made; kept for every board
    std::vector<std::uint8_t> m_announced; // empty while no board was announced
    // Counts the boards announced, so a move queued for one never lands on the next.
    std::uint64_t m_generation = 0;
};
