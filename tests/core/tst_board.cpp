// The board: mine placement, the neighbour count, the resolution test and the random helpers.
#include "Board.h"
#include "FixedClock.h"
#include "Random.h"
#include "References.h"

#include <QTest>
#include <cstdlib>
#include <ctime>
#include <vector>

using namespace kestrune;

namespace {

// One mine byte per index, so two boards can be compared cell by cell.
std::vector<std::uint8_t> MinesOf(const Board& board)
{
    std::vector<std::uint8_t> mines;
    for (int index = 0; index < board.CellCount(); ++index)
        mines.push_back(board.MinesAt(index));
    return mines;
}

}  // namespace

class TestBoard : public QObject {
    Q_OBJECT

private slots:
    // Size 4 weighs l by 1, k by 4, j by 16 and i by 64, so {1,2,1,0} is 64+32+4; the loop checks
    // that CellOf inverts Index at every index.
    void indexRunsLFastest()
    {
        const Board board(4);
        QCOMPARE(board.Index({0, 0, 0, 1}), 1);
        QCOMPARE(board.Index({0, 0, 1, 0}), 4);
        QCOMPARE(board.Index({1, 2, 1, 0}), 64 + 32 + 4);
        for (int index = 0; index < board.CellCount(); ++index)
            QCOMPARE(board.Index(board.CellOf(index)), index);
    }

