// Painting the board: every state of a cell pixel for pixel, counts, the explosion, clearing, any cell size,
// counts kept inside their cells, and the same board on images of several pixels per logical pixel.
#include "Colors.h"
#include "FixedClock.h"
#include "Painting.h"
#include "Pixels.h"
#include "ScratchCanvas.h"
#include "TextCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTest>

#include <algorithm>

#include <cstdlib>

using namespace kestrune;

Q_DECLARE_METATYPE(Cell)

namespace {

const Style kStyle = StyleOf(SettingsRecord{});  // the defaults: five distinct colours, cells of 16

// The second every painting here runs in, so that all its explosions draw the same rays.
constexpr std::int64_t kSecond = 1'700'000'000;

// The board painted with its origin at (originX, originY) on a logical width x height image, its
// text from texts when given, as a board view keeps its text from one painting to the next.
QImage Paint(const Board& board, int cellSize, bool exploded, int width, int height, int originX = 100,
             int originY = 55, int scale = 1, TextCache* texts = nullptr)
{
    QImage image = BlankCanvas(width, height, scale);
    TextCache own;
    Canvas canvas(image, texts ? *texts : own);
    PaintWholeBoard(canvas, board, Geometry(cellSize, board.Size(), originX, originY), kStyle, exploded);
    return image;
}

struct Ray {
    int dx;
    int dy;
};

// The 30 rays of an explosion in kSecond, as drawn from the seeded generator: dx first, then dy,
// each RandomBelow(cellSize) less half the cell size.
std::vector<Ray> RaysOfThisSecond(int cellSize)
{
    std::srand(static_cast<unsigned>(kSecond));
    std::vector<Ray> rays;
    for (int ray = 0; ray < 30; ++ray) {
        const int dx = std::rand() % cellSize - cellSize / 2;
        const int dy = std::rand() % cellSize - cellSize / 2;
        rays.push_back({dx, dy});
    }
    return rays;
}

void DrawRays(QImage& image, int cx, int cy, const std::vector<Ray>& rays, std::size_t except = SIZE_MAX)
{
    ScratchCanvas canvas(image);
    canvas.SetPenColor(kStyle.explosion);
    for (std::size_t r = 0; r < rays.size(); ++r) {
        if (r == except)
            continue;
        canvas.MoveTo(cx, cy);
        canvas.LineTo(cx + rays[r].dx, cy + rays[r].dy);
    }
}

// Every cell's state drawn at random from seed, any of the eight combinations of the layers.
void ScrambleBoard(Board& board, unsigned seed)
{
    std::srand(seed);
    for (int index = 0; index < board.CellCount(); ++index) {
        board.MinesAt(index) = std::rand() % 3 == 0;
        board.OpenedAt(index) = std::rand() % 2;
        board.MarkedAt(index) = std::rand() % 3 == 0;
    }
}

QString At(int x, int y)
{
    return QStringLiteral("(%1,%2)").arg(x).arg(y);
}

}  // namespace

class TestPainting : public QObject {
    Q_OBJECT

    const FixedClock m_clock{kSecond};

private slots:
    // Mostly cell (1, 2, 1, 0) of a size-3 board at cell size 16: x 169 to 184, y 87 to 102.
    void cellStates_data()
    {
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<QPoint>("origin");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("exploded");
        QTest::addColumn<int>("otherMines");  // -1: every cell holds a mine
        QTest::addColumn<QString>("digits");
        const auto row = [](const char* name, bool opened, bool mine, bool marked, bool exploded, int otherMines,
                            const char* digits) {
            QTest::newRow(name) << Cell{1, 2, 1, 0} << QPoint(169, 87) << opened << mine << marked << exploded
                                << otherMines << QString(digits);
        };
        row("closed", false, false, false, false, 2, "");
        row("closed mine", false, true, false, true, 0, "");
        row("marked, no mine", false, false, true, false, 0, "");
        row("opened, count 0", true, false, false, false, 0, "");
        row("opened, count 3", true, false, false, false, 3, "3");
        row("opened and marked, no mine", true, false, true, false, 2, "2");
        row("opened mine", true, true, false, false, 1, "2");
        row("opened mine, exploded", true, true, false, true, 1, "2");
        row("marked mine", false, true, true, true, 1, "");
        row("marked opened mine", true, true, true, true, -1, "36");
        QTest::newRow("marked opened mine in the middle, count 81")
            << Cell{1, 1, 1, 1} << QPoint(169, 124) << true << true << true << true << -1 << QString("81");
    }

