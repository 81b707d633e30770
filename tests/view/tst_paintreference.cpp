// The board painting compared pixel for pixel with a plain painter that follows the drawing rules one pixel at a time.
#include "FixedClock.h"
#include "BoardPainter.h"
#include "Painting.h"
#include "Pixels.h"
#include "References.h"
#include "ScratchCanvas.h"
#include "TextCache.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

using namespace kestrune;

namespace {

QRgb Rgb(Color c)
{
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The primitives as their rules read, each pixel tested on its own: a logical pixel is the block of
// scale x scale image pixels from (scale x, scale y), cut at the image's edge.
class PlainCanvas {
public:
    explicit PlainCanvas(QImage& image)
        : m_bits(image.bits())
        , m_stride(image.bytesPerLine())
        , m_deviceWidth(image.width())
        , m_deviceHeight(image.height())
        , m_scale(int(image.devicePixelRatio()))
        , m_width((image.width() + m_scale - 1) / m_scale)
        , m_height((image.height() + m_scale - 1) / m_scale)
    {
    }

    void Plot(std::int64_t x, std::int64_t y, QRgb rgb)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        for (int dy = 0; dy < m_scale; ++dy)
            for (int dx = 0; dx < m_scale; ++dx) {
                const int px = int(x) * m_scale + dx;
                const int py = int(y) * m_scale + dy;
                if (px < m_deviceWidth && py < m_deviceHeight)
                    reinterpret_cast<QRgb*>(m_bits + py * m_stride)[px] = rgb;
            }
    }

    // Outline on the outermost pixels, brush inside.
    void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb pen, QRgb brush)
    {
        for (std::int64_t y = std::max<std::int64_t>(top, 0); y < std::min<std::int64_t>(bottom, m_height); ++y)
            for (std::int64_t x = std::max<std::int64_t>(left, 0); x < std::min<std::int64_t>(right, m_width); ++x) {
                const bool edge = x == left || x == right - 1 || y == top || y == bottom - 1;
                Plot(x, y, edge ? pen : brush);
            }
    }

    void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb brush)
    {
        for (std::int64_t y = std::max<std::int64_t>(top, 0); y < std::min<std::int64_t>(bottom, m_height); ++y)
            for (std::int64_t x = std::max<std::int64_t>(left, 0); x < std::min<std::int64_t>(right, m_width); ++x)
                Plot(x, y, brush);
    }

    // The pixels whose centres lie in the inscribed ellipse; those with a side-neighbour outside it
    // are the pen's.
    void Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb pen, QRgb brush)
    {
        const std::int64_t w = right - left;
        const std::int64_t h = bottom - top;
        if (w <= 0 || h <= 0)
            return;
        // Doubled offsets from the centre: the radii are w and h.
        const auto inside = [&](std::int64_t x, std::int64_t y) {
            if (x < left || x >= right || y < top || y >= bottom)
                return false;
            const std::int64_t X = 2 * x + 1 - (left + right);
            const std::int64_t Y = 2 * y + 1 - (top + bottom);
            return X * X * h * h + Y * Y * w * w <= w * w * h * h;
        };
        for (std::int64_t y = std::max<std::int64_t>(top, 0); y < std::min<std::int64_t>(bottom, m_height); ++y)
            for (std::int64_t x = std::max<std::int64_t>(left, 0); x < std::min<std::int64_t>(right, m_width); ++x) {
                if (!inside(x, y))
                    continue;
                const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                Plot(x, y, edge ? pen : brush);
            }
    }

    // Start drawn, end not; one pixel per step along the longer axis, across it the nearest to the
    // ideal line, a tie going away from the start.
    void Line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, QRgb pen)
    {
        const std::int64_t dx = x1 - x0;
        const std::int64_t dy = y1 - y0;
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const std::int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
        const std::int64_t m = xMajor ? std::abs(dy) : std::abs(dx);
        const int sx = dx < 0 ? -1 : 1;
        const int sy = dy < 0 ? -1 : 1;
        for (std::int64_t s = 0; s < n; ++s) {
            const std::int64_t q = (2 * s * m + n) / (2 * n);
            Plot(x0 + sx * (xMajor ? s : q), y0 + sy * (xMajor ? q : s), pen);
        }
    }

