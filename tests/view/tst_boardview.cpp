// The board view: its image follows the client area and the screen's density, it reads the game
// and the settings at every call, and it shows the image pixel for pixel.
#include "BoardView.h"
#include "Canvas.h"
#include "FixedClock.h"
#include "GameFixture.h"
#include "Painting.h"
#include "ScratchCanvas.h"

#include <QPainter>
#include <QTest>

using namespace kestrune;

namespace {

// A game of size 3 with a board whose cells are of every kind, and a view of it driven directly
// rather than through the host.
struct Fixture : GameFixture {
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

// The colours of the settings the style is made of, each one a row of the one-colour test.
struct SettingsColour {
    const char* name;
    Color SettingsRecord::*field;
};
constexpr SettingsColour kSettingsColours[] = {
    {"FillColor", &SettingsRecord::FillColor},
    {"LightColor", &SettingsRecord::LightColor},
    {"DarkColor", &SettingsRecord::DarkColor},
    {"MineColor", &SettingsRecord::MineColor},
    {"ExplosionColor", &SettingsRecord::ExplosionColor},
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
    void imageFollowsClientAndRatio_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("1.25 rounds up") << 1.25 << 2;
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("3") << 3.0 << 3;
    }

    void imageFollowsClientAndRatio()
    {
        QFETCH(double, ratio);
        QFETCH(int, scale);
        Fixture f;
        QVERIFY(f.view.image().isNull());
        QVERIFY(f.view.Resize(QSize(300, 200), ratio));
        QCOMPARE(f.view.image().size(), QSize(300, 200) * scale);
        QCOMPARE(f.view.image().devicePixelRatio(), double(scale));
        QVERIFY(AllOf(f.view.image(), qRgb(0, 0, 0)));

        // The same client area on the same screen keeps what was drawn.
        f.MakeBoard();
        f.view.PaintBoard();
        const QImage drawn = f.view.image();
        QVERIFY(!AllOf(drawn, qRgb(0, 0, 0)));
        QVERIFY(!f.view.Resize(QSize(300, 200), ratio));
        QVERIFY(f.view.image() == drawn);

        QVERIFY(f.view.Resize(QSize(310, 200), ratio));
        QCOMPARE(f.view.image().size(), QSize(310, 200) * scale);
        QVERIFY(AllOf(f.view.image(), qRgb(0, 0, 0)));
    }

    // Half the client area on a screen of twice the density has as many image pixels, but every
    // logical pixel is a block of four: the image is made anew.
    void sameImageSizeAtAnotherScale()
    {
        Fixture f;
        QVERIFY(f.view.Resize(QSize(400, 300), 1.0));
        QVERIFY(f.view.Resize(QSize(200, 150), 2.0));
        QCOMPARE(f.view.image().size(), QSize(400, 300));
        QCOMPARE(f.view.image().devicePixelRatio(), 2.0);
        QVERIFY(f.view.Resize(QSize(400, 300), 1.0));
        QCOMPARE(f.view.image().devicePixelRatio(), 1.0);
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
        ScratchCanvas canvas(expected);
        PaintWholeBoard(canvas, *f.game.board(), Geometry(30, 5), StyleOf(f.settings), false);
        QVERIFY(f.view.image() == expected);

        // Clearing takes the area of the current size only.
        f.settings.CellSize = 11;
        f.view.ClearBoardArea();
        kestrune::ClearBoardArea(canvas, Geometry(11, 5));
        QVERIFY(f.view.image() == expected);
        QVERIFY(!AllOf(expected, qRgb(0, 0, 0)));
    }

    // After the first painting on an image only the cells whose look changed are painted and
    // shown anew, with the pixels a painting of every cell gives; at a fractional ratio the
    // squares grow by the pixel a screen pixel on their edge may take. Clearing, a new image and
    // other colours make the next painting paint and show everything.
    void showsOnlyTheCellsThatChanged_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("grow");
        QTest::newRow("1") << 1.0 << 0;
        QTest::newRow("1.25") << 1.25 << 1;
        QTest::newRow("2") << 2.0 << 0;
        QTest::newRow("2.5") << 2.5 << 1;
    }

    void showsOnlyTheCellsThatChanged()
    {
        QFETCH(double, ratio);
        QFETCH(int, grow);
        const QSize client(400, 300);
        const QRegion everything(QRect(QPoint(0, 0), client));
        Fixture f;
        f.view.Resize(client, ratio);
        f.MakeBoard();
        Board& board = *f.game.board();
        QCOMPARE(f.view.PaintBoard(), everything);
        QCOMPARE(f.view.PaintBoard(), QRegion());

        const auto square = [&](const Cell& c) {
            const PixelPoint o = f.view.geometry().CellOrigin(c);
            const int size = f.view.geometry().CellSize();
            return QRect(int(o.x) - grow, int(o.y) - grow, size + 2 * grow, size + 2 * grow);
        };
        const auto paintedAsAWhole = [&] {
            QImage whole(client * Canvas::ScaleFor(ratio), QImage::Format_RGB32);
            whole.setDevicePixelRatio(Canvas::ScaleFor(ratio));
            whole.fill(Qt::black);
            ScratchCanvas canvas(whole);
            PaintWholeBoard(canvas, board, f.view.geometry(), f.view.style(), f.game.Exploded);
            return whole;
        };
        const Cell opened = board.CellOf(2);   // opened, no mine
        const Cell marked = board.CellOf(30);  // a marked mine
        board.Opened(opened) = 0;
        board.Marked(marked) = 0;
        QCOMPARE(f.view.PaintBoard(), QRegion(square(opened)) + square(marked));
        board.Opened(opened) = 1;
        QCOMPARE(f.view.PaintBoard(), QRegion(square(opened)));
        board.Marked(marked) = 1;
        QCOMPARE(f.view.PaintBoard(), QRegion(square(marked)));
        QVERIFY(f.view.image() == paintedAsAWhole());

        // A mine moved changes the counts of the cells around it that are opened.
        board.Mines({0, 0, 0, 0}) = 1 - board.Mines({0, 0, 0, 0});
        const QRegion counts = f.view.PaintBoard();
        QVERIFY(!counts.isEmpty());
        QVERIFY(counts.boundingRect().intersects(square({0, 0, 0, 0})));
        QVERIFY(f.view.image() == paintedAsAWhole());

        f.settings.FillColor = 0x336699;
        QCOMPARE(f.view.PaintBoard(), everything);
        QVERIFY(f.view.image() == paintedAsAWhole());
        f.view.ClearBoardArea();
        QCOMPARE(f.view.PaintBoard(), everything);
        QVERIFY(f.view.Resize(QSize(401, 300), ratio));
        QCOMPARE(f.view.PaintBoard(), QRegion(QRect(0, 0, 401, 300)));
    }

