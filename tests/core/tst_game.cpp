// The rules of play: start, stop, moves, the end of a game and a failed board.
#include "GameFixture.h"
#include "RecordingSink.h"

#include <QTest>
#include <new>

using namespace kestrune;
using Calls = QStringList;

namespace {

const QString kAlready = QStringLiteral("box You already started a game | Warning | 48");
const QString kNotIn = QStringLiteral("box You are not currently in game | Warning | 48");

// The shared game, mine-free, with the warnings' texts.
struct Fixture : GameFixture {
    Fixture()
    {
        settings.MinesPercent = 0;
        messages.MsgAlreadyInGame = "You already started a game";
        messages.MsgNotInGame = "You are not currently in game";
        messages.MsgWarning = "Warning";
    }

    // Starts a mine-free game of size n, then lays the given mines.
    void StartWith(int n, std::initializer_list<Cell> mines = {})
    {
        game.Start(n);
        for (const Cell& c : mines)
            game.board()->Mines(c) = 1;
        host.calls.clear();
    }

    // Opens or marks every cell except the one given, without touching the rules.
    void ResolveAllBut(const Cell& left)
    {
        Board& b = *game.board();
        for (int index = 0; index < b.CellCount(); ++index)
            if (index != b.Index(left))
                (b.MinesAt(index) ? b.MarkedAt(index) : b.OpenedAt(index)) = 1;
    }
};

}  // namespace

class TestGame : public QObject {
    Q_OBJECT

private slots:
    void startAndStop()
    {
        Fixture f;
        f.game.Exploded = true;
        f.game.Start(5);
        QCOMPARE(f.host.calls, (Calls{"disable", "paint"}));
        QVERIFY(f.game.InGame);
        QVERIFY(!f.game.Exploded);
        QCOMPARE(f.game.BoardSize, 5);
        QCOMPARE(f.game.board()->Size(), 5);

        // A second start only warns; the board, its marks and Exploded stay.
        Board* board = f.game.board();
        board->Marked({1, 1, 1, 1}) = 1;
        f.game.Exploded = true;
        f.host.calls.clear();
        f.game.Start(3);
        QCOMPARE(f.host.calls, (Calls{kAlready}));
        QCOMPARE(f.game.board(), board);
        QCOMPARE(board->Marked({1, 1, 1, 1}), 1);
        QVERIFY(f.game.Exploded);

        f.host.calls.clear();
        f.game.Stop();
        QCOMPARE(f.host.calls, (Calls{"enable", "clear"}));
        QVERIFY(!f.game.InGame);
        QVERIFY(!f.game.Exploded);
        QVERIFY(!f.game.board());
        QCOMPARE(f.game.BoardSize, 5);  // kept for clearing the area of the last board

        f.host.calls.clear();
        f.game.Stop();
        QCOMPARE(f.host.calls, (Calls{kNotIn}));
    }

    // A size outside 3 to 7 keeps the last board's.
    void startKeepsTheLastSizeForAnInvalidOne()
    {
        Fixture f;
        f.StartWith(6);
        f.game.Stop();
        for (int n : {2, 8, -1}) {
            f.game.Start(n);
            QCOMPARE(f.game.board()->Size(), 6);
            f.game.Stop();
        }
    }

    // No game, or a cell off the board: nothing happens, not even the victory test.
    void playWithoutEffect_data()
    {
        QTest::addColumn<Cell>("cell");
        QTest::newRow("i past the edge") << Cell{3, 0, 0, 0};
        QTest::newRow("j past the edge") << Cell{0, 3, 0, 0};
        QTest::newRow("k past the edge") << Cell{0, 0, 3, 0};
        QTest::newRow("l past the edge") << Cell{0, 0, 0, 3};
        QTest::newRow("negative i") << Cell{-1, 0, 0, 0};
        QTest::newRow("negative l") << Cell{0, 0, 0, -1};
    }

    void playWithoutEffect()
    {
        QFETCH(Cell, cell);
        Fixture f;
        f.game.Play({0, 0, 0, 0}, Move::kOpen);  // no game
        QVERIFY(f.host.calls.empty());
        f.StartWith(3);
        // Every other cell is resolved, so a victory test that ran would end the game.
        f.ResolveAllBut({0, 0, 0, 0});
        for (Move move : {Move::kOpen, Move::kMark, Move::kNone})
            f.game.Play(cell, move);
        QVERIFY(f.host.calls.empty());
        QVERIFY(f.game.InGame);
        QVERIFY(!f.game.board()->Opened({0, 0, 0, 0}));
    }

    // Each row: a board of size 3 with a mine at (1,1,1,1), a state for the played cell, a move,
    // then the calls made, whether the game goes on and whether it exploded.
    void moves_data()
    {
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<Move>("move");
        QTest::addColumn<Calls>("calls");
        QTest::addColumn<bool>("stillInGame");
        QTest::addColumn<bool>("exploded");
        const Calls defeat{"paint", "defeat", "clear", "enable"};
        QTest::newRow("open closed empty cell") << false << false << false << Move::kOpen << Calls{"paint"} << true << false;
        QTest::newRow("open unmarked mine") << true << false << false << Move::kOpen << defeat << false << true;
        QTest::newRow("open marked mine") << true << false << true << Move::kOpen << Calls{"paint"} << true << false;
        QTest::newRow("open opened cell") << false << true << false << Move::kOpen << Calls{} << true << false;
        QTest::newRow("mark a mine") << true << false << false << Move::kMark << Calls{"paint"} << true << false;
        QTest::newRow("mark empty cell") << false << false << false << Move::kMark << defeat << false << false;
        QTest::newRow("mark opened empty cell") << false << true << false << Move::kMark << defeat << false << false;
        QTest::newRow("mark marked cell") << true << false << true << Move::kMark << Calls{} << true << false;
        QTest::newRow("neither on a mine") << true << false << false << Move::kNone << Calls{} << true << false;
        QTest::newRow("neither on an empty cell") << false << false << false << Move::kNone << Calls{} << true << false;
    }