private:
    uchar* m_bits;
    qsizetype m_stride;
    int m_deviceWidth;
    int m_deviceHeight;
    int m_scale;
    int m_width;
    int m_height;
};

// Every cell in turn, each step of the painting as it reads. Only the characters come from the
// canvas: their shapes are the font's, and the canvas's own text tests hold them to QPainter.
// The explosions draw their rays from the generator seeded with raySeed, as the painting seeds it
// from the clock's second.
void PlainPaintBoard(QImage& image, const Board& board, int cellSize, int originX, int originY,
                     const SettingsRecord& colors, bool exploded, unsigned raySeed)
{
    PlainCanvas plain(image);
    ScratchCanvas text(image);
    text.SetBrushColor(colors.FillColor);
    text.SetFontColor(colors.DarkColor);
    text.SetFontHeight(cellSize - 5);
    text.SetFontWidth(cellSize - 3);  // counts stay clear of the light right edge
    const QRgb fill = Rgb(colors.FillColor), light = Rgb(colors.LightColor), dark = Rgb(colors.DarkColor);
    const QRgb bomb = Rgb(colors.MineColor), boom = Rgb(colors.ExplosionColor);
    const int n = board.Size();
    const std::int64_t pitch = std::int64_t{cellSize} * n + 5;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                for (int l = 0; l < n; ++l) {
                    const Cell cell{i, j, k, l};
                    const std::int64_t x0 = originX + k * pitch + std::int64_t{i} * cellSize;
                    const std::int64_t y0 = originY + l * pitch + std::int64_t{j} * cellSize;
                    const std::int64_t x1 = x0 + cellSize - 1, y1 = y0 + cellSize - 1;
                    const bool opened = board.Opened(cell) != 0;
                    const bool mine = board.Mines(cell) != 0;
                    const bool marked = board.Marked(cell) != 0;
                    plain.Rectangle(x0, y0, x0 + cellSize, y0 + cellSize, dark, fill);
                    if (opened) {
                        plain.Line(x0, y1, x1, y1, light);
                        plain.Line(x1, y1, x1, y0, light);
                        const int count = ReferenceMinesAround(board, cell);
                        text.TextOut(x0 + 2, y0 + 2, count == 0 ? std::string() : std::to_string(count));
                    } else {
                        plain.Line(x0, y1, x0, y0, light);
                        plain.Line(x0, y0, x1, y0, light);
                    }
                    if (opened && mine && !marked) {
                        plain.FillRect(x0, y0, x1, y1, bomb);
                        if (exploded) {
                            const int h = cellSize / 2;
                            std::srand(raySeed);
                            for (int ray = 0; ray < 30; ++ray) {
                                const int dx = std::rand() % cellSize - h;
                                const int dy = std::rand() % cellSize - h;
                                plain.Line(x0 + h, y0 + h, x0 + h + dx, y0 + h + dy, boom);
                            }
                        }
                    }
                    if (mine && marked)
                        plain.Ellipse(x0 + 3, y0 + 3, x1 - 3, y1 - 3, light, bomb);
                }
}

// One painting to compare: a board, its layout, the canvas and the colours.
struct PaintCase {
    int boardSize;
    int cellSize;
    int originX;
    int originY;
    int width;   // logical
    int height;  // logical
    int trim;    // image pixels fewer than the logical size gives, less than the scale
    SettingsRecord colors;  // its colours only: the cell size is cellSize
    bool exploded;
    int minesPercent;
    std::size_t stampLimit = CellStamps::kLimitBytes;  // small ones make cells beyond it runs or direct

    // What the board painter draws with.
    Style PaintedStyle() const
    {
        Style style = StyleOf(colors);
        style.cellSize = cellSize;
        return style;
    }

