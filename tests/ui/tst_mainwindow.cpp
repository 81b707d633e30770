// The main window driven headless: start-up, a whole game with the mouse, painting, languages
// and the settings boxes.
#include "Language.h"
#include "OpenWindow.h"
#include "SavedGame.h"
#include "ScriptedSeam.h"
#include "WindowTest.h"
#include "WindowTestMain.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Windows.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <new>
#include <stdexcept>

using namespace kestrune;

namespace {

// The caption every read-failure box must carry in damagedSettings. It is compared as fixed text,
// even in rows whose stored language is not English, such as Lang=2.
const QString kReadFailureCaption = QStringLiteral("Ошибка при чтении реестра");

// Compares a shown window's place with what the window system was given: its frame's top-left,
// and its client area inside the frame.
void WindowPlace(const QWidget& window, const QPoint& place)
{
    // A hidden window has no frame position worth checking. A failed QVERIFY returns only from
    // this helper, so callers check QTest::currentTestFailed themselves.
    QVERIFY(window.isVisible());
    const QWindow* handle = window.windowHandle();
    QVERIFY(handle);
    // framePosition is the outer top-left handed to the window system, and it must equal the
    // requested place exactly.
    QCOMPARE(handle->framePosition(), place);
    const QMargins frame = handle->frameMargins();
    // position() is the client area's origin, inside the frame by its left and top margins. For
    // example, place (195, 115) with margins left 4 and top 24 expects (199, 139).
    QCOMPARE(handle->position(), place + QPoint(frame.left(), frame.top()));
    // The widget's own frame geometry must agree with the native handle, so the widget and the
    // window system report one placement.
    QCOMPARE(window.frameGeometry().topLeft(), place);
}

// Gathers the regions of the paint events a widget gets.
class PaintSpy : public QObject {
public:
    // The spy has no parent, so it lives as long as its enclosing scope. Qt drops the filter when
    // the spy object is destroyed.
    explicit PaintSpy(QWidget& widget) { widget.installEventFilter(this); }
    // The union of every paint region received since the last reset. Tests clear it by assigning
    // an empty QRegion just before the action they measure.
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only paint events count. Overlapping repaints are united, so the region shows the total
        // area repainted, not how many times.
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        // Returning false lets the widget paint as usual; the spy only watches.
        return false;
    }
};

// Each private slot is a separate test case. m_seam stands between the windows and the user: it
// records message boxes, modal windows and file dialogs, and answers them through onModal,
// saveNames and openNames.
class TestMainWindow : public WindowTest {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function, so each case starts with no config file.
    // firstStart relies on this when it checks that nothing is written.
    void init() { RemoveConfig(); }

    // Starting reads the pictures the build rendered for the screen, never the SVG library:
    // the main window has all its pictures, and an outcome window shows its own when it opens.
    void startUpWithoutTheSvgLibrary()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        // The window must be exposed before its pictures and icons are inspected.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Image1->pixmap().size(), QSize(32, 200));
        for (const QToolButton* button : {form.ToolButton1, form.ToolButton2, form.ToolButton3, form.ToolButton4,
                                          form.ToolButton5, form.ToolButton6})
            QVERIFY(!button->icon().pixmap(QSize(32, 32)).isNull());

        QImage shown;
        // onModal runs while the outcome window is shown modally, so the grab captures it as
        // displayed, before ShowModal returns.
        m_seam.onModal = [&shown](QDialog& window) { shown = window.grab().toImage(); };
        // Victory false selects the defeat picture, which is the one sampled below.
        w->victoryForm->Victory = false;
        m_seam.ShowModal(*w->victoryForm);
        // The defeat picture lies at (56, 88), 377 x 261, on the black window.
        int lit = 0;
        // Every fourth pixel inside the picture rectangle is sampled, 95 by 66 = 6270 points.
        // Requiring more than 100 non-black ones shows the picture was drawn, without demanding an
        // exact image.
        for (int y = 88; y < 88 + 261; y += 4)
            for (int x = 56; x < 56 + 377; x += 4)
                lit += shown.pixel(x, y) != qRgb(0, 0, 0);
        QVERIFY(lit > 100);

