// The canvas primitives: which pixels each one sets, clipping at any distance, text as QPainter draws it,
// and all of it on images of several pixels per logical pixel.
#include "Canvas.h"
#include "Colors.h"
#include "DrawingBounds.h"
#include "Pixels.h"
#include "ScratchCanvas.h"
#include "TextCache.h"

#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>

using namespace kestrune;

namespace {

// Three distinct colours, so that Picture can tell pen from brush. Text pixels in kFont map to
// neither and would show as '?', which is why the text tests compare whole images instead.
constexpr Color kPen = 0x0000FF;
constexpr Color kBrush = 0x00FF00;
constexpr Color kFont = 0x808080;

// Every character of the picture made a scale x scale block, cut to width x height.
QStringList Magnified(const QStringList& picture, int scale, int width, int height)
{
    // Output pixel (x, y) takes character [y / scale][x / scale], so a width or height below the
    // picture's size times scale cuts the last block. Example: scale 2 and width 7 over a
    // 4-character row read characters 0,0,1,1,2,2,3, so the last block is one pixel wide.
    QStringList rows;
    for (int y = 0; y < height; ++y) {
        QString row;
        for (int x = 0; x < width; ++x)
            row += picture[y / scale][x / scale];
        rows << row;
    }
    return rows;
}

// '.' untouched, 'P' pen, 'B' brush.
QStringList Picture(const QImage& image)
{
    // Any colour other than untouched, pen or brush becomes '?'. A blended or stray pixel
    // therefore fails the comparison instead of passing for one of the three.
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The pen and brush are compared through ToRgb of the colour as set, so this relies on
            // the canvas writing that exact RGB value with no blending.
            row += pixel == kUntouched ? '.' : pixel == ToRgb(kPen) ? 'P' : pixel == ToRgb(kBrush) ? 'B' : '?';
        }
        rows << row;
    }
    return rows;
}

// The Line case takes a start point and an end point. The others take a box as left, top, right,
// bottom.
enum class Shape { Rectangle, FillRect, Ellipse, Line };

// Pen and brush are set before every shape, so each test sees the same two colours whatever the
// shape.
void Draw(Drawing& canvas, Shape shape, qint64 a, qint64 b, qint64 c, qint64 d)
{
    canvas.SetPenColor(kPen);
    canvas.SetBrushColor(kBrush);
    switch (shape) {
    case Shape::Rectangle:
        canvas.Rectangle(a, b, c, d);
        break;
    case Shape::FillRect:
        canvas.FillRect(a, b, c, d);
        break;
    case Shape::Ellipse:
        canvas.Ellipse(a, b, c, d);
        break;
    case Shape::Line:
        canvas.MoveTo(a, b);
        canvas.LineTo(c, d);
        break;
    }
}

// The same drawing with a text in it, shifted by (dx, dy).
using DrawSteps = std::function<void(Drawing&, qint64 dx, qint64 dy)>;

// A logical width x height image at the scale.
QImage Render(int width, int height, const DrawSteps& drawing, qint64 dx, qint64 dy, int scale = 1)
{
    // The image has scale device pixels per logical pixel, so the drawing steps work in logical
    // coordinates whatever the scale.
    QImage image = BlankImage(width * scale, height * scale, scale);
    ScratchCanvas canvas(image);
    drawing(canvas, dx, dy);
    return image;
}

}  // namespace

