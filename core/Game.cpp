// The start and stop commands, the moves and the end of a game.
#include "Game.h"

#include "Random.h"

#include <new>

namespace kestrune {

// The default allocator can be replaced through SetAllocator, so a failing allocation can be
// tried.
Game::Game(GameHost& host, const SettingsRecord& settings, const Messages& messages)
    : m_host(host)
    , m_settings(settings)
    , m_messages(messages)
    , m_allocate([](int n) { return std::make_unique<Board>(n); })
{
}

bool Game::CreateBoard()
{
    // The seed is in whole seconds, so two boards made within the same second restart the same
    // rand sequence.
    SeedFromClock();
    try {
        m_board = m_allocate(BoardSize);
    } catch (const std::bad_alloc&) {
        m_board.reset();
    }
    // A null board is refused here whether the allocator threw bad_alloc or returned null.
    if (!m_board) {
        m_host.MessageBoxes().ShowMessage(kCannotAllocateText, kCannotAllocateCaption, kMbError);
        return false;
    }
    m_board->PlaceMines(m_settings.MinesPercent);
    return true;
}

void Game::FreeBoard()
{
    m_board.reset();
}

void Game::Start(int n)
{
    if (InGame) {
        m_host.MessageBoxes().ShowMessage(m_messages.MsgAlreadyInGame, m_messages.MsgWarning, kMbWarning);
        return;
    }
    InGame = true;
    m_host.SetSizeBoxEnabled(false);
    // Any other n keeps the last size. For example, Start(9) after a game of size 5 makes another
    // board of size 5.
    if (n >= Board::kMinSize && n <= Board::kMaxSize)
        BoardSize = n;
    if (!CreateBoard()) {
        // Nothing of a failed board is painted or kept: back to no game at all.
        InGame = false;
        m_host.SetSizeBoxEnabled(true);
        return;
    }
    Exploded = false;
    m_host.PaintBoard();
}

void Game::Stop()
{
    if (!InGame) {
        m_host.MessageBoxes().ShowMessage(m_messages.MsgNotInGame, m_messages.MsgWarning, kMbWarning);
        return;
    }
    InGame = false;
    Exploded = false;
    FreeBoard();
    m_host.SetSizeBoxEnabled(true);
    m_host.ClearBoardArea();
}

void Game::Play(const Cell& c, Move move)
{
    if (!InGame || !m_board || !m_board->Contains(c))
        return;
    Board& b = *m_board;

    if (move == Move::kOpen) {
        if (!b.Opened(c)) {
            b.Opened(c) = 1;
            // A marked mine can be opened without exploding, and the cell stays opened.
            if (b.Mines(c) && !b.Marked(c)) {
                Exploded = true;
                EndGame(false);
                return;
            }
            m_host.PaintBoard();
        }
    } else if (move == Move::kMark) {
        if (!b.Marked(c)) {
            b.Marked(c) = 1;
            // Marking a cell that has no mine loses at once, without setting Exploded.
            if (!b.Mines(c)) {
                EndGame(false);
                return;
            }
            m_host.PaintBoard();
        }
    }

    // A kNone move also reaches this check, so any release can end a resolved board in victory.
    if (InGame && b.AllCellsResolved())
        EndGame(true);
}

void Game::EndGame(bool victory)
{
    // The board is painted while it still exists. It stays alive while the modal outcome is shown
    // and is freed only afterwards.
    m_host.PaintBoard();
    InGame = false;
    m_host.ShowOutcome(victory);
    m_host.ClearBoardArea();
    FreeBoard();
    m_host.SetSizeBoxEnabled(true);
}

}  // namespace kestrune