        // On Linux, /proc/self/maps lists every shared library mapped into the process. If the Qt
        // SVG module had been loaded at any point, its file name would appear there.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QVERIFY(!maps.readAll().contains("libQt6Svg"));
    }

    void firstStart()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        // With no config file, the defaults apply: English texts, the 3x3x3x3 size and no boxes.
        QCOMPARE(form.windowTitle(), QStringLiteral("Kestrune for Windows"));
        QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("3x3x3x3"));
        QCOMPARE(form.ComboBox2->currentText(), QStringLiteral("English"));
        QCOMPARE(form.ToolButton1->toolTip(), QStringLiteral("Start game"));
        QCOMPARE(form.Label1->text(), QStringLiteral("size"));
        QCOMPARE(form.SaveDialog1.title, QStringLiteral("Save a game"));
        QCOMPARE(form.OpenDialog1.title, QStringLiteral("Open a game"));
        QCOMPARE(QString::fromUtf8(form.Msg.MsgNotInGame), QStringLiteral("You are not currently in game"));
        QVERIFY(m_seam.boxes.empty());
        // No game is running yet, so the drawing area is entirely black.
        QVERIFY(AreaIsBlack(form));
        QVERIFY(!QFile::exists(m_configFile));  // nothing is written at start-up
    }

    void storedLanguage_data()
    {
        // Each row is written as the config file before start. comboIndex -1 means the language
        // box has no selection while the texts stay English.
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("comboIndex");
        QTest::addColumn<QString>("startHint");
        QTest::newRow("Russian") << QByteArray("[General]\nLang=1\n") << 1 << QStringLiteral("Начать игру");
        QTest::newRow("Bulgarian") << QByteArray("[General]\nLang=5\n") << 5 << QStringLiteral("Започнете играта");
        // 9 and -1 lie outside the six languages. Neither raises a read-failure box, as the check
        // on boxes below shows.
        QTest::newRow("9") << QByteArray("[General]\nLang=9\n") << -1 << QStringLiteral("Start game");
        QTest::newRow("-1") << QByteArray("[General]\nLang=-1\n") << -1 << QStringLiteral("Start game");
    }

    void storedLanguage()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, comboIndex);
        QFETCH(QString, startHint);
        WriteConfig(config);
        auto w = Start();
        QCOMPARE(w->form1->ComboBox2->currentIndex(), comboIndex);
        QCOMPARE(w->form1->ToolButton1->toolTip(), startHint);
        // A stored language never disturbs the cell size, which keeps its default of 16.
        QCOMPARE(w->form1->Settings.CellSize, 16);
        QVERIFY(m_seam.boxes.empty());
    }

    void languageSwitchIsAppliedAndRemembered()
    {
        {
            // This inner scope destroys the first windows at its closing brace. The second Start
            // can then only see what the switch wrote to the config.
            auto w = Start();
            TForm1& form = *w->form1;
            // setCurrentIndex alone does not emit activated, so the signal is raised by hand, as a
            // user's choice would raise it.
            form.ComboBox2->setCurrentIndex(3);
            emit form.ComboBox2->activated(3);
            QCOMPARE(form.ToolButton5->toolTip(), QStringLiteral("Зберегти гру"));
            // After a switch, each button's accessible name follows its new tooltip.
            QCOMPARE(form.ToolButton5->accessibleName(), form.ToolButton5->toolTip());
            QCOMPARE(form.ComboBox1->accessibleName(), QStringLiteral("розмір"));
            QCOMPARE(form.SaveDialog1.title, QStringLiteral("Зберегти гру"));
            QCOMPARE(form.Label2->text(), QStringLiteral("Language / мова"));
            // Label2's right edge must stay at 368 after its text changes.
            QCOMPARE(form.Label2->geometry().right() + 1, 368);
            // Both labels grow to the left: their right edges stay where the layout put them.
            QCOMPARE(form.Label1->geometry().right() + 1, 128);
            QCOMPARE(QString::fromUtf8(form.Msg.MsgLoseCaption), QStringLiteral("Ха-ха-ха!"));
            // The title stays the same in every language.
            QCOMPARE(form.windowTitle(), QStringLiteral("Kestrune for Windows"));
            QVERIFY(m_seam.boxes.empty());
        }
        // A fresh start reads Lang=3 back from the config written during the switch.
        auto again = Start();
        QCOMPARE(again->form1->ComboBox2->currentIndex(), 3);
        QCOMPARE(again->form1->ToolButton6->toolTip(), QStringLiteral("Відкрити гру"));
    }

    void damagedSettings_data()
    {
        QTest::addColumn<QByteArray>("config");
        // boxes counts the read-failure boxes. As the rows show, each damaged block, General or
        // Colors, gives one box.
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("lang");
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<quint32>("fill");
        // Text where a number belongs costs one box for the General block. Lang=2 and
        // FillColor=255 still apply, while the bad cell size falls back to 16.
        QTest::newRow("wh is text") << QByteArray("[General]\nLang=2\nwh=big\nMinesPercent=50\n[Colors]\nFillColor=255\n")
                                    << 1 << 2 << 16 << 255u;
        // Damage in both blocks gives two boxes. Lang falls back to 0, while FillColor=1 is kept
        // despite the bad LightColor.
        QTest::newRow("both blocks") << QByteArray("[General]\nLang=x\n[Colors]\nFillColor=1\nLightColor=y\n") << 2 << 0
                                     << 16 << 1u;
        // A zero cell size is refused quietly: no box, 16 is kept, and the absent FillColor leaves
        // the default 0xC0C0C0.
        QTest::newRow("cell size 0") << QByteArray("[General]\nwh=0\n") << 0 << 0 << 16 << 0xC0C0C0u;
    }

    void damagedSettings()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, boxes);
        QFETCH(int, lang);
        QFETCH(int, cellSize);
        QFETCH(quint32, fill);
        WriteConfig(config);
        auto w = Start();
        QCOMPARE(int(m_seam.boxes.size()), boxes);
        for (const ScriptedSeam::Box& box : m_seam.boxes) {
            QCOMPARE(QString::fromStdString(box.caption), kReadFailureCaption);
            QCOMPARE(box.flag, 48);
        }
        QCOMPARE(w->form1->Settings.Lang, lang);
        QCOMPARE(w->form1->Settings.CellSize, cellSize);
        QCOMPARE(w->form1->Settings.FillColor, fill);
    }

    void unwritableSettingsStillSwitchLanguage()
    {
        // mkpath at the config file's own path puts a folder there. Writing the file then fails,
        // while reading finds no settings.
        QDir().mkpath(m_configFile);  // a folder where the file should be
        auto w = Start();
        TForm1& form = *w->form1;
        form.ComboBox2->setCurrentIndex(1);
        emit form.ComboBox2->activated(1);
        // The texts change even though saving the choice failed.
        QCOMPARE(form.ToolButton1->toolTip(), QStringLiteral("Начать игру"));
        // Each block that cannot be written gives one box, main settings first and colors second,
        // each with flag 0.
        const std::vector<ScriptedSeam::Box> expected{{"Cannot write main settings to registry", "Suck!", 0},
                                                      {"Cannot write colors to registry", "Suck!", 0}};
        QCOMPARE(m_seam.boxes, expected);
    }

    void wholeGameWonWithTheMouse()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        // With MinesPercent 0 there are no mines, so clicking every cell wins the game.
        form.Settings.MinesPercent = 0;
        StartGame(form, 4);
        QVERIFY(form.game().InGame);
        QVERIFY(!form.ComboBox1->isEnabled());
        QVERIFY(!AreaIsBlack(form));

        bool finalBoardShown = false;
        // The checks run inside onModal because the outcome window is modal, and the form must be
        // inspected while that window is up.
        m_seam.onModal = [&](QDialog& dialog) {
            auto& victory = static_cast<TVictoryForm&>(dialog);
            QVERIFY(victory.Victory);
            QVERIFY(victory.Image1->isVisible());
            QCOMPARE(victory.windowTitle(), QStringLiteral("Congratulations!"));
            // The final board stays on the canvas while the outcome is announced.
            const Geometry g = form.boardGeometry();
            // This samples one pixel just inside the last cell. Grey there means the board is
            // still drawn when the outcome is announced.
            const PixelPoint o = g.CellOrigin({3, 3, 3, 3});
            finalBoardShown = form.image().pixel(int(o.x) + 1, int(o.y) + 1) == qRgb(0xC0, 0xC0, 0xC0);
        };
        // The last click ends the game and frees the board, so the cells are listed beforehand.
        std::vector<Cell> cells;
        // CellOf maps each index from 0 to CellCount()-1 to its cell, so this lists the whole
        // board.
        for (int index = 0; index < form.game().board()->CellCount(); ++index)
            cells.push_back(form.game().board()->CellOf(index));
        for (const Cell& c : cells)
            Click(form, c);
        // Exactly one modal window opens during the whole game: the victory window, after the last
        // click.
        QCOMPARE(m_seam.modalWindows, std::vector<QString>{QStringLiteral("VictoryForm")});
        QVERIFY(finalBoardShown);
        QVERIFY(!form.game().InGame);
        QVERIFY(form.ComboBox1->isEnabled());
        // After the game, the area is cleared to black and the size box is enabled again.
        QVERIFY(AreaIsBlack(form));
    }

    void gameLostWithTheMouse()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        // MinesPercent 100 puts a mine under every cell, so the first left click explodes.
        form.Settings.MinesPercent = 100;
        StartGame(form, 3);
        bool blast = false;
        m_seam.onModal = [&](QDialog& dialog) {
            auto& victory = static_cast<TVictoryForm&>(dialog);
            // blast is set only if the defeat window shows Image2, hides Image1 and carries the
            // defeat title.
            blast = !victory.Victory && victory.Image2->isVisible() && !victory.Image1->isVisible()
                    && victory.windowTitle() == QStringLiteral("Ha-ha-ha!");
        };
        Click(form, {1, 0, 2, 1}, Qt::MiddleButton);  // does nothing
        // The back button does nothing either; no modal window has opened yet.
        Click(form, {1, 0, 2, 1}, Qt::BackButton);
        QVERIFY(m_seam.modalWindows.empty());
        // A left click on a mine ends the game through the outcome window.
        Click(form, {1, 0, 2, 1});
        QVERIFY(blast);
        QVERIFY(form.game().Exploded);
        QVERIFY(!form.game().InGame);
    }

    void clicksOffTheBoardAndWarnings()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        // ToolButton2 with no game running warns "not in game". ToolButton1 then starts a game,
        // and pressing it a second time warns that one is already running.
        QTest::mouseClick(form.ToolButton2, Qt::LeftButton);
        QTest::mouseClick(form.ToolButton1, Qt::LeftButton);
        QTest::mouseClick(form.ToolButton1, Qt::LeftButton);
        const std::vector<ScriptedSeam::Box> expected{{"You are not currently in game", "Warning", 48},
                                                      {"You already started a game", "Warning", 48}};
        QCOMPARE(m_seam.boxes, expected);
        QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(148, 70));  // a gap
        // Neither this click nor the gap click ends the game or adds a box.
        QTest::mouseClick(&form, Qt::RightButton, {}, QPoint(60, 300));
        QVERIFY(form.game().InGame);
        // ToolButton2 during a game stops it: the area goes black, the size box is enabled, and
        // only the two earlier warnings are recorded.
        QTest::mouseClick(form.ToolButton2, Qt::LeftButton);
        QVERIFY(AreaIsBlack(form));
        QVERIFY(form.ComboBox1->isEnabled());
        QCOMPARE(int(m_seam.boxes.size()), 2);
    }

    // A move asks the window system to show anew only the cells it changed; the start of a game
    // and its end show the whole window.
    void aMoveShowsOnlyItsCells()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        // Paint events reach the spy only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Settings.MinesPercent = 0;
        PaintSpy spy(form);
        StartGame(form, 3);
        // QTRY_VERIFY polls the event loop until the whole window has been painted, which happens
        // when a game starts.
        QTRY_VERIFY(spy.painted.contains(QRect(QPoint(0, 0), form.size())));

        for (const Cell& c : {Cell{1, 2, 0, 1}, Cell{2, 2, 2, 2}}) {
            // The short wait lets events already queued run before the spy is cleared for this
            // move.
            QTest::qWait(1);
            spy.painted = QRegion();
            Click(form, c);
            const PixelPoint o = form.boardGeometry().CellOrigin(c);
            const QRect square(int(o.x), int(o.y), form.boardGeometry().CellSize(), form.boardGeometry().CellSize());
            QTRY_VERIFY(!spy.painted.isEmpty());
            // After the first paint arrives, 20 ms more lets any further paints come in. The
            // equality below then also shows nothing outside the clicked cell was repainted.
            QTest::qWait(20);
            QCOMPARE(spy.painted, QRegion(square));
            // The cell's bottom-left pixel turns white, showing the cell was drawn as opened.
            QCOMPARE(form.image().pixel(int(o.x), int(o.y) + form.boardGeometry().CellSize() - 1), qRgb(0xFF, 0xFF, 0xFF));
        }

        spy.painted = QRegion();
        // Stopping the game repaints the whole window again.
        QTest::mouseClick(form.ToolButton2, Qt::LeftButton);
        QTRY_VERIFY(spy.painted.contains(QRect(QPoint(0, 0), form.size())));
        QVERIFY(AreaIsBlack(form));
    }

    void resizeRepaintsTheBoard()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        form.Settings.MinesPercent = 0;
        StartGame(form, 3);
        form.resize(900, 600);
        // The image behind the canvas follows the window size exactly.
        QCOMPARE(form.image().size(), QSize(900, 600));
        const PixelPoint o = form.boardGeometry().CellOrigin({0, 0, 0, 0});
        // Three pixels in from the first cell's origin lies inside the unopened cell, drawn grey.
        QCOMPARE(form.image().pixel(int(o.x) + 3, int(o.y) + 3), qRgb(0xC0, 0xC0, 0xC0));
        QTest::mouseClick(form.ToolButton2, Qt::LeftButton);
        // Once the game is stopped, a resize leaves the area black.
        form.resize(800, 500);
        QVERIFY(AreaIsBlack(form));
    }

    void optionsDuringAGameRedrawAtTheNewCellSize()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        form.Settings.MinesPercent = 0;
        StartGame(form, 3);
        // One cell is opened so it can be found again at the new cell size.
        Click(form, {2, 2, 2, 2});
        const Geometry before = form.boardGeometry();
        bool clearedFirst = false;
        m_seam.onModal = [&](QDialog& dialog) {
            // The canvas must already be black when the options dialog opens.
            clearedFirst = AreaIsBlack(form);
            auto& options = static_cast<TForm3&>(dialog);
            QCOMPARE(options.PercentEdit->text(), QStringLiteral("00"));  // refused until corrected
            options.PercentEdit->setText(QStringLiteral("5"));
            options.SizeEdit->setText(QStringLiteral("30"));
            // OK with 5 percent and 30 pixels is accepted: there is no box, CellSize becomes 30,
            // and the config stores wh=30.
            QTest::mouseClick(options.OKButton, Qt::LeftButton);
        };
        QTest::mouseClick(form.ToolButton4, Qt::LeftButton);
        QVERIFY(clearedFirst);
        QVERIFY(m_seam.boxes.empty());
        QCOMPARE(form.Settings.CellSize, 30);
        QVERIFY(ReadConfig().contains("wh=30"));
        // The same game, opened cell included, now at 30 pixels a cell.
        const PixelPoint o = form.boardGeometry().CellOrigin({2, 2, 2, 2});
        // With 30-pixel cells, (0, 29) is the cell's bottom-left pixel and (29, 1) lies in its
        // right column. Both white show the opened cell redrawn at the new size.
        QCOMPARE(form.image().pixel(int(o.x), int(o.y) + 29), qRgb(0xFF, 0xFF, 0xFF));
        QCOMPARE(form.image().pixel(int(o.x) + 29, int(o.y) + 1), qRgb(0xFF, 0xFF, 0xFF));
        QVERIFY(form.game().board()->Opened({2, 2, 2, 2}));
        // Bigger cells give a bigger board extent.
        QVERIFY(before.BoardExtent() < form.boardGeometry().BoardExtent());

        // Cancelled, the board is simply drawn again.
        m_seam.onModal = [](QDialog& dialog) { QTest::mouseClick(static_cast<TForm3&>(dialog).CancelButton, Qt::LeftButton); };
        QTest::mouseClick(form.ToolButton4, Qt::LeftButton);
        // After a cancel, the same pixel is still white.
        QCOMPARE(form.image().pixel(int(o.x), int(o.y) + 29), qRgb(0xFF, 0xFF, 0xFF));
    }

    void savedGameGoesThroughTheWindow()
    {
        // QTemporaryDir removes the folder and the saved file when the test ends.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("game.sav"));
        auto w = Start();
        TForm1& form = *w->form1;
        StartGame(form, 5);
        Click(form, {4, 0, 1, 3}, Qt::MiddleButton);
        // Opened and Marked are assigned to directly. This gives the saved board one opened and
        // one marked cell without playing.
        form.game().board()->Opened({4, 0, 1, 3}) = 1;
        form.game().board()->Marked({0, 4, 3, 1}) = 1;
        // The encoded board is the fingerprint compared after the game is loaded back.
        const std::string before = EncodeGame(*form.game().board());
        // The save dialog answers with the next queued name.
        m_seam.saveNames.push_back(file);
        QTest::mouseClick(form.ToolButton5, Qt::LeftButton);
        // Saving does not stop the game.
        QVERIFY(form.game().InGame);

        // The console's open keyword runs the open command, which stops the game first.
        form.ComboBox1->setCurrentIndex(0);
        m_seam.openNames.push_back(file);
        m_seam.onModal = [](QDialog& dialog) {
            auto& console = static_cast<TCheatForm&>(dialog);
            console.Edit1->setText(QStringLiteral("LOAD"));
            QTest::keyClick(console.Edit1, Qt::Key_Return);
        };
        // Clicking the title picture opens the console, whose scripted answer above types the
        // keyword.
        QTest::mouseClick(form.Image1, Qt::LeftButton);
        QVERIFY(form.game().InGame);
        // The size shown now comes from the loaded file, not from index 0.
        QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("5x5x5x5"));
        QVERIFY(!form.ComboBox1->isEnabled());
        QCOMPARE(EncodeGame(*form.game().board()), before);
        // fileDialogs records each file dialog in order: save first, then open. The save dialog
        // adds the sav suffix by default.
        QCOMPARE(m_seam.fileDialogs.at(0).title, QStringLiteral("Save a game"));
        QCOMPARE(m_seam.fileDialogs.at(1).title, QStringLiteral("Open a game"));
        QCOMPARE(m_seam.fileDialogs.at(0).defaultSuffix, QStringLiteral("sav"));
        QVERIFY(m_seam.boxes.empty());
    }

    void titlePictureOpensTheConsole()
    {
        auto w = Start();
        QTest::mouseClick(w->form1->Image1, Qt::LeftButton);
        // The title picture opens only the console.
        QCOMPARE(m_seam.modalWindows, std::vector<QString>{QStringLiteral("CheatForm")});
        // A click on the form with no game running opens nothing more.
        QTest::mouseClick(w->form1.get(), Qt::LeftButton, {}, QPoint(30, 300));
        QCOMPARE(int(m_seam.modalWindows.size()), 1);
    }

    // What a screen reader reads: the main window as a window with its title, and each box and
    // edit labelled by its label, in the language chosen with the keyboard in the language box.
    void screenReaderNames_data()
    {
        QTest::addColumn<int>("lang");
        // There is one row per language, 0 to 5, named from kLanguageNames.
        for (int lang = 0; lang < 6; ++lang)
            QTest::addRow("%s", kLanguageNames[lang]) << lang;
    }

    void screenReaderNames()
    {
        QFETCH(int, lang);
        auto w = Start();
        TForm1& form = *w->form1;
        // Each Down key moves the language box one item down. The keyboard choice also updates
        // Settings.Lang.
        for (int n = 0; n < lang; ++n)
            QTest::keyClick(form.ComboBox2, Qt::Key_Down);
        QCOMPARE(form.ComboBox2->currentIndex(), lang);
        QCOMPARE(form.Settings.Lang, lang);

        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Kestrune for Windows"));
        QAccessibleInterface* toolBar = QAccessible::queryAccessibleInterface(form.ToolBar1);
        QVERIFY(toolBar);
        QCOMPARE(toolBar->role(), QAccessible::ToolBar);
        // The options dialog is built when it first opens, in the language chosen before.
        QTest::mouseClick(form.ToolButton4, Qt::LeftButton);
        // The options dialog exists once it has been opened.
        QVERIFY(form.Form3);

        // Each entry pairs a control with the language key its label must read.
        const struct {
            const char* name;
            QWidget* control;
            LangKey label;
        } controls[] = {
            {"size box", form.ComboBox1, kLabel1Caption},
            {"language box", form.ComboBox2, kLabel2Caption},
            {"percentage edit", form.Form3->PercentEdit, kPercentLabelCaption},
            {"cell size edit", form.Form3->SizeEdit, kSizeLabelCaption},
        };
        for (const auto& c : controls) {
            QAccessibleInterface* control = QAccessible::queryAccessibleInterface(c.control);
            QVERIFY2(control, c.name);
            // Each control needs exactly one label relation, whose name is that label's text in
            // the chosen language.
            const auto labels = control->relations(QAccessible::Label);
            QVERIFY2(labels.size() == 1, c.name);
            QVERIFY2(labels.first().first, c.name);
            QCOMPARE(labels.first().first->text(QAccessible::Name), QString::fromUtf8(LanguageText(c.label, lang)));
        }
    }

    // The about box and the options dialog are built when they first open, in the language
    // chosen before.
    void dialogsBuiltLaterSpeakTheChosenLanguage_data() { screenReaderNames_data(); }

    void dialogsBuiltLaterSpeakTheChosenLanguage()
    {
        QFETCH(int, lang);
        auto w = Start();
        TForm1& form = *w->form1;
        // Setting the index and emitting activated together stand for the user's choice.
        form.ComboBox2->setCurrentIndex(lang);
        emit form.ComboBox2->activated(lang);
        QTest::mouseClick(form.ToolButton3, Qt::LeftButton);
        QTest::mouseClick(form.ToolButton4, Qt::LeftButton);
        // The about box and then the options dialog each open once.
        QCOMPARE(m_seam.modalWindows, (std::vector<QString>{QStringLiteral("AboutBox"), QStringLiteral("Form3")}));
        QCOMPARE(form.AboutBox->Label4->text(), QString::fromUtf8(LanguageText(kAboutLabel4Caption, lang)));
        QCOMPARE(form.Form3->windowTitle(), QString::fromUtf8(LanguageText(kForm3Caption, lang)));
    }

    // Each window opens where it was placed: the position is the top-left of its frame, as the
    // main window's 195, 115 is, so each has its client area inside its frame from there.
    void windowsOpenAtTheirPlaces_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QPoint>("place");
        // There is one row per entry of kPlacedWindows, giving the window's object name and its
        // expected frame position.
        for (const PlacedWindow& w : kPlacedWindows)
            QTest::newRow(w.row) << QString::fromLatin1(w.objectName) << w.place;
    }

    void windowsOpenAtTheirPlaces()
    {
        QFETCH(QString, window);
        QFETCH(QPoint, place);
        auto w = Start();
        TForm1& form = *w->form1;
        // Opened twice: the second showing must not drift either.
        for (int showing = 0; showing < 2; ++showing) {
            QWidget* shown = nullptr;
            // OpenWindow opens the named window through the form and the seam, then calls back
            // while the window is shown.
            OpenWindow(form, m_seam, window, [&](QWidget& opened) {
                shown = &opened;
                WindowPlace(opened, place);
            });
            QVERIFY(shown);
            QCOMPARE(shown->objectName(), window);
            // A failed check inside WindowPlace only returns from that helper, so the failure is
            // tested here to skip the second showing.
            if (QTest::currentTestFailed())
                return;
        }
    }

    // Windows made without a store of their own keep the player's settings, in XDG_CONFIG_HOME
    // (the test's temporary folder) as the program's do.
    void withoutAStoreThePlayersSettingsAreRead()
    {
        // The player's settings file sits under XDG_CONFIG_HOME; its folder may not exist yet.
        const QString playerFile = SettingsFileIn(qEnvironmentVariable("XDG_CONFIG_HOME"));
        QVERIFY(QDir().mkpath(QFileInfo(playerFile).path()));
        {
            QFile file(playerFile);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[General]\nLang=1\n");
        }
        ScriptedSeam seam;
        // No store is passed here, so the Lang=1 written above is read from the player's file.
        const std::unique_ptr<Windows> windows = CreateWindows(seam);
        QCOMPARE(windows->form1->Settings.Lang, 1);
        QVERIFY(seam.boxes.empty());
        // The file must be removed successfully, which both proves the path and keeps it out of
        // later tests.
        QVERIFY(QFile::remove(playerFile));
    }

    // The program's body ends with its own code; an exception that escapes it shows the stop box
    // with the game's title and ends with code 1, not 0.
    void fatalErrorEndsWithNonZeroCode_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("box");
        // A normal quit returns 0 and shows no box.
        QTest::newRow("quit") << "quit" << 0 << QString();
        QTest::newRow("quit with a code") << "code 3" << 3 << QString();
        QTest::newRow("exception") << "throw" << 1 << QStringLiteral("the disk is on fire");
        // The box text is the exception's message, as this row and the one above show.
        QTest::newRow("no memory") << "bad_alloc" << 1 << QStringLiteral("std::bad_alloc");
    }

    void fatalErrorEndsWithNonZeroCode()
    {
        QFETCH(QString, ending);
        QFETCH(int, code);
        QFETCH(QString, box);
        ScriptedSeam seam;
        // RunReportingFatalError returns the body's code. An exception escaping the body gives 1
        // and a stop box.
        const int result = RunReportingFatalError(seam, [&] {
            // The windows are built on a Registry at m_configFile before the body ends or throws.
            const std::unique_ptr<Windows> windows = CreateWindows(seam, std::make_unique<Registry>(m_configFile));
            if (ending == QLatin1String("throw"))
                throw std::runtime_error("the disk is on fire");
            if (ending == QLatin1String("bad_alloc"))
                throw std::bad_alloc();
            return ending == QLatin1String("code 3") ? 3 : 0;
        });
        QCOMPARE(result, code);
        std::vector<ScriptedSeam::Box> expected;
        // An empty box column means no box is expected.
        if (!box.isEmpty())
            expected.push_back({box.toStdString(), "Kestrune for Windows", kMbError});
        QCOMPARE(seam.boxes, expected);
    }

    void closingDuringAGameEndsQuietly()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        // Neither dialog is built before it first opens; once opened, each goes with the window.
        QVERIFY(!form.AboutBox);
        QVERIFY(!form.Form3);
        QTest::mouseClick(form.ToolButton3, Qt::LeftButton);
        QTest::mouseClick(form.ToolButton4, Qt::LeftButton);
        QVERIFY(form.AboutBox);
        QVERIFY(form.Form3);
        // The record of the two dialogs is cleared, so the checks after closing see only what
        // closing itself opens.
        m_seam.modalWindows.clear();
        StartGame(form, 3);
        // Closing during a game frees the board without a box or a modal window.
        form.close();
        QVERIFY(!form.game().board());
        QVERIFY(m_seam.modalWindows.empty());
        QVERIFY(m_seam.boxes.empty());
        // Closing the window also destroyed both dialogs.
        QVERIFY(!form.AboutBox);
        QVERIFY(!form.Form3);
        // Calling the handlers directly after closing neither builds nor opens the dialogs again.
        form.ToolButton3Click();
        form.ToolButton4Click();
        QVERIFY(m_seam.modalWindows.empty());
        QVERIFY(!form.AboutBox);
        QVERIFY(!form.Form3);
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    // RunWindowTest runs the TestMainWindow cases with the command-line arguments and returns
    // their result.
    return RunWindowTest<TestMainWindow>(argc, argv);
}

#include "tst_mainwindow.moc"