// Registering Shape as a metatype lets it be a QTest data column and be read back with QFETCH. The
// macro has to sit outside the anonymous namespace.
Q_DECLARE_METATYPE(Shape)

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void edgeRules_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QList<qint64>>("args");
        QTest::addColumn<QStringList>("expected");
        const auto row = [](const char* name, Shape shape, QList<qint64> args, QStringList expected) {
            QTest::newRow(name) << shape << args << expected;
        };
        // The box (1,1)-(6,5) covers columns 1 to 5 and rows 1 to 4, because right and bottom are
        // exclusive. The outline takes those outermost pixels and the brush fills the three-by-two
        // inside.
        row("rectangle: outline on the outermost pixels", Shape::Rectangle, {1, 1, 6, 5},
            {"........", ".PPPPP..", ".PBBBP..", ".PBBBP..", ".PPPPP..", "........"});
        // With only one column there is no inside left for the brush, so every pixel is outline.
        row("rectangle one pixel wide", Shape::Rectangle, {1, 1, 2, 4}, {"....", ".P..", ".P..", ".P..", "...."});
        row("rectangle two by two", Shape::Rectangle, {1, 1, 3, 3}, {"....", ".PP.", ".PP.", "...."});
        // Left equal to right gives no columns, so nothing is set, not even the outline.
        row("rectangle of no width", Shape::Rectangle, {2, 1, 2, 3}, {"....", "....", "....", "...."});
        row("fill rect leaves out right and bottom", Shape::FillRect, {1, 1, 4, 3},
            {"......", ".BBB..", ".BBB..", "......"});
        // A box whose corners are swapped is not normalised: it draws nothing.
        row("fill rect upside down", Shape::FillRect, {4, 3, 1, 1}, {"......", "......", "......", "......"});
        row("line right", Shape::Line, {1, 1, 5, 1}, {"......", ".PPPP.", "......"});
        // Lines set their start pixel and leave out their end. From 5 to 1 that gives columns 5,
        // 4, 3 and 2, which is "..PPPP".
        row("line left", Shape::Line, {5, 1, 1, 1}, {"......", "..PPPP", "......"});
        row("line down", Shape::Line, {1, 0, 1, 3}, {".P.", ".P.", ".P.", "..."});
        row("line up", Shape::Line, {1, 3, 1, 0}, {"...", ".P.", ".P.", ".P."});
        row("diagonal", Shape::Line, {0, 0, 4, 4}, {"P....", ".P...", "..P..", "...P.", "....."});
        // Halfway between two rows, the step goes to the row farther from the start. Drawing the
        // same line backwards at 448 therefore mirrors the picture instead of repeating it.
        row("shallow, ties away from the start", Shape::Line, {0, 0, 6, 2}, {"PP.....", "..PPP..", ".....P."});
        row("shallow backwards", Shape::Line, {6, 2, 0, 0}, {".P.....", "..PPP..", ".....PP"});
        row("steep", Shape::Line, {0, 0, 2, 5}, {"P..", "P..", ".P.", ".P.", "..P", "..."});
        row("line of no length", Shape::Line, {1, 1, 1, 1}, {"...", "...", "..."});
        // The box (1,1)-(10,10) holds 9 x 9 pixels, columns and rows 1 to 9. Each row's outline
        // pixels are those with an untouched side-neighbour.
        row("ellipse 9 x 9, the mark of a 16-pixel cell", Shape::Ellipse, {1, 1, 10, 10},
            {"...........", "...PPPPP...", "..PBBBBBP..", ".PBBBBBBBP.", ".PBBBBBBBP.", ".PBBBBBBBP.",
             ".PBBBBBBBP.", ".PBBBBBBBP.", "..PBBBBBP..", "...PPPPP...", "..........."});
        row("ellipse 4 x 2", Shape::Ellipse, {1, 1, 5, 3}, {"......", ".PPPP.", ".PPPP.", "......"});
        row("ellipse 1 x 1", Shape::Ellipse, {1, 1, 2, 2}, {"...", ".P.", "..."});
        // A box with no height draws nothing, the same as a rectangle of no width.
        row("ellipse of no height", Shape::Ellipse, {1, 1, 4, 1}, {".....", ".....", "....."});
    }

    void edgeRules()
    {
        QFETCH(Shape, shape);
        QFETCH(QList<qint64>, args);
        QFETCH(QStringList, expected);
        // The image takes its size from the expected picture: the length of the first row as width
        // and the row count as height.
        QImage image = BlankImage(expected.first().size(), expected.size());
        ScratchCanvas canvas(image);
        Draw(canvas, shape, args[0], args[1], args[2], args[3]);
        QCOMPARE(Picture(image), expected);
    }

    // Any ellipse: symmetric, within its box and touching it, outlined where a side-neighbour
    // lies outside it and filled elsewhere.
    void ellipseShape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (const auto& [w, h] : {std::pair{2, 2}, {3, 3}, {5, 8}, {9, 9}, {10, 10}, {13, 4}, {40, 25}, {64, 63}})
            QTest::addRow("%d x %d", w, h) << w << h;
    }

    void ellipseShape()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        // A one-pixel margin round the box lets the neighbour test reach x - 1 and x + 1 for any
        // pixel the ellipse sets without going past the image.
        QImage image = BlankImage(width + 2, height + 2);
        ScratchCanvas canvas(image);
        Draw(canvas, Shape::Ellipse, 1, 1, 1 + width, 1 + height);
        const QStringList picture = Picture(image);
        const auto at = [&](int x, int y) { return picture[y][x]; };
        // Reversing each row gives the left-right mirror, and prepending the rows gives the
        // up-down mirror. The picture has to equal both.
        QStringList leftRight, upDown;
        for (const QString& row : picture) {
            QString reversed = row;
            std::reverse(reversed.begin(), reversed.end());
            leftRight << reversed;
            upDown.prepend(row);
        }
        QCOMPARE(leftRight, picture);
        QCOMPARE(upDown, picture);
        bool top = false, left = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QChar c = at(x, y);
                const bool inBox = x >= 1 && x <= width && y >= 1 && y <= height;
                QVERIFY2(c == '.' || inBox, qPrintable(QStringLiteral("(%1,%2) outside the box").arg(x).arg(y)));
                // Untouched pixels are skipped before the neighbour test. Every pixel tested is
                // inside the box, so its four neighbours lie within the margin.
                if (c == '.')
                    continue;
                // These flags show the ellipse reaches the top row and left column of its box.
                // With the symmetry checked above, it then reaches the bottom and right as well.
                top = top || y == 1;
                left = left || x == 1;
                // A pixel is outline exactly when one of its four side-neighbours is untouched,
                // and brush otherwise.
                const bool edge = at(x - 1, y) == '.' || at(x + 1, y) == '.' || at(x, y - 1) == '.' || at(x, y + 1) == '.';
                QVERIFY2((c == 'P') == edge, qPrintable(QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(c)));
            }
        QVERIFY(top && left);
    }

    // Clipping changes nothing visible: a window onto a drawing shows the same pixels as the same
    // part of a larger image of it, at every scale.
    void clipping_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
    }

    // Each case is drawn twice: once on a 200 x 200 image, and once on a 60 x 50 image shifted by
    // (-70, -80). The small image must equal the matching crop of the large one in device pixels.
    void clipping()
    {
        QFETCH(int, scale);
        const auto text = [](int height, const char* text, qint64 x, qint64 y) {
            return [=](Drawing& canvas, qint64 dx, qint64 dy) {
                canvas.SetFontHeight(height);
                canvas.SetFontColor(kFont);
                canvas.SetBrushColor(kBrush);
                canvas.TextOut(x + dx, y + dy, text);
            };
        };
        const auto shape = [](Shape shape, qint64 a, qint64 b, qint64 c, qint64 d) {
            return [=](Drawing& canvas, qint64 dx, qint64 dy) { Draw(canvas, shape, a + dx, b + dy, c + dx, d + dy); };
        };
        const struct {
            const char* name;
            DrawSteps drawing;
        } cases[] = {
            {"rectangle", shape(Shape::Rectangle, 50, 60, 150, 170)},
            {"fill rect", shape(Shape::FillRect, 20, 30, 90, 100)},
            {"ellipse", shape(Shape::Ellipse, 40, 50, 171, 190)},
            {"ellipse, even size", shape(Shape::Ellipse, 60, 70, 100, 112)},
            {"shallow line", shape(Shape::Line, 3, 120, 190, 61)},
            {"steep line", shape(Shape::Line, 140, 2, 77, 195)},
            {"line ending in the window", shape(Shape::Line, 10, 10, 90, 100)},
            {"text", text(40, "81", 60, 70)},
            {"text of one digit", text(90, "5", 50, 40)},
        };
        constexpr int kLeft = 70, kTop = 80, kWidth = 60, kHeight = 50;
        for (const auto& c : cases) {
            const QImage whole = Render(200, 200, c.drawing, 0, 0, scale);
            const QImage window = Render(kWidth, kHeight, c.drawing, -kLeft, -kTop, scale);
            QVERIFY2(window == whole.copy(kLeft * scale, kTop * scale, kWidth * scale, kHeight * scale), c.name);
            // This checks that each drawing shows something on the whole image, so a case that
            // draws nothing cannot pass.
            QVERIFY2(whole != BlankImage(200 * scale, 200 * scale, scale), c.name);
        }
    }

    // The bounds a DrawingBounds keeps of a drawing hold every pixel the canvas sets for it, and
    // for a shape they are its rectangle: the board painter trusts them to say whether a cell's
    // drawing stays inside its square.
    void boundsHoldEveryPixelDrawn_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 1") << 1;
        QTest::newRow("scale 2") << 2;
    }

    void boundsHoldEveryPixelDrawn()
    {
        QFETCH(int, scale);
        const auto shape = [](Shape shape, qint64 a, qint64 b, qint64 c, qint64 d) {
            return [=](Drawing& drawing) { Draw(drawing, shape, a, b, c, d); };
        };
        const auto text = [](int height, const char* text, qint64 x, qint64 y) {
            return [=](Drawing& drawing) {
                drawing.SetFontHeight(height);
                drawing.SetFontColor(kFont);
                drawing.SetBrushColor(kBrush);
                drawing.TextOut(x, y, text);
            };
        };
        const struct {
            const char* name;
            std::function<void(Drawing&)> drawing;
            bool exact;  // the bounds are exactly the pixels set
        } cases[] = {
            {"rectangle", shape(Shape::Rectangle, 10, 20, 70, 50), true},
            {"fill rect", shape(Shape::FillRect, 5, 5, 40, 90), true},
            {"ellipse", shape(Shape::Ellipse, 30, 40, 101, 77), true},
            {"line", shape(Shape::Line, 10, 100, 90, 15), false},
            {"line backwards", shape(Shape::Line, 90, 15, 10, 100), false},
            {"text", text(40, "81", 20, 30), false},
            {"text of one large digit", text(90, "7", 5, 5), false},
        };
        constexpr int kSide = 120;
        for (const auto& c : cases) {
            QImage image = BlankImage(kSide * scale, kSide * scale, scale);
            ScratchCanvas canvas(image);
            c.drawing(canvas);
            // The rectangle starts inverted, so the first pixel set replaces all four sides. Pixel
            // positions are divided by the scale to give logical pixels, with right and bottom
            // exclusive.
            PixelRect set{kSide, kSide, 0, 0};
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != kUntouched)
                        set = {std::min<qint64>(set.left, x / scale), std::min<qint64>(set.top, y / scale),
                               std::max<qint64>(set.right, x / scale + 1), std::max<qint64>(set.bottom, y / scale + 1)};
            // At least one pixel must be set, or the containment test below would prove nothing.
            QVERIFY2(set.left < set.right, c.name);

            // DrawingBounds wraps a canvas one logical pixel in size. The check at the end
            // requires that pixel to stay blank, so the bounds are gathered without drawing
            // through.
            QImage pixel = BlankImage(scale, scale, scale);
            ScratchCanvas measure(pixel);
            DrawingBounds bounds(measure);
            c.drawing(bounds);
            const PixelRect& b = bounds.Bounds();
            const QString where = QStringLiteral("%1: set (%2,%3)-(%4,%5), bounds (%6,%7)-(%8,%9)")
                                      .arg(QString::fromLatin1(c.name))
                                      .arg(set.left).arg(set.top).arg(set.right).arg(set.bottom)
                                      .arg(b.left).arg(b.top).arg(b.right).arg(b.bottom);
            // For lines and text the bounds only have to contain what was set. For the three box
            // shapes, which are marked exact, they must equal it.
            QVERIFY2(b.left <= set.left && b.top <= set.top && b.right >= set.right && b.bottom >= set.bottom,
                     qPrintable(where));
            if (c.exact)
                QVERIFY2(b == set, qPrintable(where));
            QVERIFY2(pixel == BlankImage(scale, scale, scale), qPrintable(where + QStringLiteral(": it drew")));
        }
    }

    // Far-away coordinates are clipped by arithmetic: none of these would finish if the
    // invisible part were walked, and each leaves exactly the visible pixels.
    void farCoordinates_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QList<qint64>>("args");
        QTest::addColumn<QStringList>("expected");
        // far is 10^12 and half is 2^30. A canvas that stepped through every invisible pixel of
        // these shapes would not finish in the test's time.
        constexpr qint64 far = 1'000'000'000'000;
        constexpr qint64 half = qint64{1} << 30;
        const QStringList brush(4, "BBBB");
        const QStringList untouched(4, "....");
        // The 4 x 4 image lies wholly inside the rectangle, away from its outline, so every pixel
        // is brush.
        QTest::newRow("rectangle around the image") << Shape::Rectangle << QList<qint64>{-far, -far, far, far} << brush;
        // Rows 1 and 2 are the rectangle's only two rows, and both are top or bottom outline, so
        // both are pen across the whole width.
        QTest::newRow("rectangle across the image")
            << Shape::Rectangle << QList<qint64>{-far, 1, far, 3} << QStringList{"....", "PPPP", "PPPP", "...."};
        QTest::newRow("fill rect beside the image") << Shape::FillRect << QList<qint64>{far, 0, 2 * far, 4} << untouched;
        QTest::newRow("ellipse around the image")
            << Shape::Ellipse << QList<qint64>{-half, -half, half, half} << brush;
        // The ellipse's box ends at x = -10, left of the image, so nothing is set.
        QTest::newRow("ellipse beside the image")
            << Shape::Ellipse << QList<qint64>{-2 * half - 10, 0, -10, 2 * half} << untouched;
        QTest::newRow("line across the image")
            << Shape::Line << QList<qint64>{-far, 2, far, 2} << QStringList{"....", "....", "PPPP", "...."};
        QTest::newRow("diagonal across the image")
            << Shape::Line << QList<qint64>{-far, -far, far, far} << QStringList{"P...", ".P..", "..P.", "...P"};
        // The line runs from y = 10 to y = 9 and never reaches rows 0 to 3.
        QTest::newRow("line passing the image") << Shape::Line << QList<qint64>{-far, 10, far, 9} << untouched;
        // limit is 2^60. Differences of the endpoints reach 2^61, close to the top of qint64.
        constexpr qint64 limit = qint64{1} << 60;
        QTest::newRow("diagonal from the far limits")
            << Shape::Line << QList<qint64>{-limit, -limit, limit, limit} << QStringList{"P...", ".P..", "..P.", "...P"};
        // The line goes 2^59 across for 2^61 down, a slope of one column per four rows. The tie
        // where it changes column is resolved away from the far start.
        QTest::newRow("steep line from the far limits, a tie going away from the start")
            << Shape::Line << QList<qint64>{-limit / 4, -limit, limit / 4, limit}
            << QStringList{"P...", "P...", ".P..", ".P.."};
    }

    void farCoordinates()
    {
        QFETCH(Shape, shape);
        QFETCH(QList<qint64>, args);
        QFETCH(QStringList, expected);
        QImage image = BlankImage(4, 4);
        ScratchCanvas canvas(image);
        Draw(canvas, shape, args[0], args[1], args[2], args[3]);
        QCOMPARE(Picture(image), expected);
    }

    // A line's pixels depend only on where it starts and its direction: a line from far away, whose
    // steps are reckoned with products beyond 64 bits, leaves on the image exactly the pixels of a
    // short line of the same direction through the same points. Lines that cross the image and lines
    // that end on it, in every octant, with ties; then at random.
    void farLinesKeepTheirDirection()
    {
        struct FarLine {
            qint64 dx, dy;  // the direction, in lowest terms
            qint64 x, y;    // a point the line passes through, near or on the image
            bool endsThere;  // the line ends at (x, y) instead of passing through it
        };
        // Each line is drawn once from far steps away and once from 16 steps away. Its major-axis
        // component is at least 1 and every point used lies within -6..13, so 16 steps already
        // start off the 8-pixel image, and the two pictures must agree.
        const auto check = [](const FarLine& line, qint64 far) -> QString {
            const auto draw = [&](qint64 reach) {
                QImage image = BlankImage(8, 8);
                ScratchCanvas canvas(image);
                canvas.SetPenColor(kPen);
                canvas.MoveTo(line.x - reach * line.dx, line.y - reach * line.dy);
                // A line that ends at the point stops there and is not continued past it.
                const qint64 to = line.endsThere ? 0 : reach;
                canvas.LineTo(line.x + to * line.dx, line.y + to * line.dy);
                return Picture(image);
            };
            const QStringList farPicture = draw(far);
            const QStringList nearPicture = draw(16);
            if (farPicture == nearPicture)
                return {};
            return QStringLiteral("direction (%1,%2) through (%3,%4)%5, %6 steps away: %7, not %8")
                .arg(line.dx).arg(line.dy).arg(line.x).arg(line.y)
                .arg(line.endsThere ? QStringLiteral(" where it ends") : QString())
                .arg(far).arg(farPicture.join('|'), nearPicture.join('|'));
        };
        // 2^54 steps of a direction with components up to 11 keep the endpoints inside qint64, yet
        // give spans whose products with each other exceed 64 bits.
        constexpr qint64 kFar = qint64{1} << 54;
        const FarLine lines[] = {
            {7, 3, 0, 0, false},   {3, 7, 2, 1, false},    {-7, 3, 5, 2, false}, {-3, -7, 4, 4, false},
            {2, 1, 0, 0, false},   {1, 2, 3, 0, false},    {-2, -1, 7, 7, false}, {1, -2, 0, 7, false},
            {1, 1, 1, 0, false},   {11, -4, 0, 6, false},  {7, 3, 4, 4, true},   {-3, 7, 3, 6, true},
            {2, -1, 6, 3, true},   {-1, -2, 2, 2, true},
        };
        for (const FarLine& line : lines) {
            const QString failure = check(line, kFar);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
        // A fixed seed makes the 3000 random lines the same on every run.
        std::mt19937_64 random(2024);
        const auto between = [&](qint64 low, qint64 high) { return std::uniform_int_distribution<qint64>(low, high)(random); };
        for (int n = 0; n < 3000; ++n) {
            qint64 dx = between(-60, 60), dy = between(-60, 60);
            // A zero direction would give gcd 0 and a division by zero, and it is no line at all.
            if (dx == 0 && dy == 0)
                dx = 1;
            // Lowest terms make every step land on a whole point. Two directions that are
            // multiples of each other then count as the same line.
            const qint64 divisor = std::gcd(dx, dy);
            const FarLine line{dx / divisor, dy / divisor, between(-6, 13), between(-6, 13), between(0, 3) == 0};
            const qint64 longest = std::max(std::abs(line.dx), std::abs(line.dy));
            // The reach is capped at 2^59 / longest, so reach times the largest component stays at
            // most 2^59 and the endpoints keep their margin in 64 bits.
            const QString failure = check(line, between(qint64{1} << 40, (qint64{1} << 59) / longest));
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
    }

    // Circles up to 2^31 pixels across set the pixels of the ellipse's rule, which for a circle can
    // be checked in 64 bits: seen through a small image at its top, at its left, on its diagonal and
    // at its centre, in both parities of its size.
    void hugeCirclesKeepTheRule_data()
    {
        QTest::addColumn<qint64>("diameter");
        QTest::newRow("2^31") << (qint64{1} << 31);
        QTest::newRow("2^31 - 1") << (qint64{1} << 31) - 1;
        QTest::newRow("3 x 2^29 + 1") << 3 * (qint64{1} << 29) + 1;
        QTest::newRow("1,000,000") << qint64{1'000'000};
    }

    void hugeCirclesKeepTheRule()
    {
        QFETCH(qint64, diameter);
        constexpr int kSide = 12;
        // Doubled offsets from the centre; a pixel is inside when X^2 + Y^2 <= diameter^2.
        const auto inside = [&](qint64 x, qint64 y) {
            // Points outside the box count as outside the circle, so pixels on the box's own rows
            // and columns become outline.
            if (x < 0 || y < 0 || x >= diameter || y >= diameter)
                return false;
            // Doubling moves pixel centres and the circle's centre onto integers. For diameter 3,
            // pixel 0 gives X = -2 and pixel 1 gives X = 0.
            const qint64 X = 2 * x + 1 - diameter, Y = 2 * y + 1 - diameter;
            // X*X + Y*Y can pass 2^63 when both are close to 2^31, which overflows qint64.
            // Subtracting from diameter^2, at most 2^62, keeps every value in range.
            return X * X <= diameter * diameter - Y * Y;
        };
        const qint64 middle = diameter / 2;
        // The diagonal's boundary lies near (1 - 1/sqrt(2)) of the radius in from the box's corner.
        const qint64 diagonal = qint64(double(diameter) * (1 - 1 / std::sqrt(2.0)) / 2);
        const struct {
            const char* name;
            qint64 left, top;  // of the image, in the circle's box
        } windows[] = {
            {"top", middle - kSide / 2, -2},
            {"left", -3, middle - kSide / 2},
            {"bottom right", diameter - kSide + 3, middle - kSide / 2},
            {"diagonal", diagonal - kSide / 2, diagonal - kSide / 2},
            {"centre", middle - kSide / 2, middle - kSide / 2},
        };
        for (const auto& w : windows) {
            QImage image = BlankImage(kSide, kSide);
            ScratchCanvas canvas(image);
            // The box is moved by (-left, -top), so image pixel (x, y) is circle pixel (left + x,
            // top + y), the same mapping used for the expected picture.
            Draw(canvas, Shape::Ellipse, -w.left, -w.top, diameter - w.left, diameter - w.top);
            QStringList expected;
            for (int y = 0; y < kSide; ++y) {
                QString row;
                for (int x = 0; x < kSide; ++x) {
                    const qint64 cx = w.left + x, cy = w.top + y;
                    // The expected picture applies the ellipse rule to the circle directly: pen
                    // where a side-neighbour is outside, brush elsewhere inside.
                    const bool edge = !inside(cx - 1, cy) || !inside(cx + 1, cy) || !inside(cx, cy - 1)
                                      || !inside(cx, cy + 1);
                    row += !inside(cx, cy) ? '.' : edge ? 'P' : 'B';
                }
                expected << row;
            }
            QVERIFY2(Picture(image) == expected,
                     qPrintable(QStringLiteral("%1: %2, not %3").arg(w.name, Picture(image).join('|'), expected.join('|'))));
        }
    }

    void scaleOfTheImage_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("3") << 3.0 << 3;
        QTest::newRow("1.25 rounds up") << 1.25 << 2;
        QTest::newRow("1.5 rounds up") << 1.5 << 2;
        QTest::newRow("2.5 rounds up") << 2.5 << 3;
        // Rounding up does not apply to this tiny excess over 2, while 1.25 already becomes 2.
        QTest::newRow("a hair above 2 is 2") << 2.0000001 << 2;
        QTest::newRow("below 1") << 0.5 << 1;
        // A NaN ratio falls back to scale 1, and 0.5 at 792 is raised to 1.
        QTest::newRow("not a number") << std::nan("") << 1;
        // A huge ratio is clamped to Canvas::kMaxScale.
        QTest::newRow("huge") << 1e300 << Canvas::kMaxScale;
    }

    // The scale follows the image's device pixel ratio, and the size is logical, a cut block counted.
    void scaleOfTheImage()
    {
        QFETCH(double, ratio);
        QFETCH(int, scale);
        QCOMPARE(Canvas::ScaleFor(ratio), scale);
        if (!(ratio > 0) || ratio > 100)
            return;  // QImage keeps its ratio of 1 for these
        QImage image = BlankImage(301, 200);
        image.setDevicePixelRatio(ratio);
        const ScratchCanvas canvas(image);
        QCOMPARE(canvas.Scale(), scale);
        // Width 301 at scale 2 gives (301 + 1) / 2 = 151 logical pixels, the last one cut to a
        // single device pixel but still counted.
        QCOMPARE(canvas.Width(), (301 + scale - 1) / scale);
        QCOMPARE(canvas.Height(), (200 + scale - 1) / scale);
    }

    // Every shape, near or far, covers at scale s exactly the s x s blocks of the pixels it covers
    // at scale 1; a block cut by the image's edge is drawn as far as the image reaches.
    void shapesAtScale_data()
    {
        // Both tables feed one data set, so every row of edgeRules and farCoordinates is rerun
        // here at scales 2 and 3.
        edgeRules_data();
        farCoordinates_data();
    }

    void shapesAtScale()
    {
        QFETCH(Shape, shape);
        QFETCH(QList<qint64>, args);
        QFETCH(QStringList, expected);
        const int width = int(expected.first().size()), height = int(expected.size());
        for (const int scale : {2, 3}) {
            for (const int cut : {0, 1}) {
                // A cut of 1 removes one device pixel from the right and bottom. The last block is
                // then drawn partly, yet the canvas still reports the full logical size.
                QImage image = BlankImage(width * scale - cut, height * scale - cut, scale);
                ScratchCanvas canvas(image);
                QCOMPARE(canvas.Width(), width);
                QCOMPARE(canvas.Height(), height);
                Draw(canvas, shape, args[0], args[1], args[2], args[3]);
                QVERIFY2(Picture(image) == Magnified(expected, scale, image.width(), image.height()),
                         qPrintable(QStringLiteral("scale %1, cut %2").arg(scale).arg(cut)));
            }
        }
    }

    void colourHighByteIgnored()
    {
        QImage image = BlankImage(3, 1);
        ScratchCanvas canvas(image);
        // The top byte is ignored and the lowest byte becomes red: 0x7F3366CC gives red CC, green
        // 66, blue 33.
        canvas.SetBrushColor(0x7F3366CC);
        canvas.FillRect(0, 0, 2, 1);
        // A top byte of FF is ignored too, leaving red 1, green 0, blue 0.
        canvas.SetPenColor(0xFF000001);
        canvas.MoveTo(2, 0);
        canvas.LineTo(3, 0);
        QCOMPARE(image.pixel(0, 0), qRgb(0xCC, 0x66, 0x33));
        QCOMPARE(image.pixel(2, 0), qRgb(0x01, 0x00, 0x00));
    }

    void fontHeight()
    {
        // Each height gives the largest pixel size whose metrics height still fits, since one
        // pixel larger no longer fits.
        for (int height = 1; height <= 60; ++height) {
            const std::optional<QFont> font = TextFont(height);
            QVERIFY(font);
            QVERIFY2(QFontMetrics(*font).height() <= height, qPrintable(QString::number(height)));
            QFont larger = *font;
            larger.setPixelSize(font->pixelSize() + 1);
            QVERIFY2(QFontMetrics(larger).height() > height, qPrintable(QString::number(height)));
            // The font is not antialiased, so text pixels are exact colours that can be compared
            // with the pixels QPainter sets.
            QVERIFY(font->styleStrategy() & QFont::NoAntialias);
        }
        // Height 0 gives no font at all, and any height above TextCache::kMaxFontHeight gives the
        // font for that maximum.
        QVERIFY(!TextFont(0));
        QVERIFY(TextFont(100000) == TextFont(TextCache::kMaxFontHeight));
    }

    // TextOut sets the very pixels QPainter sets for the same text on the same background box.
    void textAsQPainter_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("at");
        for (const int height : {1, 6, 11, 13, 24, 494})
            for (const char* text : {"1", "7", "42", "81"})
                QTest::addRow("%d %s", height, text) << height << QString(text) << QPoint(3, 2);
        QTest::newRow("partly above and left of the image") << 24 << QString("81") << QPoint(-7, -9);
        QTest::newRow("partly below and right of the image") << 40 << QString("36") << QPoint(40, 30);
    }

    void textAsQPainter()
    {
        QFETCH(int, height);
        QFETCH(QString, text);
        QFETCH(QPoint, at);
        const QFont font = *TextFont(height);
        const QFontMetrics metrics(font);
        // The image leaves at least 8 pixels beyond the text's advance and height, with a minimum
        // of 64 x 48.
        const int width = std::max(64, metrics.horizontalAdvance(text) + 8);
        const int imageHeight = std::max(48, height + 8);

        QImage expected = BlankImage(width, imageHeight);
        {
            QPainter painter(&expected);
            // The background box is the text's advance by the metrics height, with its top-left at
            // the point. The baseline goes one ascent below the top.
            painter.fillRect(at.x(), at.y(), metrics.horizontalAdvance(text), metrics.height(), QColor(ToRgb(kBrush)));
            painter.setFont(font);
            painter.setPen(QColor(ToRgb(kFont)));
            painter.drawText(QPoint(at.x(), at.y() + metrics.ascent()), text);
        }
        QImage image = BlankImage(width, imageHeight);
        ScratchCanvas canvas(image);
        canvas.SetFontHeight(height);
        // Drawn once in other colours first: a text kept from an earlier drawing takes the new ones.
        canvas.SetFontColor(kPen);
        canvas.SetBrushColor(kPen);
        canvas.TextOut(at.x(), at.y(), text.toStdString());
        canvas.SetFontColor(kFont);
        canvas.SetBrushColor(kBrush);
        canvas.TextOut(at.x(), at.y(), text.toStdString());
        QVERIFY(image == expected);
        QVERIFY(image != BlankImage(width, imageHeight));
    }

    // At scale s the text keeps its scale-1 box, magnified, and its characters are those of the
    // font for s times the height, placed at s times the position.
    void textAtScale_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("at");
        for (const int height : {6, 11, 24})
            for (const char* text : {"1", "42", "81"})
                QTest::addRow("scale 2, %d %s", height, text) << 2 << height << QString(text) << QPoint(3, 2);
        QTest::newRow("scale 3, 11 36") << 3 << 11 << QString("36") << QPoint(1, 4);
        QTest::newRow("scale 2, 494 81") << 2 << 494 << QString("81") << QPoint(3, 2);
        QTest::newRow("scale 3, 494 81, characters at the largest height")
            << 3 << 494 << QString("81") << QPoint(3, 2);
        QTest::newRow("scale 2, partly above and left of the image") << 2 << 24 << QString("81") << QPoint(-7, -9);
        QTest::newRow("scale 2, partly below and right of the image")
            << 2 << 40 << QString("36") << QPoint(40, 30);
    }

    void textAtScale()
    {
        QFETCH(int, scale);
        QFETCH(int, height);
        QFETCH(QString, text);
        QFETCH(QPoint, at);
        // The box comes from the scale-1 font, but the characters come from the font for scale
        // times the height, clamped to the largest height.
        const QFontMetrics box(*TextFont(height));
        const QFont font = *TextFont(std::min(scale * height, TextCache::kMaxFontHeight));
        const QFontMetrics metrics(font);
        const int width = std::max(64, box.horizontalAdvance(text) + 8);
        const int imageHeight = std::max(48, box.height() + 8);

        QImage expected = BlankImage(width * scale, imageHeight * scale);
        {
            QPainter painter(&expected);
            // The background is the scale-1 box multiplied by the scale, in device pixels, because
            // the expected image has no ratio yet.
            painter.fillRect(at.x() * scale, at.y() * scale, box.horizontalAdvance(text) * scale,
                             box.height() * scale, QColor(ToRgb(kBrush)));
            painter.setFont(font);
            painter.setPen(QColor(ToRgb(kFont)));
            // The baseline sits at the scaled top plus the ascent of the large font, not the
            // scaled ascent of the small one.
            painter.drawText(QPoint(at.x() * scale, at.y() * scale + metrics.ascent()), text);
        }
        QImage image = BlankImage(width * scale, imageHeight * scale, scale);
        ScratchCanvas canvas(image);
        canvas.SetFontHeight(height);
        canvas.SetFontColor(kFont);
        canvas.SetBrushColor(kBrush);
        canvas.TextOut(at.x(), at.y(), text.toStdString());
        // The ratio is set only after QPainter has drawn, so its coordinates above were device
        // pixels.
        expected.setDevicePixelRatio(scale);
        QVERIFY(image == expected);
        QVERIFY(image != BlankImage(width * scale, imageHeight * scale, scale));
        // Drawn at scale 1 in between, the text is not taken from what was kept of that drawing.
        QImage flat = BlankImage(width, imageHeight);
        ScratchCanvas flatCanvas(flat);
        flatCanvas.SetFontHeight(height);
        flatCanvas.TextOut(at.x(), at.y(), text.toStdString());
        QVERIFY(flat != BlankImage(width, imageHeight));
        image = BlankImage(width * scale, imageHeight * scale, scale);
        ScratchCanvas again(image);
        again.SetFontHeight(height);
        again.SetFontColor(kFont);
        again.SetBrushColor(kBrush);
        again.TextOut(at.x(), at.y(), text.toStdString());
        QVERIFY(image == expected);
    }

    // The reach is the logical pixels holding every image pixel the text changes, also where the
    // ink of a character strays beyond its box.
    void textReach_data()
    {
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        for (const int scale : {1, 2, 3})
            for (const char* text : {"7", "81", "j", "\xc3\x85", "f_", "(W)", "E\xcc\x82\xcc\x83\xcc\x84\xcc\x86",
                                     "\xc6\x92", "y\xcc\xa3\xcc\xa3\xcc\xa3"})
                QTest::addRow("scale %d, %s", scale, text) << scale << 11 << Canvas::kAnyWidth << QString(text);
        QTest::newRow("digits narrowed") << 2 << 30 << 9 << QString("81");
        QTest::newRow("nothing: empty text") << 1 << 11 << Canvas::kAnyWidth << QString();
        QTest::newRow("nothing: no face that small") << 2 << 0 << Canvas::kAnyWidth << QString("8");
    }

    void textReach()
    {
        QFETCH(int, scale);
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(QString, text);
        const QPoint at(40, 30);
        // The text is placed at (40, 30) on a 120 x 100 image, which leaves room on every side for
        // ink that strays beyond the box.
        QImage image = BlankImage(120 * scale, 100 * scale, scale);
        ScratchCanvas canvas(image);
        canvas.SetFontHeight(height);
        canvas.SetFontWidth(width);
        canvas.SetFontColor(kFont);
        canvas.SetBrushColor(kBrush);
        canvas.TextOut(at.x(), at.y(), text.toStdString());
        // Touched pixels are gathered as logical pixels relative to the text's origin.
        QRect touched;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kUntouched)
                    touched |= QRect(x / scale - at.x(), y / scale - at.y(), 1, 1);
        const Canvas::TextReach reach = canvas.TextReachOf(text.toStdString());
        // Reach right and bottom are exclusive, while QRect corners are inclusive, hence the minus
        // 1. For empty text the touched rectangle stays QRect(), with corners (0,0) and (-1,-1),
        // so the reach must then be all zeros.
        QCOMPARE(QRect(QPoint(reach.left, reach.top), QPoint(reach.right - 1, reach.bottom - 1)), touched);
    }

    void textThatDrawsNothing()
    {
        QImage image = BlankImage(40, 30);
        ScratchCanvas canvas(image);
        canvas.SetFontHeight(20);
        canvas.TextOut(2, 2, "");
        canvas.SetFontHeight(0);
        canvas.TextOut(2, 2, "7");
        canvas.SetFontHeight(-4);
        canvas.TextOut(2, 2, "7");
        // Empty text, height 0 and a negative height must each leave every pixel untouched.
        QVERIFY(image == BlankImage(40, 30));
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