    QString Describe() const
    {
        return QStringLiteral("n %1, cell %2, origin (%3,%4), canvas %5 x %6 less %9, mines %7%, exploded %8, "
                              "stamps up to %10 bytes")
            .arg(boardSize)
            .arg(cellSize)
            .arg(originX)
            .arg(originY)
            .arg(width)
            .arg(height)
            .arg(minesPercent)
            .arg(exploded)
            .arg(trim)
            .arg(stampLimit);
    }
};

// Every cell's layers drawn at random; a set byte is sometimes another value than 1.
void FillBoard(Board& board, int minesPercent, int openedPercent, int markedPercent, std::mt19937& random)
{
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> setByte(1, 255);
    const auto flag = [&](int chance) -> std::uint8_t {
        if (percent(random) >= chance)
            return 0;
        return percent(random) < 90 ? 1 : std::uint8_t(setByte(random));
    };
    for (int index = 0; index < board.CellCount(); ++index) {
        board.MinesAt(index) = flag(minesPercent);
        board.OpenedAt(index) = flag(openedPercent);
        board.MarkedAt(index) = flag(markedPercent);
    }
}

// Cell sizes over the whole range, the small ones most often since they are drawn differently.
int CellSizeFor(std::mt19937& random)
{
    static constexpr int kSizes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16, 17, 20, 21, 22, 23, 31, 32, 33, 40,
                                     47, 63, 64, 65, 70, 100, 127, 250, 333, 499};
    return kSizes[std::uniform_int_distribution<std::size_t>(0, std::size(kSizes) - 1)(random)];
}

// The stamps' own limit, or one that a few small stamps reach, so further looks are kept as runs
// and then drawn directly.
std::size_t StampLimitFor(std::mt19937& random)
{
    switch (std::uniform_int_distribution<int>(0, 2)(random)) {
    case 0: return CellStamps::kLimitBytes;
    case 1: return std::size_t(std::uniform_int_distribution<int>(1, 64)(random)) * 1024;
    default: return std::size_t(std::uniform_int_distribution<int>(64, 1024)(random)) * 1024;
    }
}

SettingsRecord ColoursFor(std::mt19937& random)
{
    SettingsRecord colors;
    if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
        return colors;  // the defaults, kept over several paintings
    std::uniform_int_distribution<std::uint32_t> any;
    colors.FillColor = any(random);
    colors.LightColor = any(random);
    colors.DarkColor = any(random);
    colors.MineColor = any(random);
    colors.ExplosionColor = any(random);
    return colors;
}

// The painting in a second the clock is stopped at, so that all its explosions draw the rays of that
// second, and the plain painter with the generator seeded as the painting seeded it. Each case has a
// second of its own, so the rays differ from case to case as they do from second to second. The
// board is painted twice with the same stamps: first as a board's first painting, which makes them,
// then anew from them.
void PaintBoth(const PaintCase& c, const Board& board, int scale, QImage& painted, QImage& again, QImage& plain)
{
    const std::int64_t second = 1'700'000'000 + static_cast<std::int64_t>(qHash(c.Describe()) % 1'000'000);
    const FixedClock clock(second);
    const Geometry geometry(c.cellSize, c.boardSize, c.originX, c.originY);
    BoardPainter painter(c.stampLimit);
    painted = BlankCanvas(c.width, c.height, scale, c.trim);
    again = painted;
    ScratchCanvas firstCanvas(painted);
    painter.Paint(firstCanvas, board, geometry, c.PaintedStyle(), c.exploded);
    painter.Forget();
    Canvas againCanvas(again, firstCanvas.Texts());
    painter.Paint(againCanvas, board, geometry, c.PaintedStyle(), c.exploded);
    plain = BlankCanvas(c.width, c.height, scale, c.trim);
    PlainPaintBoard(plain, board, c.cellSize, c.originX, c.originY, c.colors, c.exploded,
                    static_cast<unsigned>(second));
}

