// The main window on a screen of twice the density: the canvas at the screen's pixels, shown
// unscaled, real clicks that hit the same cells as on an ordinary screen, releases on the finer
// device pixels, and a move to a screen of another density.
#include "Colors.h"
#include "ScriptedSeam.h"
#include "Unit1.h"
#include "WindowTest.h"
#include "WindowTestMain.h"
#include "Windows.h"

#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace kestrune;

Q_DECLARE_METATYPE(std::optional<Cell>)

namespace {

const SettingsRecord kColours;

// Every test plays a size-3 game of cell size 16 without mines.
const QByteArray kNoMines("[General]\nMinesPercent=0\n");

class TestHighDensity : public WindowTest {
    Q_OBJECT

    // The canvas pixel at the bottom right of the top-left logical pixel of the cell's square: the
    // dark edge of an opened cell, the light one of a closed cell.
    static QRgb CornerPixel(const TForm1& form, const Cell& c, int scale = 2)
    {
        const PixelPoint o = form.boardGeometry().CellOrigin(c);
        return form.image().pixel(int(o.x) * scale + scale - 1, int(o.y) * scale + scale - 1);
    }

    // The board area as the window shows it equals the canvas there, pixel for pixel.
    static bool ShownAsDrawn(TForm1& form, int scale)
    {
        const QRect board(100 * scale, 55 * scale, 159 * scale, 159 * scale);
        const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return shown.size() == form.size() * scale && shown.copy(board) == form.image().copy(board);
    }

private slots:
    void screenIsDense()
    {
        auto w = StartGame(3, kNoMines);
        QVERIFY(QTest::qWaitForWindowExposed(w->form1.get()));
        TForm1& form = *w->form1;
        QCOMPARE(form.devicePixelRatioF(), 2.0);
        QVERIFY(form.game().InGame);
        QCOMPARE(form.boardGeometry().CellSize(), 16);
        QCOMPARE(form.boardGeometry().BoardSize(), 3);
    }

    // The canvas has two pixels per client pixel each way, also after a resize, and the window
    // shows them one to one.
    void canvasAtTheScreensPixels()
    {
        auto w = StartGame(3, kNoMines);
        QVERIFY(QTest::qWaitForWindowExposed(w->form1.get()));
        TForm1& form = *w->form1;
        for (const QSize size : {form.size(), QSize(900, 600)}) {
            form.resize(size);
            QCOMPARE(form.image().size(), size * 2);
            QCOMPARE(form.image().devicePixelRatio(), 2.0);
            QCOMPARE(CornerPixel(form, {0, 0, 0, 0}), ToRgb(kColours.LightColor));
            QVERIFY(ShownAsDrawn(form, 2));
        }
    }

    // On a screen of three pixels per client pixel the canvas is made anew at that ratio, and back
    // again; the board and the clicks stay as they were.
    void moveToAnotherDensity()
    {
        auto w = StartGame(3, kNoMines);
        QVERIFY(QTest::qWaitForWindowExposed(w->form1.get()));
        TForm1& form = *w->form1;
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(177, 95));
        const QScreen* ordinary = form.screen();
        const QScreen* dense = nullptr;
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->name() == QStringLiteral("Dense"))
                dense = screen;
        QVERIFY(dense);
        QCOMPARE(ordinary->name(), QStringLiteral("Ordinary"));
        QCOMPARE(dense->devicePixelRatio(), 3.0);