    // One colour of the settings changed between two paintings by the view, which keeps its stamps
    // and its record of what it painted: the second gives the pixels of a fresh painting in the new
    // colour, so no cache keeps a cell drawn in the old one. Cells small enough to be kept as
    // images and large ones kept as runs, at scales 1 and 2.
    void oneColourChangedPaintsAsAFreshPainting_data()
    {
        QTest::addColumn<int>("colour");  // in kSettingsColours
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("cellSize");
        struct Cells {
            int scale;
            int cellSize;
            const char* kept;
        };
        for (const Cells cells : {Cells{1, 16, "images"}, Cells{2, 16, "images"}, Cells{1, 150, "runs"},
                                  Cells{2, 70, "runs"}})
            for (int colour = 0; colour < int(std::size(kSettingsColours)); ++colour)
                QTest::addRow("%s, scale %d, cell %d (%s)", kSettingsColours[colour].name, cells.scale,
                              cells.cellSize, cells.kept)
                    << colour << cells.scale << cells.cellSize;
    }

    void oneColourChangedPaintsAsAFreshPainting()
    {
        QFETCH(int, colour);
        QFETCH(int, scale);
        QFETCH(int, cellSize);
        const FixedClock clock(1'700'000'000);  // every painting here draws the same rays
        Fixture f;
        f.settings.CellSize = cellSize;
        f.MakeBoard();
        f.game.Exploded = true;
        const QSize client(int(f.view.geometry().OriginX() + f.view.geometry().BoardExtent()),
                           int(f.view.geometry().OriginY() + f.view.geometry().BoardExtent()));
        const auto fresh = [&] {
            QImage whole(client * scale, QImage::Format_RGB32);
            whole.setDevicePixelRatio(scale);
            whole.fill(Qt::black);
            ScratchCanvas canvas(whole);
            PaintWholeBoard(canvas, *f.game.board(), f.view.geometry(), f.view.style(), f.game.Exploded);
            return whole;
        };
        f.view.Resize(client, scale);
        f.view.PaintBoard();
        const QImage before = fresh();
        QVERIFY(f.view.image() == before);

        f.settings.*kSettingsColours[colour].field = 0x3D6E1F;  // none of the defaults
        const QImage after = fresh();
        QVERIFY2(after != before, "the colour shows nowhere on this board");
        QCOMPARE(f.view.PaintBoard(), QRegion(QRect(QPoint(0, 0), client)));
        QVERIFY(f.view.image() == after);
    }

    // Cells with the explosion are painted at every painting, as its rays change; the others not.
    void explosionIsPaintedEveryTime()
    {
        Fixture f;
        f.view.Resize(QSize(400, 300), 1.0);
        f.MakeBoard();
        Board& board = *f.game.board();
        f.game.Exploded = true;
        const Cell blast{1, 1, 1, 1};
        board.Mines(blast) = 1;
        board.Opened(blast) = 1;
        board.Marked(blast) = 0;
        f.view.PaintBoard();
        QRegion blasts;
        for (int index = 0; index < board.CellCount(); ++index) {
            if (!board.OpenedAt(index) || !board.MinesAt(index) || board.MarkedAt(index))
                continue;
            const PixelPoint o = f.view.geometry().CellOrigin(board.CellOf(index));
            blasts += QRect(int(o.x), int(o.y), 16, 16);
        }
        QCOMPARE(f.view.PaintBoard(), blasts);
        f.game.Exploded = false;
        QCOMPARE(f.view.PaintBoard(), blasts);
        QCOMPARE(f.view.PaintBoard(), QRegion());
    }

    void noBoardPaintsNothing()
    {
        Fixture f;
        f.view.Resize(QSize(300, 250), 1.0);
        f.view.PaintBoard();
        QVERIFY(AllOf(f.view.image(), qRgb(0, 0, 0)));
    }

    // What the window's paint event shows is the image under the exposed rectangle, at the screen's
    // own density.
    void showsTheImagePixelForPixel_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
    }

    void showsTheImagePixelForPixel()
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
        QVERIFY(screen.copy(device) == f.view.image().copy(device));
        QCOMPARE(screen.pixel(device.left() - 1, device.top()), qRgb(0xFF, 0xFF, 0xFF));
    }
};

QTEST_MAIN(TestBoardView)
#include "tst_boardview.moc"