    void moves()
    {
        QFETCH(bool, mine);
        QFETCH(bool, opened);
        QFETCH(bool, marked);
        QFETCH(Move, move);
        QFETCH(Calls, calls);
        QFETCH(bool, stillInGame);
        QFETCH(bool, exploded);
        const Cell c{1, 1, 1, 1};
        Fixture f;
        f.StartWith(3, {{0, 0, 0, 0}});
        Board& b = *f.game.board();
        b.Mines(c) = mine;
        b.Opened(c) = opened;
        b.Marked(c) = marked;
        bool boardDuringOutcome = false;
        f.host.onOutcome = [&](bool) { boardDuringOutcome = f.game.board() && !f.game.InGame; };
        f.game.Play(c, move);
        QCOMPARE(f.host.calls, calls);
        QCOMPARE(f.game.InGame, stillInGame);
        QCOMPARE(f.game.Exploded, exploded);
        QCOMPARE(f.game.board() != nullptr, stillInGame);
        if (!stillInGame)
            QVERIFY(boardDuringOutcome);
        else if (move == Move::kOpen)
            QVERIFY(b.Opened(c));
        else if (move == Move::kMark)
            QVERIFY(b.Marked(c));
    }

    // On a board with every cell resolved, any release over a cell wins at once, except a right
    // click on an opened empty unmarked cell, which loses.
    void resolvedBoardWinsOnAnyRelease_data()
    {
        QTest::addColumn<Move>("move");
        QTest::addColumn<Calls>("calls");
        QTest::newRow("open") << Move::kOpen << Calls{"paint", "victory", "clear", "enable"};
        QTest::newRow("neither") << Move::kNone << Calls{"paint", "victory", "clear", "enable"};
        QTest::newRow("mark on opened empty") << Move::kMark << Calls{"paint", "defeat", "clear", "enable"};
    }

    void resolvedBoardWinsOnAnyRelease()
    {
        QFETCH(Move, move);
        QFETCH(Calls, calls);
        Fixture f;
        f.StartWith(3, {{2, 2, 2, 2}});
        f.ResolveAllBut({0, 0, 0, 0});
        f.game.board()->Opened({0, 0, 0, 0}) = 1;
        f.game.Play({0, 0, 0, 0}, move);
        QCOMPARE(f.host.calls, calls);
        QVERIFY(!f.game.InGame);
    }

    void lastMoveWinsAfterTwoPaintings()
    {
        Fixture f;
        f.StartWith(4, {{3, 3, 3, 3}});
        f.ResolveAllBut({3, 3, 3, 3});
        f.game.Play({3, 3, 3, 3}, Move::kMark);
        QCOMPARE(f.host.calls, (Calls{"paint", "paint", "victory", "clear", "enable"}));

        f.host.calls.clear();
        f.StartWith(4);
        QVERIFY(!f.game.Exploded);
        f.ResolveAllBut({0, 1, 2, 3});
        f.game.Play({0, 1, 2, 3}, Move::kOpen);
        QCOMPARE(f.host.calls, (Calls{"paint", "paint", "victory", "clear", "enable"}));
    }

    void everyCellAMine()
    {
        Fixture f;
        f.settings.MinesPercent = 100;
        f.StartWith(3);
        f.game.Play({2, 0, 1, 0}, Move::kOpen);
        QCOMPARE(f.host.calls.at(1), QStringLiteral("defeat"));

        f.StartWith(3);
        // The last mark ends the game and frees the board, so the cells are listed beforehand.
        std::vector<Cell> cells;
        for (int index = 0; index < f.game.board()->CellCount(); ++index)
            cells.push_back(f.game.board()->CellOf(index));
        for (const Cell& c : cells)
            f.game.Play(c, Move::kMark);
        QCOMPARE(f.host.calls.back(), QStringLiteral("enable"));
        QCOMPARE(f.host.calls.at(f.host.calls.size() - 3), QStringLiteral("victory"));
    }

    void failedAllocationLeavesNoGame()
    {
        Fixture f;
        f.game.SetAllocator([](int) -> std::unique_ptr<Board> { throw std::bad_alloc(); });
        f.game.Start(3);
        QCOMPARE(f.host.calls, (Calls{"disable", "box " + BoxLine(kCannotAllocateText, kCannotAllocateCaption, kMbError), "enable"}));
        QVERIFY(!f.game.InGame);
        QVERIFY(!f.game.board());
        f.game.Play({0, 0, 0, 0}, Move::kOpen);
        f.game.Stop();
        QCOMPARE(f.host.calls.back(), kNotIn);
    }
};

QTEST_APPLESS_MAIN(TestGame)
#include "tst_game.moc"