        form.move(dense->geometry().topLeft() + QPoint(10, 10));
        QTRY_COMPARE(form.devicePixelRatioF(), 3.0);
        QTRY_COMPARE(form.image().size(), form.size() * 3);
        QCOMPARE(CornerPixel(form, {1, 2, 1, 0}, 3), ToRgb(kColours.DarkColor));
        QCOMPARE(CornerPixel(form, {0, 0, 0, 0}, 3), ToRgb(kColours.LightColor));
        QVERIFY(ShownAsDrawn(form, 3));
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(100, 55));
        QCOMPARE(CornerPixel(form, {0, 0, 0, 0}, 3), ToRgb(kColours.DarkColor));

        form.move(ordinary->geometry().topLeft() + QPoint(10, 10));
        QTRY_COMPARE(form.devicePixelRatioF(), 2.0);
        QTRY_COMPARE(form.image().size(), form.size() * 2);
        QCOMPARE(CornerPixel(form, {1, 2, 1, 0}), ToRgb(kColours.DarkColor));
        QCOMPARE(CornerPixel(form, {0, 0, 0, 0}), ToRgb(kColours.DarkColor));
        QVERIFY(ShownAsDrawn(form, 2));
        const Board& board = *form.game().board();
        for (int index = 0; index < board.CellCount(); ++index)
            QCOMPARE(board.OpenedAt(index) != 0, index == board.Index({1, 2, 1, 0}) || index == 0);
    }

    // Points of a size-3 board at cell size 16: cells x 100-115, 116-131, 132-147 | gap 148-152 |
    // 153-168 ... and y 55-70, 71-86, 87-102 | gap 103-107 | 108-123 ...
    void clicksHitTheSameCells_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<std::optional<Cell>>("cell");
        const auto cell = [](int i, int j, int k, int l) { return std::optional<Cell>(Cell{i, j, k, l}); };
        QTest::newRow("centre of (1, 2, 1, 0)") << QPoint(177, 95) << cell(1, 2, 1, 0);
        QTest::newRow("top-left pixel of the first cell") << QPoint(100, 55) << cell(0, 0, 0, 0);
        QTest::newRow("bottom-right pixel of (1, 2, 1, 0)") << QPoint(184, 102) << cell(1, 2, 1, 0);
        QTest::newRow("top-left pixel of (2, 0, 1, 0), next to it") << QPoint(185, 55) << cell(2, 0, 1, 0);
        QTest::newRow("last pixel before a gap") << QPoint(147, 70) << cell(2, 0, 0, 0);
        QTest::newRow("first pixel of a gap") << QPoint(148, 70) << std::optional<Cell>();
        QTest::newRow("last pixel of a gap") << QPoint(152, 70) << std::optional<Cell>();
        QTest::newRow("first pixel after a gap") << QPoint(153, 55) << cell(0, 0, 1, 0);
        QTest::newRow("gap below a block row") << QPoint(120, 104) << std::optional<Cell>();
        QTest::newRow("bottom-right pixel of the last cell") << QPoint(253, 208) << cell(2, 2, 2, 2);
        QTest::newRow("gap after the last block column") << QPoint(254, 208) << std::optional<Cell>();
        QTest::newRow("left of the origin") << QPoint(99, 60) << std::optional<Cell>();
    }

    void clicksHitTheSameCells()
    {
        QFETCH(QPoint, point);
        QFETCH(std::optional<Cell>, cell);
        auto w = StartGame(3, kNoMines);
        QVERIFY(QTest::qWaitForWindowExposed(w->form1.get()));
        TForm1& form = *w->form1;
        const QImage before = form.image();
        QTest::mouseClick(&form, Qt::LeftButton, {}, point);
        CheckOnlyOpened(form, cell, before);
    }

    // The second device pixel of a client pixel lies half a client pixel in. A press and release
    // there, sent to the window as the platform sends them (the window passes them on to the
    // widget), open the cell under that device pixel, or nothing over a gap or off the board.
    void releasesBetweenClientPixels_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<std::optional<Cell>>("cell");
        const auto cell = [](int i, int j, int k, int l) { return std::optional<Cell>(Cell{i, j, k, l}); };
        QTest::newRow("last device pixel of (1, 2, 1, 0)") << QPointF(184.5, 102.5) << cell(1, 2, 1, 0);
        QTest::newRow("last device column before a gap") << QPointF(147.5, 70.5) << cell(2, 0, 0, 0);
        QTest::newRow("last device pixel of the last cell") << QPointF(253.5, 208.5) << cell(2, 2, 2, 2);
        QTest::newRow("last device column of a gap") << QPointF(152.5, 70) << std::optional<Cell>();
        QTest::newRow("last device row of a gap") << QPointF(120, 107.5) << std::optional<Cell>();
        QTest::newRow("last device column left of the board") << QPointF(99.5, 60.5) << std::optional<Cell>();
        QTest::newRow("last device row above the board") << QPointF(120.5, 54.5) << std::optional<Cell>();
        QTest::newRow("second device pixel of (2, 0, 1, 0)") << QPointF(185.5, 55.5) << cell(2, 0, 1, 0);
    }

    void releasesBetweenClientPixels()
    {
        QFETCH(QPointF, point);
        QFETCH(std::optional<Cell>, cell);
        auto w = StartGame(3, kNoMines);
        QVERIFY(QTest::qWaitForWindowExposed(w->form1.get()));
        TForm1& form = *w->form1;
        const QImage before = form.image();
        QWindow* window = form.windowHandle();
        QVERIFY(window);
        const QPointF global = window->mapToGlobal(point);
        QMouseEvent press(QEvent::MouseButtonPress, point, point, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, point, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
        CheckOnlyOpened(form, cell, before);
    }

private:
    // Only the cell (or nothing) is opened and drawn so, and no box was shown.
    void CheckOnlyOpened(TForm1& form, const std::optional<Cell>& cell, const QImage& before)
    {
        QVERIFY(form.game().InGame);
        const Board& board = *form.game().board();
        for (int index = 0; index < board.CellCount(); ++index)
            QVERIFY2(board.OpenedAt(index) == (cell && board.Index(*cell) == index), qPrintable(QString::number(index)));
        if (cell)
            QCOMPARE(CornerPixel(form, *cell), ToRgb(kColours.DarkColor));
        else
            QVERIFY(form.image() == before);
        QVERIFY(m_seam.boxes.empty());
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    return RunWindowTest<TestHighDensity>(argc, argv, [](const QString& folder) {
        // Two headless screens side by side; QT_SCALE_FACTOR doubles both, the second has half as
        // many dots per inch again: ratios 2 and 3.
        QFile screens(folder + QStringLiteral("/screens.json"));
        if (!screens.open(QIODevice::WriteOnly))
            qFatal("cannot write the screens' file");
        screens.write(R"({"screens": [
        {"name": "Ordinary", "x": 0, "y": 0, "width": 2000, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "Dense", "x": 2000, "y": 0, "width": 3000, "height": 1800, "logicalDpi": 144, "logicalBaseDpi": 96}]})");
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
        qputenv("QT_SCALE_FACTOR", "2");
    });
}

#include "tst_hidpi.moc"