    void placeMinesByPercent_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("minMines");
        QTest::addColumn<int>("maxMines");
        // Out-of-range percents still give a whole board: the lowest gives no mine and the highest
        // all 625 cells of size 5; the 7% bounds are loose around the expected 44.
        QTest::newRow("-2147483648") << int(INT32_MIN) << 0 << 0;
        QTest::newRow("0") << 0 << 0 << 0;
        QTest::newRow("100") << 100 << 625 << 625;
        QTest::newRow("2147483647") << int(INT32_MAX) << 625 << 625;
        QTest::newRow("7") << 7 << 1 << 120;
    }

    void placeMinesByPercent()
    {
        QFETCH(int, percent);
        QFETCH(int, minMines);
        QFETCH(int, maxMines);
        Board board(5);
        // Marks set before placement must be gone after it, as the loop checks for every cell.
        board.Opened({1, 1, 1, 1}) = 1;
        board.Marked({2, 2, 2, 2}) = 1;
        std::srand(1234);
        board.PlaceMines(percent);
        int mines = 0;
        for (int index = 0; index < board.CellCount(); ++index) {
            mines += board.MinesAt(index);
            QCOMPARE(board.OpenedAt(index), 0);
            QCOMPARE(board.MarkedAt(index), 0);
        }
        QVERIFY2(mines >= minMines && mines <= maxMines, qPrintable(QString::number(mines)));
    }

    // Reseeding replays the same draws, so this expects PlaceMines to take one std::rand() per
    // cell in index order and lay a mine exactly where that draw modulo 100 is 0.
    void onePercentPlacesAMineExactlyWhereTheDrawIsZero()
    {
        Board board(3);
        std::srand(99);
        board.PlaceMines(1);
        std::srand(99);
        for (int index = 0; index < board.CellCount(); ++index)
            QCOMPARE(board.MinesAt(index), std::rand() % 100 == 0 ? 1 : 0);
    }

    void sameSecondGivesSameMines()
    {
        // While it lives, the FixedClock is the one CurrentClock returns, so both SeedFromClock
        // calls see the same second.
        const FixedClock clock(1'700'000'000);
        Board first(6);
        SeedFromClock();
        first.PlaceMines(30);
        Board second(6);
        SeedFromClock();
        second.PlaceMines(30);
        QCOMPARE(MinesOf(first), MinesOf(second));
        // The seed is the clock's second, as std::srand takes it.
        std::srand(static_cast<unsigned>(clock.NowSeconds()));
        Board seeded(6);
        seeded.PlaceMines(30);
        QCOMPARE(MinesOf(first), MinesOf(seeded));
        // The next second lays other mines.
        const FixedClock later(clock.NowSeconds() + 1);
        Board next(6);
        SeedFromClock();
        next.PlaceMines(30);
        // With the seeds fixed by the two seconds, this result is the same on every run.
        QVERIFY(MinesOf(next) != MinesOf(first));
    }

    // The program's clock is the calendar's, and it is the one read unless a test installs another.
    void systemClockReadsTheCalendar()
    {
        const std::time_t before = std::time(nullptr);
        const std::int64_t now = CurrentClock().NowSeconds();
        QVERIFY(before <= now && now <= std::time(nullptr));
        QCOMPARE(&CurrentClock(), &Clock::System());
        {
            const FixedClock fixed(42);
            QCOMPARE(CurrentClock().NowSeconds(), std::int64_t{42});
        }
        // Leaving the block puts the system clock back as the current one.
        QCOMPARE(&CurrentClock(), &Clock::System());
    }

    void minesAround()
    {
        Board full(3);
        std::srand(1);
        full.PlaceMines(100);
        // A cell counts its own mine: the middle of a full size-3 board sees 3^4 = 81, a corner
        // 2^4 = 16, and a cell on an edge in i and k but in the middle of j and l sees 2*3*2*3.
        QCOMPARE(full.MinesAround({1, 1, 1, 1}), 81);
        QCOMPARE(full.MinesAround({0, 0, 0, 0}), 16);
        QCOMPARE(full.MinesAround({2, 1, 0, 1}), 3 * 2 * 3 * 2);

        Board lone(5);
        lone.Mines({2, 3, 4, 0}) = 1;
        QCOMPARE(lone.MinesAround({2, 3, 4, 0}), 1);
        // {1,2,3,1} differs from the mine by at most 1 in each coordinate; {0,3,4,0} differs by 2
        // in i.
        QCOMPARE(lone.MinesAround({1, 2, 3, 1}), 1);
        QCOMPARE(lone.MinesAround({0, 3, 4, 0}), 0);

        // Any non-zero byte is a mine, and random boards agree with the count by definition.
        Board random(7);
        std::srand(7);
        random.PlaceMines(20);
        random.Mines({6, 6, 6, 6}) = 0xFF;
        for (int index = 0; index < random.CellCount(); ++index) {
            const Cell c = random.CellOf(index);
            QCOMPARE(random.MinesAround(c), ReferenceMinesAround(random, c));
        }
    }

    void minesAroundAllCountsAsMinesAround()
    {
        for (int n = Board::kMinSize; n <= Board::kMaxSize; ++n)
            for (const int percent : {0, 10, 50, 100}) {
                Board board(n);
                // Mine bytes from 1 to 255 check that MinesAroundAll, like MinesAround, counts any
                // non-zero byte as one mine.
                std::srand(static_cast<unsigned>(n * 100 + percent));
                for (int index = 0; index < board.CellCount(); ++index)
                    board.MinesAt(index) = std::rand() % 100 < percent ? static_cast<std::uint8_t>(1 + std::rand() % 255) : 0;
                const std::vector<std::uint8_t> counts = board.MinesAroundAll();
                QCOMPARE(counts.size(), static_cast<std::size_t>(board.CellCount()));
                for (int index = 0; index < board.CellCount(); ++index)
                    QVERIFY2(counts[index] == board.MinesAround(board.CellOf(index)),
                             qPrintable(QStringLiteral("size %1, %2%, cell %3").arg(n).arg(percent).arg(index)));
            }
    }

    void minesAroundText()
    {
        // A cell with no mine around shows no text at all.
        QCOMPARE(MinesAroundText(0), std::string());
        QCOMPARE(MinesAroundText(1), std::string("1"));
        QCOMPARE(MinesAroundText(12), std::string("12"));
        QCOMPARE(MinesAroundText(81), std::string("81"));
    }

    void resolvedWhenTheLastCellGetsAFlag()
    {
        Board board(3);
        QVERIFY(!board.AllCellsResolved());
        for (int index = 0; index + 1 < board.CellCount(); ++index)
            (index % 2 ? board.OpenedAt(index) : board.MarkedAt(index)) = 1;
        QVERIFY(!board.AllCellsResolved());
        // A mark of 2 counts as resolved too: any non-zero mark does.
        board.MarkedAt(board.CellCount() - 1) = 2;
        QVERIFY(board.AllCellsResolved());
    }

    void randomBelow()
    {
        std::srand(42);
        const int first = std::rand();
        std::srand(42);
        // Drawing nothing leaves the first value after the seed for the next call, which gets that
        // value modulo its bound.
        QCOMPARE(RandomBelow(0), 0);  // draws nothing
        QCOMPARE(RandomBelow(1000000007), first % 1000000007);
        for (int n = 0; n < 1000; ++n) {
            const int r = RandomBelow(16);
            QVERIFY(r >= 0 && r < 16);
        }
    }
};

// No QApplication is made, as none of these tests needs one.
QTEST_APPLESS_MAIN(TestBoard)
#include "tst_board.moc"
