// The life of one game and the rules of play: start, stop, a move, the end of a game.
#pragma once

#include "Board.h"
#include "Types.h"

#include <functional>
#include <memory>

namespace kestrune {

// The box shown when no board can be made, in every language as it is here.
inline constexpr char kCannotAllocateText[] = "Cannot allocate memory";
inline constexpr char kCannotAllocateCaption[] = "ERROR!";

// What the rules need of the main window. The window implements it; tests record the calls.
class GameHost {
public:
    virtual ~GameHost() = default;

    // Where the rules' message boxes go.
    virtual MessageSink& MessageBoxes() = 0;
    virtual void PaintBoard() = 0;
    virtual void ClearBoardArea() = 0;
    // The size box: enabled exactly while no board exists.
    virtual void SetSizeBoxEnabled(bool enabled) = 0;
    // Shows the outcome window modally and returns when the player has closed it.
    virtual void ShowOutcome(bool victory) = 0;
};

// What a release over a cell does to it: the left button opens, the right one marks, any other
// button changes nothing but still lets a resolved board win.
enum class Move { kOpen, kMark, kNone };

class Game {
public:
    // The settings and messages are read at the moment they are needed, so they follow changes.
    Game(GameHost& host, const SettingsRecord& settings, const Messages& messages);

    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool InGame = false;
    // The player opened a mine that was not marked; the painting then draws the explosion.
    bool Exploded = false;
    // Set by the hidden console, never cleared; the outcome window shows a larger blast.
    bool NuclearMode = false;
    // Edge length of the current or last board, always 3 to 7.
    int BoardSize = Board::kMinSize;

    // The board of the game in progress (also while its outcome is announced), or null.
    Board* board() { return m_board.get(); }
    const Board* board() const { return m_board.get(); }

    // The start command: warns when a game runs, else creates a board of edge n. An n outside 3 to 7
    // keeps the last board's size.
    void Start(int n);
    // The stop command: warns when no game runs, else drops the game silently.
    void Stop();
    // A release over a cell: opens or marks it, then tests for victory. Does nothing at all while no
    // game runs or for a cell off the board.
    void Play(const Cell& cell, Move move);
    // Paints the final board, announces the outcome, then clears and releases the board.
    void EndGame(bool victory);

    // Seeds the generator and makes a fresh board of BoardSize with random mines. On failure shows
    // kCannotAllocateText and returns false; no board exists then.
    bool CreateBoard();
    // Releases the board, if any. Never reports anything.
    void FreeBoard();

    // Replaces how boards are allocated, so a failing allocation can be tried.
    using Allocator = std::function<std::unique_ptr<Board>(int n)>;
    void SetAllocator(Allocator allocator) { m_allocate = std::move(allocator); }

private:
    GameHost& m_host;
    const SettingsRecord& m_settings;
    const Messages& m_messages;
    std::unique_ptr<Board> m_board;
    Allocator m_allocate;
};

}  // namespace kestrune