// The first image pixel where two images differ, described, or an empty text.
QString FirstDifference(const QImage& painted, const QImage& expected, const char* expectedName)
{
    for (int y = 0; y < painted.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(painted.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < painted.width(); ++x)
            if (a[x] != b[x])
                return QStringLiteral("image pixel (%1,%2) is %3, %4 %5")
                    .arg(x)
                    .arg(y)
                    .arg(a[x] & 0xFFFFFF, 6, 16, QChar('0'))
                    .arg(QString::fromLatin1(expectedName))
                    .arg(b[x] & 0xFFFFFF, 6, 16, QChar('0'));
    }
    return {};
}

// The first image pixel a painting changed outside the squares it reported, described, or an
// empty text.
QString ChangedOutside(const QImage& before, const QImage& after, const Repainted& repainted, int scale)
{
    if (repainted.everything)
        return {};
    for (int y = 0; y < after.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < after.width(); ++x) {
            if (a[x] == b[x])
                continue;
            const std::int64_t lx = x / scale, ly = y / scale;
            const bool inside = std::any_of(repainted.cells.begin(), repainted.cells.end(), [&](const PixelRect& r) {
                return lx >= r.left && lx < r.right && ly >= r.top && ly < r.bottom;
            });
            if (!inside)
                return QStringLiteral("image pixel (%1,%2) changed outside the %3 squares reported")
                    .arg(x)
                    .arg(y)
                    .arg(repainted.cells.size());
        }
    }
    return {};
}

}  // namespace

class TestPaintReference : public QObject {
    Q_OBJECT

private slots:
    void partialPaintingMatchesWholePainting_data()
    {
        QTest::addColumn<int>("scale");
        for (int scale = 1; scale <= 3; ++scale)
            QTest::addRow("scale %d", scale) << scale;
    }