    void cellStates()
    {
        QFETCH(Cell, cell);
        QFETCH(QPoint, origin);
        QFETCH(bool, opened);
        QFETCH(bool, mine);
        QFETCH(bool, marked);
        QFETCH(bool, exploded);
        QFETCH(int, otherMines);
        QFETCH(QString, digits);
        const int x0 = origin.x(), y0 = origin.y(), x1 = x0 + 15, y1 = y0 + 15;
        QCOMPARE(Geometry(16, 3).CellOrigin(cell), (PixelPoint{x0, y0}));

        Board board(3);
        const Cell neighbours[] = {{0, 1, 0, 0}, {2, 2, 2, 1}, {1, 1, 1, 1}};  // around (1, 2, 1, 0)
        for (int index = 0; index < board.CellCount(); ++index)
            board.MinesAt(index) = otherMines < 0;
        for (int m = 0; m < otherMines; ++m)
            board.Mines(neighbours[m]) = 1;
        board.Mines(cell) = mine;
        board.Opened(cell) = opened;
        board.Marked(cell) = marked;

        // The cell as the table of resulting pixels has it, in the square's own coordinates.
        QImage expected = BlankCanvas(16, 16);
        const auto set = [&](int x, int y, Color c) { expected.setPixel(x - x0, y - y0, ToRgb(c)); };
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                Color c = kStyle.fill;
                if (!opened) {
                    if (x == x0 || (y == y0 && x < x1))
                        c = kStyle.light;
                    else if (x == x1 || y == y1)
                        c = kStyle.dark;
                } else {
                    if (y == y0 || (x == x0 && y < y1))
                        c = kStyle.dark;
                    else if (y == y1 || x == x1)
                        c = kStyle.light;
                }
                set(x, y, c);
            }
        {
            ScratchCanvas canvas(expected);
            canvas.SetBrushColor(kStyle.fill);
            canvas.SetFontColor(kStyle.dark);
            canvas.SetFontHeight(11);
            canvas.TextOut(2, 2, digits.toStdString());
            canvas.SetPenColor(kStyle.light);
            canvas.SetBrushColor(kStyle.mine);
            if (mine && marked)
                canvas.Ellipse(3, 3, 12, 12);  // (172, 90, 181, 99) for cell (1, 2, 1, 0)
        }
        if (opened && mine && !marked)
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    set(x, y, kStyle.mine);

        const QImage painted = Paint(board, 16, exploded, 300, 250);
        const std::vector<Ray> rays = RaysOfThisSecond(16);
        if (exploded && opened && mine && !marked)
            DrawRays(expected, 8, 8, rays);  // the centre, (177, 95) for cell (1, 2, 1, 0)
        const QImage square = painted.copy(x0, y0, 16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                QVERIFY2(square.pixel(x, y) == expected.pixel(x, y), qPrintable(At(x0 + x, y0 + y)));
    }

    void explosion_data()
    {
        QTest::addColumn<int>("cellSize");
        for (const int size : {11, 16, 17, 120})
            QTest::addRow("cell size %d", size) << size;
    }

