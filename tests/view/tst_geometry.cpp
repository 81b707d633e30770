// The board layout: cells to pixels and back, for every size and the extremes of the cell size, and
// the fractional positions a scaled screen reports.
#include "Geometry.h"

#include <QTest>
#include <climits>
#include <cmath>
#include <limits>

using namespace kestrune;

Q_DECLARE_METATYPE(std::optional<Cell>)
Q_DECLARE_METATYPE(Cell)

namespace {

QString Describe(const std::optional<Cell>& c)
{
    return c ? QStringLiteral("(%1,%2,%3,%4)").arg(c->i).arg(c->j).arg(c->k).arg(c->l) : QStringLiteral("none");
}

}  // namespace

class TestGeometry : public QObject {
    Q_OBJECT

private slots:
    void workedExample_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<std::optional<Cell>>("cell");
        const std::optional<Cell> none;
        QTest::newRow("first pixel") << 100 << 55 << std::optional<Cell>(Cell{0, 0, 0, 0});
        QTest::newRow("last column of block 0") << 147 << 70 << std::optional<Cell>(Cell{2, 0, 0, 0});
        QTest::newRow("gap after block 0") << 148 << 70 << none;
        QTest::newRow("block 1") << 153 << 55 << std::optional<Cell>(Cell{0, 0, 1, 0});
        QTest::newRow("gap below block row 0") << 120 << 104 << none;
        QTest::newRow("last pixel") << 253 << 208 << std::optional<Cell>(Cell{2, 2, 2, 2});
        QTest::newRow("gap after the last block") << 254 << 208 << none;
        QTest::newRow("the column after the area") << 259 << 100 << none;
        QTest::newRow("beyond the area") << 260 << 100 << none;
        QTest::newRow("left of the origin") << 99 << 60 << none;
        QTest::newRow("negative") << -3 << 60 << none;
        QTest::newRow("above the origin") << 120 << 54 << none;
        QTest::newRow("far away") << INT_MAX << INT_MAX << none;
        QTest::newRow("far negative") << INT_MIN << INT_MIN << none;
    }

    void workedExample()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(std::optional<Cell>, cell);
        const Geometry g(16, 3);
        QCOMPARE(g.BlockPitch(), 53);
        QCOMPARE(g.BoardExtent(), 159);
        QCOMPARE(Describe(g.CellAt(x, y)), Describe(cell));
    }

    void cellOriginAndCentre()
    {
        const Geometry g(16, 3);
        QCOMPARE(g.CellOrigin({1, 2, 1, 0}), (PixelPoint{169, 87}));
        QCOMPARE(g.CellCentre({1, 2, 1, 0}), (PixelPoint{177, 95}));
        const Geometry odd(17, 4);
        const PixelPoint o = odd.CellOrigin({3, 1, 2, 3});
        QCOMPARE(odd.CellCentre({3, 1, 2, 3}), (PixelPoint{o.x + 8, o.y + 8}));
    }

    // Every pixel of the board area, row by row: cells answer with themselves, gaps with none.
    void everyPixelMapsBack_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("boardSize");
        for (int cellSize : {11, 16, 499})
            for (int n = 3; n <= 7; ++n)
                QTest::addRow("cell %d, size %d", cellSize, n) << cellSize << n;
    }

    void everyPixelMapsBack()
    {
        QFETCH(int, cellSize);
        QFETCH(int, boardSize);
        const Geometry g(cellSize, boardSize);
        const std::int64_t extent = g.BoardExtent();
        // On one axis: which coordinate a pixel offset belongs to, or -1 in a gap.
        const auto expected = [&](std::int64_t d) -> int {
            const std::int64_t inBlock = d % g.BlockPitch();
            return inBlock < std::int64_t{cellSize} * boardSize ? int(inBlock / cellSize) : -1;
        };
        // 499 x 7 gives an area of 24,486 pixels a side; walk one row and one column in full,
        // and the diagonal, which between them meet every cell and gap on both axes.
        for (std::int64_t d = -1; d <= extent; ++d) {
            const std::int64_t x = g.OriginX() + d;
            for (std::int64_t y : {std::int64_t{g.OriginY()}, g.OriginY() + d, g.OriginY() + extent - 6}) {
                const std::int64_t dy = y - g.OriginY();
                const std::optional<Cell> got = g.CellAt(x, y);
                const bool inside = d >= 0 && d < extent && dy >= 0 && dy < extent;
                const int i = inside ? expected(d) : -1;
                const int j = inside ? expected(dy) : -1;
                if (i < 0 || j < 0) {
                    QVERIFY2(!got, qPrintable(QStringLiteral("(%1,%2) gave %3").arg(x).arg(y).arg(Describe(got))));
                    continue;
                }
                const Cell want{i, j, int(d / g.BlockPitch()), int(dy / g.BlockPitch())};
                QVERIFY2(got && *got == want, qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
                const PixelPoint o = g.CellOrigin(want);
                QVERIFY(x >= o.x && x < o.x + cellSize && y >= o.y && y < o.y + cellSize);
            }
        }
        // The last column of the last cell is the sixth pixel from the area's end.
        const std::optional<Cell> last = g.CellAt(g.OriginX() + extent - 6, g.OriginY());
        QVERIFY(last && last->i == boardSize - 1 && last->k == boardSize - 1);
        QVERIFY(!g.CellAt(g.OriginX() + extent - 5, g.OriginY()));
    }

    void pixelContaining_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<qint64>("px");
        QTest::addColumn<qint64>("py");
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        constexpr double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("whole") << 147.0 << 70.0 << qint64(147) << qint64(70);
        QTest::newRow("second device pixel at ratio 2") << 147.5 << 70.5 << qint64(147) << qint64(70);
        QTest::newRow("just short of the next pixel") << 147.999 << 70.9999 << qint64(147) << qint64(70);
        QTest::newRow("a fifth in, at ratio 1.25") << 100.8 << 55.2 << qint64(100) << qint64(55);
        QTest::newRow("left of and above the origin by half") << -0.5 << -0.25 << qint64(-1) << qint64(-1);
        QTest::newRow("zero") << 0.0 << -0.0 << qint64(0) << qint64(0);
        QTest::newRow("beyond 32 bits") << 1e300 << -1e300 << qint64(INT_MAX) << qint64(INT_MIN);
        QTest::newRow("infinities") << inf << -inf << qint64(INT_MAX) << qint64(INT_MIN);
        QTest::newRow("not a number") << nan << nan << qint64(INT_MIN) << qint64(INT_MIN);
        QTest::newRow("largest 32-bit pixel") << 2147483647.5 << -2147483647.5 << qint64(INT_MAX) << qint64(INT_MIN);
    }

    // A position belongs to the pixel it lies in: rounded down, not to the nearest.
    void pixelContaining()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(qint64, px);
        QFETCH(qint64, py);
        QCOMPARE(PixelContaining(x, y), (PixelPoint{px, py}));
    }

    // Device pixel ratios as exact fractions, the cells whose device pixels are walked, at two cell
    // sizes: before a gap, after one, inside a block, and the last cell of the board.
    void devicePixelsOfACell_data()
    {
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<Cell>("cell");
        const struct {
            const char* name;
            int numerator;
            int denominator;
        } ratios[] = {{"1", 1, 1}, {"1.25", 5, 4}, {"1.5", 3, 2}, {"2", 2, 1}, {"3", 3, 1}};
        const struct {
            const char* name;
            Cell cell;
        } cells[] = {{"before a gap", {2, 0, 0, 0}},
                     {"after a gap", {0, 0, 1, 0}},
                     {"inside a block", {1, 2, 1, 0}},
                     {"last", {2, 2, 2, 2}}};
        for (const auto& ratio : ratios)
            for (const int cellSize : {16, 11})
                for (const auto& cell : cells)
                    QTest::addRow("ratio %s, cell size %d, %s", ratio.name, cellSize, cell.name)
                        << ratio.numerator << ratio.denominator << cellSize << cell.cell;
    }

    // Every device pixel over a cell and its surroundings, at the position the screen reports for it
    // (device pixel / ratio): the device pixels inside the cell's square answer to the cell, those
    // over a gap or off the board to none, the rest to the cell whose square they lie in.
    void devicePixelsOfACell()
    {
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, cellSize);
        QFETCH(Cell, cell);
        const double ratio = double(numerator) / denominator;
        const Geometry g(cellSize, 3);
        const PixelPoint o = g.CellOrigin(cell);
        // Device pixel d lies in client pixel floor(d / ratio), in exact integers.
        const auto client = [&](std::int64_t d) { return d * denominator / numerator; };
        const auto first = [&](std::int64_t logical) { return logical * numerator / denominator - 1; };
        int inCell = 0, inGap = 0;
        for (std::int64_t dy = first(o.y - 7); dy <= first(o.y + cellSize + 7); ++dy)
            for (std::int64_t dx = first(o.x - 7); dx <= first(o.x + cellSize + 7); ++dx) {
                const PixelPoint at = PixelContaining(double(dx) / ratio, double(dy) / ratio);
                const std::optional<Cell> got = g.CellAt(at.x, at.y);
                const std::int64_t x = client(dx), y = client(dy);
                const QString where = QStringLiteral("device (%1,%2), client (%3,%4) gave %5")
                                          .arg(dx).arg(dy).arg(x).arg(y).arg(Describe(got));
                QVERIFY2(at == (PixelPoint{x, y}), qPrintable(where));
                const bool inSquare = x >= o.x && x < o.x + cellSize && y >= o.y && y < o.y + cellSize;
                QVERIFY2(inSquare == (got == cell), qPrintable(where));
                inCell += inSquare;
                if (!g.CellAt(x, y)) {
                    QVERIFY2(!got, qPrintable(where));
                    ++inGap;
                }
            }
        // A cell is cellSize x ratio device pixels a side, give or take one for a fractional ratio.
        const double side = cellSize * ratio;
        QVERIFY2(inCell >= std::pow(std::floor(side), 2) && inCell <= std::pow(std::ceil(side) + 1, 2),
                 qPrintable(QString::number(inCell)));
        QVERIFY(inGap > 0);
    }

    // A damaged store can hold any cell size: none may divide by zero or overflow.
    void extremeCellSizes_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("min") << INT_MIN;
        QTest::newRow("1") << 1;
        QTest::newRow("max") << INT_MAX;
    }

    // Every point hits the cell whose square holds it, found here by trying every cell's square,
    // and no cell where no square holds it; with no cells at all below a size of 1.
    void extremeCellSizes()
    {
        QFETCH(int, cellSize);
        const Geometry g(cellSize, 7);
        const auto squareHolding = [&](std::int64_t x, std::int64_t y) -> std::optional<Cell> {
            if (cellSize < 1)
                return std::nullopt;
            for (int index = 0; index < 7 * 7 * 7 * 7; ++index) {
                const Cell c{index % 7, index / 7 % 7, index / 49 % 7, index / 343};
                const PixelPoint o = g.CellOrigin(c);
                if (x >= o.x && x < o.x + cellSize && y >= o.y && y < o.y + cellSize)
                    return c;
            }
            return std::nullopt;
        };
        int hits = 0;
        for (int x : {INT_MIN, -1, 0, 99, 100, 101, 140, 1000, INT_MAX})
            for (int y : {INT_MIN, 54, 55, 56, 1000, INT_MAX}) {
                const std::optional<Cell> c = g.CellAt(x, y);
                QVERIFY2(c == squareHolding(x, y), qPrintable(QStringLiteral("(%1,%2)").arg(x).arg(y)));
                hits += c.has_value();
            }
        // The board's first pixel, (100, 55), lies in a cell of any size.
        QVERIFY(cellSize < 1 ? hits == 0 : hits > 0);
        if (cellSize == INT_MAX) {
            QCOMPARE(g.BlockPitch(), std::int64_t{INT_MAX} * 7 + 5);
            QCOMPARE(g.CellOrigin({6, 6, 6, 6}).x, 100 + 6 * (std::int64_t{INT_MAX} * 7 + 5) + 6 * std::int64_t{INT_MAX});
            QCOMPARE(*g.CellAt(INT_MAX, 55), (Cell{0, 0, 0, 0}));
        }
    }
};

QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