    // Sequences of moves on one canvas, each followed by a painting with the stamps and the record
    // of what was painted kept across them, as the board view keeps them: after every painting the
    // canvas holds exactly what a painting of every cell gives, and nothing changed outside the
    // squares the painting reported; at the end of a sequence, exactly what the plain painter
    // gives. Moves open, mark, close and unmark cells, move mines, several at once as an opened
    // game does, set and end the explosion, change the colours and clear the board area. Some
    // sequences keep few stamps, so cells beyond the limit are kept as runs or drawn directly.
    void partialPaintingMatchesWholePainting()
    {
        QFETCH(int, scale);
        std::mt19937 random(std::uint32_t(7000 + scale));
        const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const int largest = 512 / scale;
        constexpr int kSequences = 14;
        constexpr int kMoves = 14;
        constexpr std::int64_t kFirstSecond = 1'700'000'000;
        for (int sequence = 0; sequence < kSequences; ++sequence) {
            PaintCase c;
            c.boardSize = between(Board::kMinSize, Board::kMaxSize);
            c.cellSize = CellSizeFor(random);
            const std::int64_t extent = std::int64_t{c.boardSize} * (std::int64_t{c.cellSize} * c.boardSize + 5);
            switch (between(0, 2)) {
            case 0: c.originX = Geometry::kOriginX; c.originY = Geometry::kOriginY; break;
            case 1: c.originX = 0; c.originY = 0; break;
            default: c.originX = -between(1, c.cellSize * 2 + 7); c.originY = -between(1, c.cellSize * 2 + 7); break;
            }
            c.width = std::max(1, int(std::min<std::int64_t>(between(largest / 2, largest), c.originX + extent + 3)));
            c.height = std::max(1, int(std::min<std::int64_t>(between(largest / 2, largest), c.originY + extent + 3)));
            c.trim = between(0, scale - 1);
            c.colors = ColoursFor(random);
            c.exploded = false;
            c.minesPercent = between(0, 60);
            const Geometry geometry(c.cellSize, c.boardSize, c.originX, c.originY);

            Board board(c.boardSize);
            FillBoard(board, c.minesPercent, 30, 15, random);
            c.stampLimit = StampLimitFor(random);
            BoardPainter painter(c.stampLimit);
            TextCache texts;  // as the board view keeps its text from one painting to the next
            QImage image = BlankCanvas(c.width, c.height, scale, c.trim);
            bool cleared = false;
            // A cell on the canvas most of the time, any cell of the board otherwise.
            const auto someCell = [&] {
                if (const auto cell = geometry.CellAt(between(0, c.width - 1), between(0, c.height - 1));
                    cell && between(0, 3) != 0)
                    return *cell;
                return board.CellOf(between(0, board.CellCount() - 1));
            };
            // Mostly 0 or 1, sometimes another set byte.
            const auto someByte = [&] {
                return std::uint8_t(between(0, 3) == 0 ? 0 : between(0, 9) == 0 ? between(1, 255) : 1);
            };
            for (int move = 0; move < kMoves; ++move) {
                QString step = QStringLiteral("first painting");
                if (move > 0) {
                    const int kind = between(0, 99);
                    if (kind < 55) {
                        const Cell cell = someCell();
                        (between(0, 1) == 0 ? board.Opened(cell) : board.Marked(cell)) = someByte();
                        step = QStringLiteral("one cell opened, closed, marked or unmarked");
                    } else if (kind < 62) {
                        board.Mines(someCell()) = someByte();
                        step = QStringLiteral("a mine moved");
                    } else if (kind < 72) {
                        for (int n = between(2, 30); n > 0; --n) {
                            const Cell cell = someCell();
                            board.Opened(cell) = someByte();
                            board.Marked(cell) = someByte();
                        }
                        step = QStringLiteral("many cells");
                    } else if (kind < 80) {
                        c.exploded = !c.exploded;
                        step = QStringLiteral("explosion set or ended");
                    } else if (kind < 86) {
                        c.colors = ColoursFor(random);
                        step = QStringLiteral("colours");
                    } else if (kind < 90) {
                        Canvas canvas(image, texts);
                        ClearBoardArea(canvas, geometry);
                        painter.Forget();
                        cleared = true;
                        step = QStringLiteral("cleared");
                    } else if (kind < 98) {
                        painter.Forget();
                        step = QStringLiteral("painted anew over itself");
                    } else {
                        step = QStringLiteral("nothing");
                    }
                }
                const QString where = QStringLiteral("%1, move %2 (%3)").arg(c.Describe()).arg(move).arg(step);
                // The whole painting in the second of the partial one, so both draw the same rays; each
                // move a second of its own, so the rays change from painting to painting.
                const FixedClock clock(kFirstSecond + move);
                const QImage before = image;
                Canvas canvas(image, texts);
                const Repainted repainted = painter.Paint(canvas, board, geometry, c.PaintedStyle(), c.exploded);
                const QString outside = ChangedOutside(before, image, repainted, scale);
                QVERIFY2(outside.isEmpty(), qPrintable(where + QStringLiteral(": ") + outside));
                QImage whole = BlankCanvas(c.width, c.height, scale, c.trim);
                Canvas wholeCanvas(whole, texts);
                if (cleared)
                    ClearBoardArea(wholeCanvas, geometry);
                PaintWholeBoard(wholeCanvas, board, geometry, c.PaintedStyle(), c.exploded);
                const QString difference = FirstDifference(image, whole, "a whole painting's");
                QVERIFY2(difference.isEmpty(), qPrintable(where + QStringLiteral(": ") + difference));
                QVERIFY(painter.StampBytes() <= c.stampLimit);
            }
            const std::int64_t second = kFirstSecond + kMoves;
            const FixedClock clock(second);
            Canvas canvas(image, texts);
            painter.Paint(canvas, board, geometry, c.PaintedStyle(), c.exploded);
            QImage plain = BlankCanvas(c.width, c.height, scale, c.trim);
            if (cleared) {
                Canvas plainCanvas(plain, texts);
                ClearBoardArea(plainCanvas, geometry);
            }
            PlainPaintBoard(plain, board, c.cellSize, c.originX, c.originY, c.colors, c.exploded,
                            static_cast<unsigned>(second));
            const QString difference = FirstDifference(image, plain, "the plain painter's");
            QVERIFY2(difference.isEmpty(), qPrintable(c.Describe() + QStringLiteral(", at the end: ") + difference));
        }
    }