    // Rays from the centre to pixels of the square, the end pixel left out, the same within a second.
    void explosion()
    {
        QFETCH(int, cellSize);
        Board board(3);
        const Cell cell{1, 2, 1, 0};
        board.Mines(cell) = board.Opened(cell) = 1;
        // The cell's square at (10, 10) on an image with a margin of 10 around it.
        const Geometry placed(cellSize, 3);
        const PixelPoint origin = placed.CellOrigin(cell);
        const int originX = static_cast<int>(10 - (origin.x - 100));
        const int originY = static_cast<int>(10 - (origin.y - 55));
        const int side = cellSize + 20;
        const int centre = 10 + cellSize / 2;

        std::srand(12345);  // whatever state the generator is in, the explosion reseeds it
        const QImage first = Paint(board, cellSize, true, side, side, originX, originY);
        const QImage second = Paint(board, cellSize, true, side, side, originX, originY);
        const std::vector<Ray> rays = RaysOfThisSecond(cellSize);
        QVERIFY(first == second);

        QImage expected = BlankCanvas(side, side);
        DrawRays(expected, centre, centre, rays);
        const QRgb boom = ToRgb(kStyle.explosion);
        int boomPixels = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const bool isBoom = first.pixel(x, y) == boom;
                boomPixels += isBoom;
                QVERIFY2(isBoom == (expected.pixel(x, y) == boom), qPrintable(At(x, y)));
                QVERIFY2(!isBoom || (x >= 10 && x < 10 + cellSize && y >= 10 && y < 10 + cellSize), qPrintable(At(x, y)));
            }
        QVERIFY(boomPixels > 0);
        // A ray's end pixel is boom only where another ray passes.
        for (std::size_t r = 0; r < rays.size(); ++r) {
            QImage others = BlankCanvas(side, side);
            DrawRays(others, centre, centre, rays, r);
            const int ex = centre + rays[r].dx, ey = centre + rays[r].dy;
            QVERIFY2(first.pixel(ex, ey) != boom || others.pixel(ex, ey) == boom, qPrintable(At(ex, ey)));
        }
    }

    void digits_data()
    {
        QTest::addColumn<int>("percent");
        for (const int percent : {5, 30, 60})
            QTest::addRow("%d%% mines", percent) << percent;
    }

    // Every opened cell shows MinesAround in DarkColor on FillColor from (x0 + 2, y0 + 2).
    void digits()
    {
        QFETCH(int, percent);
        Board board(4);
        std::srand(static_cast<unsigned>(percent));
        for (int index = 0; index < board.CellCount(); ++index) {
            board.MinesAt(index) = std::rand() % 100 < percent;
            board.OpenedAt(index) = !board.MinesAt(index);
        }
        const Geometry geometry(16, 4);
        const QImage painted = Paint(board, 16, false, 400, 350);
        const QRgb fill = ToRgb(kStyle.fill), dark = ToRgb(kStyle.dark);
        for (int index = 0; index < board.CellCount(); ++index) {
            if (!board.OpenedAt(index))
                continue;
            const Cell cell = board.CellOf(index);
            const std::string text = MinesAroundText(board.MinesAround(cell));
            const PixelPoint o = geometry.CellOrigin(cell);
            QImage expected = BlankCanvas(14, 14);
            {
                ScratchCanvas canvas(expected);
                canvas.SetBrushColor(kStyle.fill);
                canvas.FillRect(0, 0, 14, 14);
                canvas.SetFontColor(kStyle.dark);
                canvas.SetFontHeight(11);
                canvas.TextOut(1, 1, text);
            }
            const QImage inside = painted.copy(static_cast<int>(o.x) + 1, static_cast<int>(o.y) + 1, 14, 14);
            const QString where = QStringLiteral("cell %1, \"%2\"").arg(index).arg(QString::fromStdString(text));
            QVERIFY2(inside == expected, qPrintable(where));
            bool anyDark = false;
            for (int y = 0; y < 14; ++y)
                for (int x = 0; x < 14; ++x) {
                    const QRgb pixel = inside.pixel(x, y);
                    QVERIFY2(pixel == fill || pixel == dark, qPrintable(where));
                    QVERIFY2(pixel == fill || (x >= 1 && y >= 1), qPrintable(where));
                    anyDark = anyDark || pixel == dark;
                }
            QCOMPARE(anyDark, !text.empty());
        }
    }

    void onlyTheSquaresArePainted_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("cellSize");
        for (int cellSize = 1; cellSize <= 11; ++cellSize)
            QTest::addRow("size 3, cell size %d", cellSize) << 3 << cellSize;
        QTest::newRow("size 3, cell size 16") << 3 << 16;
        QTest::newRow("size 5, cell size 7") << 5 << 7;
        QTest::newRow("size 7, cell size 16") << 7 << 16;
    }

    // Gaps and everything off the board keep their pixels; every pixel of every square is drawn.
    void onlyTheSquaresArePainted()
    {
        QFETCH(int, size);
        QFETCH(int, cellSize);
        Board board(size);
        ScrambleBoard(board, static_cast<unsigned>(size * 1000 + cellSize));
        const Geometry geometry(cellSize, size);
        const int extent = static_cast<int>(geometry.BoardExtent());
        const QImage painted = Paint(board, cellSize, true, 100 + extent + 20, 55 + extent + 20);
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                QVERIFY2(geometry.CellAt(x, y).has_value() == (painted.pixel(x, y) != kUntouched), qPrintable(At(x, y)));
    }

    void clearBoardArea_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("canvas");
        QTest::addColumn<QRect>("cleared");
        QTest::newRow("size 3, cell size 16") << 16 << 3 << QSize(300, 250) << QRect(QPoint(100, 55), QPoint(258, 213));
        QTest::newRow("size 3, cell size 1") << 1 << 3 << QSize(200, 100) << QRect(QPoint(100, 55), QPoint(123, 78));
        QTest::newRow("size 7, cell size 499, beyond the canvas")
            << 499 << 7 << QSize(1024, 768) << QRect(QPoint(100, 55), QPoint(1023, 767));
        QTest::newRow("largest stored cell size")
            << 2147483647 << 7 << QSize(320, 240) << QRect(QPoint(100, 55), QPoint(319, 239));
    }

    void clearBoardArea()
    {
        QFETCH(int, cellSize);
        QFETCH(int, size);
        QFETCH(QSize, canvas);
        QFETCH(QRect, cleared);
        QImage image = BlankCanvas(canvas.width(), canvas.height());
        ScratchCanvas surface(image);
        ClearBoardArea(surface, Geometry(cellSize, size));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(image.pixel(x, y) == (cleared.contains(x, y) ? ToRgb(kBackgroundColor) : kUntouched),
                         qPrintable(At(x, y)));
    }

    void windows_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<QRect>("first");  // the client pixels shown, of the board at its usual place
        QTest::addColumn<QRect>("second");
        QTest::newRow("size 7, cell size 499, on 1024 x 768") << 499 << QRect(0, 0, 1024, 768) << QRect(600, 400, 1024, 768);
        // The second window starts just past the gap after the first block column, which the counts
        // left of it must not reach.
        QTest::newRow("edge of a block, the gap and the next block")
            << 499 << QRect(3450, 0, 300, 200) << QRect(3610, 0, 300, 200);
        QTest::newRow("largest stored cell size") << 2147483647 << QRect(0, 0, 200, 150) << QRect(37, 23, 200, 150);
    }

    // However large the board area, a canvas showing part of it shows the same pixels as any
    // other canvas showing that part.
    void windows()
    {
        QFETCH(int, cellSize);
        QFETCH(QRect, first);
        QFETCH(QRect, second);
        Board board(7);
        ScrambleBoard(board, 99);
        for (int index = 0; index < board.CellCount(); ++index)
            board.MinesAt(index) = 1;
        board.Opened({6, 0, 0, 0}) = board.Marked({6, 0, 0, 0}) = 1;
        const auto window = [&](const QRect& r) {
            return Paint(board, cellSize, true, r.width(), r.height(), 100 - r.left(), 55 - r.top());
        };
        const QImage a = window(first);
        const QImage b = window(second);
        const QRect common = first & second;
        QVERIFY(!common.isEmpty());
        QVERIFY(a.copy(common.translated(-first.topLeft())) == b.copy(common.translated(-second.topLeft())));
        QVERIFY(a != BlankCanvas(a.width(), a.height()));
    }

    void countsStayInsideTheirCells_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("scale");
        for (const int scale : {1, 2}) {
            for (int cellSize = 6; cellSize <= 120; ++cellSize)
                QTest::addRow("cell size %d, scale %d", cellSize, scale) << cellSize << scale;
            for (const int cellSize : {150, 201, 256, 333, 402, 499})
                QTest::addRow("cell size %d, scale %d", cellSize, scale) << cellSize << scale;
        }
    }

    // Every cell opened with a count of two digits (up to 81 on a full board): the counts stay within
    // the cells' interiors, so every bevel pixel of every cell is as the cell's state has it, and the
    // gaps keep what was there. Shown: the last two cells of the middle block column and row, the
    // gap after them and the first cell of the next block, where an overhang would stay visible.
    void countsStayInsideTheirCells()
    {
        QFETCH(int, cellSize);
        QFETCH(int, scale);
        const Geometry placed(cellSize, 3);
        const int before = static_cast<int>(placed.BlockPitch()) + cellSize - 6;
        const int side = 3 * cellSize + 17;
        const Geometry g(cellSize, 3, -before, -before);
        const QRgb light = ToRgb(kStyle.light), dark = ToRgb(kStyle.dark);
        // Where each logical column (and row, the same) lies: in a gap, on a cell's first or last
        // pixel, or inside a cell.
        enum class Place { kGap, kFirst, kInside, kLast };
        std::vector<Place> places(side);
        for (int v = 0; v < side; ++v) {
            const std::int64_t inBlock = (v + before) % placed.BlockPitch();
            const std::int64_t inCell = inBlock % cellSize;
            places[v] = inBlock >= 3 * cellSize ? Place::kGap
                        : inCell == 0           ? Place::kFirst
                        : inCell == cellSize - 1 ? Place::kLast
                                                 : Place::kInside;
        }

        for (const bool full : {true, false}) {
            Board board(3);
            for (int index = 0; index < board.CellCount(); ++index) {
                // A full board counts 16 to 81; otherwise a cell in three is free of mines, among
                // them (2, 2, 1, 1), which is shown.
                const Cell c = board.CellOf(index);
                board.MinesAt(index) = full || (c.i + c.j + c.k + c.l) % 3 != 0;
                board.OpenedAt(index) = 1;
                board.MarkedAt(index) = board.MinesAt(index);
            }
            const QImage painted = Paint(board, cellSize, false, side, side, -before, -before, scale, &m_texts);
            const QString what = full ? QStringLiteral("full board") : QStringLiteral("some cells free");
            int digitPixels = 0;
            for (int y = 0; y < painted.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
                const Place py = places[y / scale];
                for (int x = 0; x < painted.width(); ++x) {
                    const Place px = places[x / scale];
                    QRgb expected = kUntouched;
                    if (px == Place::kInside && py == Place::kInside) {
                        if ((row[x] & 0xFFFFFF) == (dark & 0xFFFFFF) && !board.Mines(*g.CellAt(x / scale, y / scale)))
                            ++digitPixels;
                        continue;
                    }
                    if (px != Place::kGap && py != Place::kGap)
                        expected = py == Place::kFirst || (px == Place::kFirst && py != Place::kLast) ? dark : light;
                    if ((row[x] | 0xFF000000) != (expected | 0xFF000000))
                        QFAIL(qPrintable(QStringLiteral("%1: image pixel %2, logical %3")
                                             .arg(what, At(x, y), At(x / scale, y / scale))));
                }
            }
            // The counts are there to be seen wherever a face is small enough for the cell.
            if (!full && cellSize >= 11)
                QVERIFY2(digitPixels > 0, qPrintable(what));
        }
    }

    void countFaceIsTheLargestThatFits_data()
    {
        QTest::addColumn<int>("cellSize");
        for (int cellSize = 11; cellSize <= 70; ++cellSize)
            QTest::addRow("cell size %d", cellSize) << cellSize;
        for (const int cellSize : {120, 256, 499})
            QTest::addRow("cell size %d", cellSize) << cellSize;
    }

    // The counts are drawn in the largest size whose character cell is at most CellSize - 5 high
    // and in which every count, box and ink, ends by x1 - 1 when it starts at x0 + 2. Where the
    // height alone already allows that (small cells), the size is the one the height gives.
    void countFaceIsTheLargestThatFits()
    {
        QFETCH(int, cellSize);
        const int height = cellSize - 5, width = cellSize - 3;
        const std::optional<QFont> chosen = TextFont(height, width);
        const std::optional<QFont> tallest = TextFont(height);
        QVERIFY(chosen && tallest);
        // How far right of its start the widest of the texts of up to two digits reaches, drawn as
        // QPainter draws it.
        const auto reach = [](const QFont& font) {
            const QFontMetrics metrics(font);
            QStringList texts;
            for (int n = 0; n < 10; ++n)
                texts << QString::number(n);
            for (int n = 0; n < 100; ++n)
                texts << QStringLiteral("%1%2").arg(n / 10).arg(n % 10);
            int furthest = 0;
            for (const QString& text : texts) {
                const int margin = metrics.height() / 2 + 2;
                QImage image(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                             QImage::Format_RGB32);
                image.fill(Qt::black);
                {
                    QPainter painter(&image);
                    painter.setFont(font);
                    painter.setPen(Qt::white);
                    painter.drawText(QPoint(margin, margin + metrics.ascent()), text);
                }
                furthest = std::max(furthest, metrics.horizontalAdvance(text));
                for (int y = 0; y < image.height(); ++y) {
                    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                    for (int x = image.width() - 1; x >= 0; --x)
                        if ((row[x] & 0xFFFFFF) != 0) {
                            furthest = std::max(furthest, x - margin + 1);
                            break;
                        }
                }
            }
            return furthest;
        };
        const auto withSize = [&](int pixelSize) {
            QFont font = *chosen;
            font.setPixelSize(pixelSize);
            return font;
        };
        QVERIFY(QFontMetrics(*chosen).height() <= height);
        QVERIFY2(reach(*chosen) <= width, qPrintable(QString::number(reach(*chosen))));
        if (reach(*tallest) <= width) {
            QCOMPARE(chosen->pixelSize(), tallest->pixelSize());
        } else {
            QVERIFY(chosen->pixelSize() < tallest->pixelSize());
            const QFont next = withSize(chosen->pixelSize() + 1);
            QVERIFY(QFontMetrics(next).height() > height || reach(next) > width);
        }
    }

    void denseScreen_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<int>("scale");
        QTest::newRow("cell size 16, scale 2") << 16 << 2;
        QTest::newRow("cell size 11, scale 2") << 11 << 2;
        QTest::newRow("cell size 40, scale 2") << 40 << 2;
        QTest::newRow("cell size 16, scale 3") << 16 << 3;
    }

    // On a denser image the board is the scale-1 painting magnified pixel for pixel, except for the
    // characters of the counts, which are drawn finer within the same boxes.
    void denseScreen()
    {
        QFETCH(int, cellSize);
        QFETCH(int, scale);
        // Every combination of the three layers, cycling through the cells, with counts of two digits.
        Board board(3);
        for (int index = 0; index < board.CellCount(); ++index) {
            board.MinesAt(index) = index % 2;
            board.OpenedAt(index) = index / 2 % 2;
            board.MarkedAt(index) = index / 4 % 2;
        }
        const Geometry geometry(cellSize, 3);
        const int side = 100 + int(geometry.BoardExtent()) + 10;
        const QImage flat = Paint(board, cellSize, true, side, side);
        const QImage dense = Paint(board, cellSize, true, side, side, 100, 55, scale);

        // The count boxes, and whether the count is still to be seen (not covered by a mine's fill
        // or a mark).
        const QFontMetrics metrics(*TextFont(cellSize - 5, cellSize - 3));
        struct Box {
            QRect rect;
            bool shown;
        };
        std::vector<Box> boxes;
        for (int index = 0; index < board.CellCount(); ++index) {
            const std::string text = MinesAroundText(board.MinesAround(board.CellOf(index)));
            if (!board.OpenedAt(index) || text.empty())
                continue;
            const PixelPoint o = geometry.CellOrigin(board.CellOf(index));
            const QRect rect(int(o.x) + 2, int(o.y) + 2, metrics.horizontalAdvance(QString::fromStdString(text)),
                             metrics.height());
            boxes.push_back({rect, !board.MinesAt(index)});
        }
        QVERIFY(boxes.size() > 4);
        const auto inBox = [&](int x, int y) {
            return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.rect.contains(x, y); });
        };
        for (int y = 0; y < dense.height(); ++y)
            for (int x = 0; x < dense.width(); ++x)
                if (!inBox(x / scale, y / scale))
                    QVERIFY2(dense.pixel(x, y) == flat.pixel(x / scale, y / scale), qPrintable(At(x, y)));

        const QRgb fill = ToRgb(kStyle.fill), dark = ToRgb(kStyle.dark);
        int denseDark = 0, flatDark = 0, mixedBlocks = 0;
        for (const Box& box : boxes) {
            if (!box.shown)
                continue;
            for (int y = box.rect.top() * scale; y <= box.rect.bottom() * scale + scale - 1; ++y)
                for (int x = box.rect.left() * scale; x <= box.rect.right() * scale + scale - 1; ++x) {
                    const QRgb pixel = dense.pixel(x, y);
                    QVERIFY2(pixel == fill || pixel == dark, qPrintable(At(x, y)));
                    denseDark += pixel == dark;
                    flatDark += flat.pixel(x / scale, y / scale) == dark;
                }
            // A block of one logical pixel holding both colours is finer than any magnification.
            for (int y = box.rect.top(); y <= box.rect.bottom(); ++y)
                for (int x = box.rect.left(); x <= box.rect.right(); ++x) {
                    bool anyDark = false, anyFill = false;
                    for (int dy = 0; dy < scale; ++dy)
                        for (int dx = 0; dx < scale; ++dx) {
                            anyDark = anyDark || dense.pixel(x * scale + dx, y * scale + dy) == dark;
                            anyFill = anyFill || dense.pixel(x * scale + dx, y * scale + dy) == fill;
                        }
                    mixedBlocks += anyDark && anyFill;
                }
        }
        QVERIFY(flatDark > 0);
        QVERIFY2(denseDark > flatDark / 3 && denseDark < flatDark * 2,
                 qPrintable(QStringLiteral("%1 dark pixels against %2 magnified").arg(denseDark).arg(flatDark)));
        QVERIFY(mixedBlocks > 0);
    }

    void freshBoardAtLargestCellSize()
    {
        Board board(7);
        const QImage painted = Paint(board, 2147483647, false, 200, 150);
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                const QRgb expected = x < 100 || y < 55           ? kUntouched
                                      : x == 100 || y == 55       ? ToRgb(kStyle.light)
                                                                  : ToRgb(kStyle.fill);
                QVERIFY2(painted.pixel(x, y) == expected, qPrintable(At(x, y)));
            }
    }

private:
    // Shared by the paintings of countsStayInsideTheirCells, whose every cell size would otherwise
    // search and measure its faces afresh.
    TextCache m_texts;
};

QTEST_MAIN(TestPainting)
#include "tst_painting.moc"
