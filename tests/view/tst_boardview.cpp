// The board view: its canvas follows the client area and the screen's density, it reads the game
// and the settings at every call, and it shows the canvas pixel for pixel.
#include "BoardView.h"
#include "Canvas.h"
#include "Painting.h"
#include "RecordingHost.h"

#include <QPainter>
#include <QTest>

using namespace kestrune;

namespace {

// A game of size 3 with a board whose cells are of every kind, and a view of it.
struct Fixture {
    SettingsRecord settings;
    Messages messages;
    RecordingHost window;  // the view is driven directly here
    Game game{window, settings, messages};
    BoardView view{settings, game};

    void MakeBoard()
    {
        QVERIFY(game.CreateBoard());
        Board& board = *game.board();
        for (int index = 0; index < board.CellCount(); ++index) {
            board.MinesAt(index) = index % 3 == 0;
            board.OpenedAt(index) = index % 2 == 0;
            board.MarkedAt(index) = index % 5 == 0;
        }
    }
};

bool AllOf(const QImage& image, QRgb rgb)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != rgb)
                return false;
    return true;
}

}  // namespace

class TestBoardView : public QObject {
    Q_OBJECT

private slots:
    void canvasFollowsClientAndRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("1.25 rounds up") << 1.25 << 2;
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("3") << 3.0 << 3;
    }

    void canvasFollowsClientAndRatio()
    {
        QFETCH(double, ratio);
        QFETCH(int, scale);
        Fixture f;
        QVERIFY(f.view.canvas().isNull());
        QVERIFY(f.view.Resize(QSize(300, 200), ratio));
        QCOMPARE(f.view.canvas().size(), QSize(300, 200) * scale);
        QCOMPARE(f.view.canvas().devicePixelRatio(), double(scale));
        QVERIFY(AllOf(f.view.canvas(), qRgb(0, 0, 0)));

        // The same client area on the same screen keeps what was drawn.
        f.MakeBoard();
        f.view.PaintBoard();
        const QImage drawn = f.view.canvas();
        QVERIFY(!AllOf(drawn, qRgb(0, 0, 0)));
        QVERIFY(!f.view.Resize(QSize(300, 200), ratio));
        QVERIFY(f.view.canvas() == drawn);

        QVERIFY(f.view.Resize(QSize(310, 200), ratio));
        QCOMPARE(f.view.canvas().size(), QSize(310, 200) * scale);
        QVERIFY(AllOf(f.view.canvas(), qRgb(0, 0, 0)));
    }

    // Half the client area on a screen of twice the density has as many image pixels, but every
    // logical pixel is a block of four: the canvas is made anew.
    void sameImageSizeAtAnotherScale()
    {
        Fixture f;
        QVERIFY(f.view.Resize(QSize(400, 300), 1.0));
        QVERIFY(f.view.Resize(QSize(200, 150), 2.0));
        QCOMPARE(f.view.canvas().size(), QSize(400, 300));
        QCOMPARE(f.view.canvas().devicePixelRatio(), 2.0);
        QVERIFY(f.view.Resize(QSize(400, 300), 1.0));
        QCOMPARE(f.view.canvas().devicePixelRatio(), 1.0);
    }

    // The cell size and the board size are read when they are used: a change of either moves the
    // hit test, the clearing and the painting at once.
    void readsTheCurrentSettingsAndGame()
    {
        Fixture f;
        f.view.Resize(QSize(900, 700), 1.0);
        QCOMPARE(f.view.CellAt(100 + 16, 55), std::optional<Cell>(Cell{1, 0, 0, 0}));
        f.settings.CellSize = 30;
        QCOMPARE(f.view.CellAt(100 + 16, 55), std::optional<Cell>(Cell{0, 0, 0, 0}));
        QCOMPARE(f.view.geometry().CellSize(), 30);
        f.game.BoardSize = 5;
        QCOMPARE(f.view.geometry().BoardExtent(), 5 * (5 * 30 + 5));

        f.MakeBoard();
        f.game.Exploded = false;
        f.view.PaintBoard();
        QImage expected(900, 700, QImage::Format_RGB32);
        expected.fill(Qt::black);
        Canvas canvas(expected);
        kestrune::PaintBoard(canvas, *f.game.board(), Geometry(30, 5), f.settings, false);
        QVERIFY(f.view.canvas() == expected);

        // Clearing takes the area of the current size only.
        f.settings.CellSize = 11;
        f.view.ClearBoardArea();
        kestrune::ClearBoardArea(canvas, Geometry(11, 5));
        QVERIFY(f.view.canvas() == expected);
        QVERIFY(!AllOf(expected, qRgb(0, 0, 0)));
    }

    void noBoardPaintsNothing()
    {
        Fixture f;
        f.view.Resize(QSize(300, 250), 1.0);
        f.view.PaintBoard();
        QVERIFY(AllOf(f.view.canvas(), qRgb(0, 0, 0)));
    }

    // What the window's paint event shows is the canvas under the exposed rectangle, at the screen's
    // own density.
    void showsTheCanvasPixelForPixel_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
    }

    void showsTheCanvasPixelForPixel()
    {
        QFETCH(double, ratio);
        const int scale = Canvas::ScaleFor(ratio);
        Fixture f;
        f.view.Resize(QSize(400, 300), ratio);
        f.MakeBoard();
        f.view.PaintBoard();
        QImage screen(QSize(400, 300) * scale, QImage::Format_RGB32);
        screen.setDevicePixelRatio(ratio);
        screen.fill(Qt::white);
        const QRect exposed(110, 60, 90, 70);
        {
            QPainter painter(&screen);
            f.view.Show(painter, exposed);
        }
        const QRect device(exposed.topLeft() * scale, exposed.size() * scale);
        QVERIFY(screen.copy(device) == f.view.canvas().copy(device));
        QCOMPARE(screen.pixel(device.left() - 1, device.top()), qRgb(0xFF, 0xFF, 0xFF));
    }
};

QTEST_MAIN(TestBoardView)
#include "tst_boardview.moc"