    void matchesPlainPainter_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("origins");  // 0: the game's, 1: the canvas's corner, 2: above and left of it
        for (int scale = 1; scale <= 3; ++scale)
            for (int origins = 0; origins < 3; ++origins) {
                static const char* const kOrigins[] = {"game's origin", "origin (0,0)", "negative origin"};
                QTest::addRow("scale %d, %s", scale, kOrigins[origins]) << scale << origins;
            }
    }

    // Random boards with every state of a cell, on canvases that cut them, and whole boards of small
    // cells at mine densities from none to all, so that every count from 0 to 81 is shown.
    void matchesPlainPainter()
    {
        QFETCH(int, scale);
        QFETCH(int, origins);
        std::mt19937 random(std::uint32_t(1000 * scale + origins));
        const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        // The largest canvas side in image pixels keeps the plain painter quick.
        const int largest = 512 / scale;
        std::array<bool, Board::kMaxMinesAround + 1> countShown{};

        // Densities for the whole boards, finer towards all mines, where only the inner cells of a
        // board can show the largest counts, and a mine shows its count only when it is marked.
        static constexpr int kWholeBoardMines[] = {0, 5, 12, 20, 30, 40, 50, 58, 64, 70, 75, 80, 84, 88, 91, 94, 96, 98, 100};
        constexpr int kCutBoards = 16;
        constexpr int kWholeBoards = int(std::size(kWholeBoardMines));
        for (int run = 0; run < kCutBoards + kWholeBoards; ++run) {
            const bool whole = run >= kCutBoards;
            PaintCase c;
            // Whole boards of cells just large enough for digits, whose stamps are all kept.
            c.boardSize = whole ? 5 : between(Board::kMinSize, Board::kMaxSize);
            c.cellSize = whole ? between(11, 64 / scale) : CellSizeFor(random);
            const std::int64_t extent = std::int64_t{c.boardSize} * (std::int64_t{c.cellSize} * c.boardSize + 5);
            switch (origins) {
            case 0: c.originX = Geometry::kOriginX; c.originY = Geometry::kOriginY; break;
            case 1: c.originX = 0; c.originY = 0; break;
            default: c.originX = -between(1, c.cellSize * 2 + 7); c.originY = -between(1, c.cellSize * 2 + 7); break;
            }
            if (whole) {
                c.width = int(c.originX + extent + between(0, 3));
                c.height = int(c.originY + extent + between(0, 3));
            } else {
                // Cut on the right and at the bottom, often through a cell.
                c.width = int(std::min<std::int64_t>(between(1, largest), c.originX + extent - 1));
                c.height = int(std::min<std::int64_t>(between(1, largest), c.originY + extent - 1));
            }
            c.width = std::max(c.width, 1);
            c.height = std::max(c.height, 1);
            c.trim = between(0, scale - 1);
            c.colors = ColoursFor(random);
            c.exploded = between(0, 1) == 1;
            c.minesPercent = whole ? kWholeBoardMines[run - kCutBoards] : between(0, 100);
            c.stampLimit = StampLimitFor(random);

            Board board(c.boardSize);
            FillBoard(board, c.minesPercent, whole ? 90 : 60, whole ? 50 : 30, random);
            QImage painted;
            QImage again;
            QImage plain;
            PaintBoth(c, board, scale, painted, again, plain);
            for (const QImage* image : {&painted, &again}) {
                const QString difference = FirstDifference(*image, plain, "the plain painter's");
                QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1, %2: %3")
                                                              .arg(c.Describe())
                                                              .arg(image == &painted ? "first painting" : "from stamps")
                                                              .arg(difference)));
            }
            if (whole)
                for (int index = 0; index < board.CellCount(); ++index)
                    if (board.OpenedAt(index) && !(board.MinesAt(index) && !board.MarkedAt(index)))
                        countShown[ReferenceMinesAround(board, board.CellOf(index))] = true;
        }
        for (int count = 0; count <= Board::kMaxMinesAround; ++count)
            QVERIFY2(countShown[count], qPrintable(QStringLiteral("no opened cell showed its count of %1").arg(count)));
    }
};

QTEST_MAIN(TestPaintReference)
#include "tst_paintreference.moc"
