// The board as a screen reader reads it, through Qt's accessibility interfaces alone: the table and
// its cells, where each lies and what it shows, the two moves as actions, and what is announced.
#include "Board.h"
#include "BoardFocus.h"
#include "Colors.h"
#include "Files.h"
#include "PlatformAccessibility.h"
#include "SavedGame.h"
#include "ScriptedSeam.h"
#include "Unit1.h"
#include "Unit5.h"
#include "WindowTest.h"
#include "WindowTestMain.h"
#include "Windows.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMetaEnum>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <array>
#include <functional>
#include <optional>
#include <vector>

using namespace kestrune;

Q_DECLARE_METATYPE(kestrune::Cell)

namespace {

const SettingsRecord kColours;

// The settings file of a player who plays without mines, in a language, at a cell size.
QByteArray Config(int lang = 0, int cellSize = 16)
{
    return QStringLiteral("[General]\nLang=%1\nwh=%2\nMinesPercent=0\n").arg(lang).arg(cellSize).toUtf8();
}

// The board's table among the main window's accessible children, or null while it has none.
QAccessibleInterface* BoardTable(TForm1& form)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    if (!window)
        return nullptr;
    for (int index = 0; index < window->childCount(); ++index)
        if (QAccessibleInterface* child = window->child(index); child && child->role() == QAccessible::Table)
            return child;
    return nullptr;
}

// A cell as a screen reader reaches it: row l * n + j, column k * n + i of the board's table.
QAccessibleInterface* CellOf(TForm1& form, const Cell& c)
{
    QAccessibleInterface* table = BoardTable(form);
    if (!table || !table->tableInterface())
        return nullptr;
    const int side = table->tableInterface()->rowCount();
    int n = 1;
    while (n * n < side)
        ++n;
    return table->tableInterface()->cellAt(c.l * n + c.j, c.k * n + c.i);
}

QString NameOf(TForm1& form, const Cell& c)
{
    QAccessibleInterface* cell = CellOf(form, c);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
}

// Where a cell lies, as it reads in English: its column and row in its block, then the block's.
QString Describe(const Cell& c)
{
    return QStringLiteral("%1 %2, block %3 %4").arg(c.i + 1).arg(c.j + 1).arg(c.k + 1).arg(c.l + 1);
}

// The painted square of a cell in the client area, in logical pixels.
QRect PaintedSquare(const TForm1& form, const Cell& c)
{
    const PixelPoint o = form.boardGeometry().CellOrigin(c);
    return {int(o.x), int(o.y), form.boardGeometry().CellSize(), form.boardGeometry().CellSize()};
}

// Empty when the client-area square is a closed cell as painted: its top-left and bottom-left
// pixels light, its top-right and bottom-right dark (the raised bevel), every device pixel of each
// at the canvas's density. A square one pixel off, or one pixel too large, finds a gap, a
// neighbour's light edge or a light corner instead; the text says which corner did.
QString ClosedSquareMismatch(const TForm1& form, const QRect& square)
{
    const QImage& canvas = form.image();
    const int s = int(canvas.devicePixelRatio());
    const struct {
        const char* corner;
        QPoint at;
        QRgb colour;
    } corners[] = {
        {"top-left", square.topLeft(), ToRgb(kColours.LightColor)},
        {"top-right", square.topRight(), ToRgb(kColours.DarkColor)},
        {"bottom-left", square.bottomLeft(), ToRgb(kColours.LightColor)},
        {"bottom-right", square.bottomRight(), ToRgb(kColours.DarkColor)},
    };
    for (const auto& c : corners)
        for (int dy = 0; dy < s; ++dy)
            for (int dx = 0; dx < s; ++dx) {
                const QPoint device(c.at.x() * s + dx, c.at.y() * s + dy);
                if (!canvas.valid(device) || canvas.pixel(device) != c.colour)
                    return QStringLiteral("%1 pixel of the square at (%2, %3)")
                        .arg(QLatin1String(c.corner))
                        .arg(square.x())
                        .arg(square.y());
            }
    return {};
}

// What a screen reader hears while it listens: the platform's accessibility is on and every event
// about the board (its table and cells, which have no QObject) is kept as one line. With active
// false, it hears what reaches an update handler while none listens. Qt's handler and the former
// state come back when it goes.
class Listener {
public:
    explicit Listener(bool active = true)
        : m_wasActive(QAccessible::isActive())
    {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&Listener::Hear);
        switched = SetPlatformAccessibilityActive(active);
    }
    ~Listener()
    {
        SetPlatformAccessibilityActive(m_wasActive);
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    // "Event Role 'name' description", in the order heard.
    QStringList heard;
    bool switched = false;

private:
    static void Hear(QAccessibleEvent* event)
    {
        if (!s_current)
            return;
        // A text said once is an announcement where Qt has them, else a notification that shows.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement) {
            s_current->heard << Announced(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
            return;
        }
#endif
        // The windows' own widgets announce themselves too, some while being built, and (from Qt
        // 6.11 on) through their interface alone while being destroyed, when asking them anything
        // would read a widget half gone; the board's parts are the ones without an object.
        if (event->object())
            return;
        QAccessibleInterface* iface = event->accessibleInterface();
        if (iface && iface->object())
            return;
        if (iface && iface->role() == QAccessible::Notification && event->type() == QAccessible::ObjectShow) {
            s_current->heard << Announced(iface->text(QAccessible::Name));
            return;
        }
        // The object told as the focus must say it is focused, or a screen reader passes it over.
        const bool unfocused = event->type() == QAccessible::Focus && iface
                               && !(iface->state().focused && iface->state().focusable);
        const QMetaEnum events = QMetaEnum::fromType<QAccessible::Event>();
        const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
        s_current->heard << QStringLiteral("%1 %2 '%3' %4")
                                .arg(QLatin1String(events.valueToKey(event->type())),
                                     iface ? QLatin1String(roles.valueToKey(iface->role())) : QLatin1String("none"),
                                     iface ? iface->text(QAccessible::Name) : QString(),
                                     iface ? iface->text(QAccessible::Description) : QString())
                                .trimmed()
                            + (unfocused ? QStringLiteral(" (not focused)") : QString());
    }

    static QString Announced(const QString& text) { return QStringLiteral("Announced '%1'").arg(text); }

    static inline Listener* s_current = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
    const bool m_wasActive;
};

QString Heard(const char* event, const char* role, const QString& name, const QString& description = {})
{
    return QStringLiteral("%1 %2 '%3' %4").arg(QLatin1String(event), QLatin1String(role), name, description).trimmed();
}

QString HeardCell(const char* event, const QString& name, const Cell& c)
{
    return Heard(event, "ListItem", name, Describe(c));
}

// One cell's layers, for a board written to a saved game.
struct Layers {
    Cell cell;
    bool mine = false;
    bool opened = false;
    bool marked = false;
};

// Something a player does to the main window.
using PlayerAction = std::function<void(TForm1&)>;

}  // namespace

Q_DECLARE_METATYPE(std::vector<Layers>)
Q_DECLARE_METATYPE(PlayerAction)

namespace {

// A middle cell of a 7x7x7x7 board that lies in the window as it opens.
constexpr Cell kInView{3, 3, 1, 1};

// The cell the refused actions aim at on a 3x3x3x3 board.
constexpr Cell kActionTarget{2, 0, 1, 2};

// The middle cell of a 3x3x3x3 board and three of its neighbours.
constexpr Cell kMiddle{1, 1, 1, 1};
constexpr Cell kAround[] = {{0, 1, 1, 1}, {2, 1, 1, 1}, {1, 1, 1, 0}};

// What a cell reads as for each look, set up by a saved game of size 3, and the release (if any)
// on the middle cell that gives the look.
struct LookCase {
    const char* row;
    int lang;
    std::vector<Layers> layers;
    std::optional<Qt::MouseButton> release;
    QString name;
};

const std::array<LookCase, 14> kLooks{{
    {"closed", 0, {}, {}, QStringLiteral("closed")},
    {"marked mine", 0, {{kMiddle, true, false, true}}, {}, QStringLiteral("marked")},
    {"marked by a right release", 0, {{kMiddle, true}}, Qt::RightButton, QStringLiteral("marked")},
    // The painting shows such a mark closed, and so does the name.
    {"marked without a mine", 0, {{kMiddle, false, false, true}}, {}, QStringLiteral("closed")},
    {"opened, none around", 0, {{kMiddle, false, true}}, {}, QStringLiteral("0")},
    {"opened by a left release", 0, {}, Qt::LeftButton, QStringLiteral("0")},
    {"opened, three around",
     0,
     {{kMiddle, false, true}, {kAround[0], true}, {kAround[1], true}, {kAround[2], true}},
     {},
     QStringLiteral("3")},
    {"opened marked mine, itself and two around",
     0,
     {{kMiddle, true, true, true}, {kAround[0], true}, {kAround[2], true}},
     {},
     QStringLiteral("3, marked")},
    {"open mine", 0, {{kMiddle, true, true}}, {}, QStringLiteral("open mine")},
    {"exploded mine", 0, {{kMiddle, true}}, Qt::LeftButton, QStringLiteral("exploded mine")},
    {"closed, Russian", 1, {}, {}, QStringLiteral("закрыта")},
    {"opened marked mine, Belarusian",
     2,
     {{kMiddle, true, true, true}, {kAround[1], true}, {kAround[2], true}},
     {},
     QStringLiteral("3, пазначана")},
    {"open mine, Ukrainian", 3, {{kMiddle, true, true}}, {}, QStringLiteral("відкрита міна")},
    {"exploded mine, Bulgarian", 5, {{kMiddle, true}}, Qt::LeftButton, QStringLiteral("взривена мина")},
}};

class TestAccessibleBoard : public WindowTest {
    Q_OBJECT

    QTemporaryDir m_files;
    int m_saved = 0;

    // Writes a board of size n with the layers as a saved game, and opens it with the open button,
    // the scripted seam choosing the file.
    void OpenGame(TForm1& form, int n, const std::vector<Layers>& layers)
    {
        Board board(n);
        for (const Layers& l : layers) {
            board.Mines(l.cell) = l.mine;
            board.Opened(l.cell) = l.opened;
            board.Marked(l.cell) = l.marked;
        }
        const QString name = m_files.filePath(QStringLiteral("game%1.sav").arg(m_saved++));
        QVERIFY(WriteWholeFile(name, QByteArray::fromStdString(EncodeGame(board))));
        m_seam.openNames.push_back(name);
        QTest::mouseClick(form.ToolButton6, Qt::LeftButton);
        QVERIFY(form.game().InGame);
    }

    static void Activate(TForm1& form)
    {
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    static std::optional<Cell> FocusedCellOf(TForm1& form)
    {
        const auto* focus = dynamic_cast<BoardFocus*>(form.findChild<QWidget*>(QStringLiteral("BoardFocus")));
        return focus ? focus->FocusedCell() : std::nullopt;
    }

    static QString FocusName()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
    }

    // Tabs from the language box to the board, as a player does, and lets the board tell its cell.
    static void FocusBoard(TForm1& form)
    {
        form.ComboBox2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.ComboBox2, Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("BoardFocus"));
        QCoreApplication::processEvents();
    }

    // The smallest rectangle of client pixels within the area holding every device pixel that
    // differs between two grabs of the window.
    static QRect ChangedArea(const QImage& a, const QImage& b, const QRect& area)
    {
        const int s = int(a.devicePixelRatio());
        QRect changed;
        const QRect within = QRect(area.topLeft() * s, area.size() * s) & a.rect();
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    changed |= QRect(x / s, y / s, 1, 1);
        return changed;
    }

    // Once the event loop has run, no box was shown and every cell of the size-3 board is closed;
    // then, with nothing in the way, the open action on the target goes through.
    void NothingMovedThenTheActionGoesThrough(TForm1& form)
    {
        QCoreApplication::processEvents();
        QVERIFY(m_seam.boxes.empty());
        for (int l = 0; l < 3; ++l)
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i)
                        QCOMPARE(NameOf(form, {i, j, k, l}), QStringLiteral("closed"));
        CellOf(form, kActionTarget)->actionInterface()->doAction(QStringLiteral("open"));
        QCoreApplication::processEvents();
        QCOMPARE(NameOf(form, kActionTarget), QStringLiteral("0"));
    }

private slots:
    void init() { RemoveConfig(); }

    // The second run of this program is at a scale of 2; a scale that did not take would make it
    // repeat the first.
    void runsAtTheProcessScale()
    {
        auto w = Start();
        QCOMPARE(w->form1->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    }

    // The table follows the window's controls while a board is shown, the outcome's announcement
    // included, and is gone before and after.
    void tableOnlyWhileABoardIsShown_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("name");
        QTest::newRow("3, English") << 3 << 0 << QStringLiteral("Board 3x3x3x3");
        QTest::newRow("7, English") << 7 << 0 << QStringLiteral("Board 7x7x7x7");
        QTest::newRow("7, Serbian") << 7 << 4 << QStringLiteral("Табла 7x7x7x7");
        QTest::newRow("3, Russian") << 3 << 1 << QStringLiteral("Поле 3x3x3x3");
    }

    void tableOnlyWhileABoardIsShown()
    {
        QFETCH(int, n);
        QFETCH(int, lang);
        QFETCH(QString, name);
        WriteConfig(Config(lang));
        auto w = Start();
        TForm1& form = *w->form1;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QVERIFY(window);
        const int controls = window->childCount();
        QVERIFY(!BoardTable(form));

        StartGame(form, n);
        QCOMPARE(window->childCount(), controls + 1);
        // First, so that a screen reader looking for what lies under a click on the board stops
        // at once; the controls follow in their order.
        QAccessibleInterface* table = window->child(0);
        QVERIFY(table);
        QCOMPARE(BoardTable(form), table);
        QCOMPARE(window->indexOfChild(table), 0);
        for (int index = 1; index <= controls; ++index)
            QCOMPARE(window->indexOfChild(window->child(index)), index);
        QCOMPARE(table->parent(), window);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), name);
        QVERIFY(table->tableInterface());
        QCOMPARE(table->tableInterface()->rowCount(), n * n);
        QCOMPARE(table->tableInterface()->columnCount(), n * n);
        QCOMPARE(table->childCount(), n * n * n * n);
        // The table covers the board: from its first cell's square to its last one's.
        const int last = n * n - 1;
        QCOMPARE(table->rect(), table->tableInterface()->cellAt(0, 0)->rect().united(
                                    table->tableInterface()->cellAt(last, last)->rect()));

        QTest::mouseClick(form.ToolButton2, Qt::LeftButton);
        QVERIFY(!BoardTable(form));
        QCOMPARE(window->childCount(), controls);
        QVERIFY(!window->child(controls));
        QVERIFY(window->child(0)->role() != QAccessible::Table);

        // A wrong mark ends the next game: while its outcome is shown, so is the board.
        StartGame(form, n);
        QString nameDuringOutcome;
        m_seam.onModal = [&](QDialog&) {
            if (QAccessibleInterface* shown = BoardTable(form))
                nameDuringOutcome = shown->text(QAccessible::Name);
        };
        Click(form, {0, 0, 0, 0}, Qt::RightButton);
        QCOMPARE(m_seam.modalWindows, std::vector<QString>{QStringLiteral("VictoryForm")});
        QCOMPARE(nameDuringOutcome, name);
        QVERIFY(!BoardTable(form));
        QCOMPARE(window->childCount(), controls);
    }

    // Every cell of the table is the cell its description names, and its rectangle is that
    // cell's painted square on the screen: the geometry's square, and on the canvas a closed
    // cell's bevel exactly at its corners. A point of the square finds the cell, a gap none.
    void layout_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("3") << 3 << QSize(754, 401);
        QTest::newRow("7, the window holding the board") << 7 << QSize(940, 900);
    }

    void layout()
    {
        QFETCH(int, n);
        QFETCH(QSize, windowSize);
        auto w = StartGame(n, Config());
        TForm1& form = *w->form1;
        form.resize(windowSize);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
        QAccessibleInterface* table = BoardTable(form);
        QVERIFY(table);
        QAccessibleTableInterface* grid = table->tableInterface();
        QVERIFY(grid);
        const int side = n * n;
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                const Cell c{column % n, row % n, column / n, row / n};
                const QByteArray where = QStringLiteral("row %1, column %2").arg(row).arg(column).toUtf8();
                QAccessibleInterface* cell = grid->cellAt(row, column);
                QVERIFY2(cell, where);
                QVERIFY2(cell->role() == QAccessible::ListItem && !cell->object(), where);
                QVERIFY2(cell->parent() == table, where);
                QCOMPARE(table->indexOfChild(cell), row * side + column);
                QVERIFY2(table->child(row * side + column) == cell, where);
                QAccessibleTableCellInterface* place = cell->tableCellInterface();
                QVERIFY2(place, where);
                QVERIFY2(place->rowIndex() == row && place->columnIndex() == column, where);
                QVERIFY2(place->rowExtent() == 1 && place->columnExtent() == 1 && place->table() == table, where);
                QCOMPARE(cell->text(QAccessible::Description), Describe(c));

                const QRect square = PaintedSquare(form, c);
                QCOMPARE(cell->rect(), QRect(form.mapToGlobal(square.topLeft()), square.size()));
                const QString mismatch =
                    ClosedSquareMismatch(form, QRect(form.mapFromGlobal(cell->rect().topLeft()), cell->rect().size()));
                QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch + QStringLiteral(" at ") + where));
                QVERIFY2(!cell->state().offscreen && !cell->state().invisible, where);

                const QPoint inside = cell->rect().center();
                QVERIFY2(table->childAt(inside.x(), inside.y()) == cell, where);
                QVERIFY2(window->childAt(inside.x(), inside.y()) == table, where);
            }
        // The first pixel of the gap after the first block, and of the one below it.
        const QRect first = grid->cellAt(0, 0)->rect();
        const int block = n * form.boardGeometry().CellSize();
        QVERIFY(!table->childAt(first.x() + block, first.y()));
        QVERIFY(!table->childAt(first.x(), first.y() + block));
        QVERIFY(!grid->cellAt(-1, 0));
        QVERIFY(!grid->cellAt(0, side));
        QVERIFY(!grid->cellAt(side, 0));
        QVERIFY(!table->child(side * side));
    }

    // A cell beyond the client area is offscreen and invisible, wherever it lies; one the edge
    // cuts is still seen. Size 7 in the window as it opens (754 x 401); a cell of 40 at
    // x = 100 + 285 k + 40 i, y = 55 + 285 l + 40 j; a cell of 499 at 100 + 3498 k + 499 i.
    void offscreenCells_data()
    {
        QTest::addColumn<int>("cellSize");
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<bool>("offscreen");
        QTest::newRow("40, first cell") << 40 << Cell{0, 0, 0, 0} << false;
        QTest::newRow("40, cut by the right edge") << 40 << Cell{2, 0, 2, 0} << false;
        QTest::newRow("40, past the right edge") << 40 << Cell{3, 0, 2, 0} << true;
        QTest::newRow("40, cut by the bottom edge") << 40 << Cell{0, 1, 0, 1} << false;
        QTest::newRow("40, below the bottom edge") << 40 << Cell{0, 2, 0, 1} << true;
        QTest::newRow("40, last cell") << 40 << Cell{6, 6, 6, 6} << true;
        QTest::newRow("499, first cell, cut by the bottom") << 499 << Cell{0, 0, 0, 0} << false;
        QTest::newRow("499, second cell") << 499 << Cell{1, 0, 0, 0} << false;
        QTest::newRow("499, third cell") << 499 << Cell{2, 0, 0, 0} << true;
        QTest::newRow("499, last cell, 24 thousand pixels away") << 499 << Cell{6, 6, 6, 6} << true;
    }

    void offscreenCells()
    {
        QFETCH(int, cellSize);
        QFETCH(Cell, cell);
        QFETCH(bool, offscreen);
        auto w = StartGame(7, Config(0, cellSize));
        TForm1& form = *w->form1;
        QCOMPARE(form.size(), QSize(754, 401));
        QAccessibleInterface* iface = CellOf(form, cell);
        QVERIFY(iface);
        const QRect square = PaintedSquare(form, cell);
        QCOMPARE(square.width(), cellSize);
        QCOMPARE(iface->rect(), QRect(form.mapToGlobal(square.topLeft()), square.size()));
        QCOMPARE(bool(iface->state().offscreen), offscreen);
        QCOMPARE(bool(iface->state().invisible), offscreen);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("closed"));
    }

    // What each look reads as, in the interface's language; a look that only a defeat gives is
    // read while the outcome is shown, when the board still is.
    void namesOfEachLook_data()
    {
        QTest::addColumn<int>("look");
        for (std::size_t index = 0; index < kLooks.size(); ++index)
            QTest::newRow(kLooks[index].row) << int(index);
    }

    void namesOfEachLook()
    {
        QFETCH(int, look);
        const LookCase& c = kLooks[std::size_t(look)];
        WriteConfig(Config(c.lang));
        auto w = Start();
        TForm1& form = *w->form1;
        OpenGame(form, 3, c.layers);
        QString name = NameOf(form, kMiddle);
        if (c.release) {
            QVERIFY(name != c.name);
            m_seam.onModal = [&](QDialog&) { name = NameOf(form, kMiddle); };
            Click(form, kMiddle, *c.release);
            if (m_seam.modalWindows.empty())
                name = NameOf(form, kMiddle);
        }
        QCOMPARE(name, c.name);
    }

    // Each action does what the release of its button does on the same board, once the event loop
    // runs: not while the screen reader waits on the call.
    void actionsMoveAsTheMouseDoes_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<int>("lang");
        QTest::addColumn<QString>("openName");
        QTest::addColumn<QString>("markName");
        QTest::addColumn<QString>("after");  // the cell's name after the move, or during its outcome
        QTest::addColumn<bool>("defeat");
        const QString open = QStringLiteral("open");
        const QString mark = QStringLiteral("mark");
        QTest::newRow("open, no mine") << open << int(Qt::LeftButton) << false << 0 << open << mark
                                       << QStringLiteral("0") << false;
        QTest::newRow("open a mine") << open << int(Qt::LeftButton) << true << 0 << open << mark
                                     << QStringLiteral("exploded mine") << true;
        QTest::newRow("mark a mine") << mark << int(Qt::RightButton) << true << 0 << open << mark
                                     << QStringLiteral("marked") << false;
        QTest::newRow("mark no mine") << mark << int(Qt::RightButton) << false << 0 << open << mark
                                      << QStringLiteral("closed") << true;
        QTest::newRow("mark a mine, Russian") << mark << int(Qt::RightButton) << true << 1
                                              << QStringLiteral("открыть") << QStringLiteral("пометить")
                                              << QStringLiteral("помечена") << false;
    }

    void actionsMoveAsTheMouseDoes()
    {
        QFETCH(QString, action);
        QFETCH(int, button);
        QFETCH(bool, mine);
        QFETCH(int, lang);
        QFETCH(QString, openName);
        QFETCH(QString, markName);
        QFETCH(QString, after);
        QFETCH(bool, defeat);
        WriteConfig(Config(lang));
        auto w = Start();
        TForm1& form = *w->form1;
        const std::vector<Layers> layers{{kMiddle, mine}};
        struct Result {
            QString name;  // read while the outcome is shown, if the move ended the game
            std::vector<QString> modalWindows;
            bool victory = false;
            QImage canvas;
        };
        const auto moved = [&] {
            return Result{BoardTable(form) ? NameOf(form, kMiddle) : QString(), m_seam.modalWindows,
                          w->victoryForm->Victory, form.image().copy()};
        };
        QString nameDuringOutcome;
        m_seam.onModal = [&](QDialog&) { nameDuringOutcome = NameOf(form, kMiddle); };

        OpenGame(form, 3, layers);
        m_seam.modalWindows.clear();
        QAccessibleInterface* cell = CellOf(form, kMiddle);
        QVERIFY(cell);
        QAccessibleActionInterface* actions = cell->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), (QStringList{QStringLiteral("open"), QStringLiteral("mark")}));
        QCOMPARE(actions->localizedActionName(QStringLiteral("open")), openName);
        QCOMPARE(actions->localizedActionName(QStringLiteral("mark")), markName);
        const QImage before = form.image().copy();
        const QString closed = cell->text(QAccessible::Name);
        actions->doAction(action);
        QCOMPARE(cell->text(QAccessible::Name), closed);
        QVERIFY(m_seam.modalWindows.empty());
        QVERIFY(form.image() == before);
        QCoreApplication::processEvents();
        Result byAction = moved();
        if (byAction.name.isEmpty())
            byAction.name = nameDuringOutcome;

        OpenGame(form, 3, layers);
        m_seam.modalWindows.clear();
        nameDuringOutcome.clear();
        Click(form, kMiddle, Qt::MouseButton(button));
        Result byRelease = moved();
        if (byRelease.name.isEmpty())
            byRelease.name = nameDuringOutcome;

        QCOMPARE(byAction.name, after);
        QCOMPARE(byAction.modalWindows.empty(), !defeat);
        QCOMPARE(byAction.name, byRelease.name);
        QCOMPARE(byAction.modalWindows, byRelease.modalWindows);
        QCOMPARE(byAction.victory, byRelease.victory);
        QVERIFY(byAction.canvas == byRelease.canvas);
    }

    // An action is refused while a modal window is up, also when one comes up before the queued
    // move runs; refused, it is not kept for later.
    void actionRefusedUnderAModalWindow_data()
    {
        QTest::addColumn<bool>("upBeforeTheAction");
        QTest::newRow("a modal window is up") << true;
        QTest::newRow("a modal window comes up before the move runs") << false;
    }

    void actionRefusedUnderAModalWindow()
    {
        QFETCH(bool, upBeforeTheAction);
        auto w = StartGame(3, Config());
        TForm1& form = *w->form1;
        QDialog dialog(&form);
        QAccessibleInterface* cell = CellOf(form, kActionTarget);
        QVERIFY(cell && cell->actionInterface());
        if (upBeforeTheAction)
            dialog.open();
        QVERIFY(upBeforeTheAction ? QApplication::activeModalWidget() == &dialog : !QApplication::activeModalWidget());
        cell->actionInterface()->doAction(QStringLiteral("open"));
        if (!upBeforeTheAction)
            dialog.open();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        QCoreApplication::processEvents();
        QCOMPARE(NameOf(form, kActionTarget), QStringLiteral("closed"));
        dialog.close();
        NothingMovedThenTheActionGoesThrough(form);
    }

    // While no game runs, the outcome of the last one shown, both actions are refused and not kept
    // for the game started next.
    void actionRefusedWhileNoGameRuns()
    {
        auto w = StartGame(3, Config());
        TForm1& form = *w->form1;
        m_seam.onModal = [&](QDialog&) {
            QAccessibleInterface* cell = CellOf(form, kActionTarget);
            QVERIFY(cell && cell->actionInterface());
            cell->actionInterface()->doAction(QStringLiteral("open"));
            cell->actionInterface()->doAction(QStringLiteral("mark"));
        };
        Click(form, {0, 0, 0, 0}, Qt::RightButton);  // a wrong mark: defeat
        QCOMPARE(m_seam.modalWindows.size(), std::size_t(1));
        // A new game before the event loop runs: neither move may land on it.
        form.ToolButton1->click();
        QVERIFY(form.game().InGame);
        NothingMovedThenTheActionGoesThrough(form);
    }

    // A move queued for one board never lands on the next.
    void actionForOneBoardNotPlayedOnTheNext()
    {
        auto w = StartGame(3, Config());
        TForm1& form = *w->form1;
        CellOf(form, kActionTarget)->actionInterface()->doAction(QStringLiteral("open"));
        form.ToolButton2->click();
        form.ToolButton1->click();
        NothingMovedThenTheActionGoesThrough(form);
    }

    // A move is heard as one change of the cell it changed and nothing else; a move that changes
    // nothing is not heard. The cells' interfaces are made only when asked for or announced.
    void eventsOfAMove_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QStringList>("expected");
        const Cell c{2, 1, 0, 2};
        QTest::newRow("open") << int(Qt::LeftButton) << false << false
                              << QStringList{HeardCell("NameChanged", QStringLiteral("0"), c)};
        QTest::newRow("mark a mine") << int(Qt::RightButton) << true << false
                                     << QStringList{HeardCell("NameChanged", QStringLiteral("marked"), c)};
        QTest::newRow("middle button") << int(Qt::MiddleButton) << false << false << QStringList{};
        QTest::newRow("open an opened cell") << int(Qt::LeftButton) << false << true << QStringList{};
    }

    void eventsOfAMove()
    {
        QFETCH(int, button);
        QFETCH(bool, mine);
        QFETCH(bool, opened);
        QFETCH(QStringList, expected);
        const Cell c{2, 1, 0, 2};
        Listener listener;
        QVERIFY(listener.switched);
        auto w = Start();
        TForm1& form = *w->form1;
        OpenGame(form, 3, {{c, mine, opened}});
        // Some cells asked for, as a screen reader reading the first row would.
        for (int column = 0; column < 9; ++column)
            QVERIFY(BoardTable(form)->tableInterface()->cellAt(0, column));
        listener.heard.clear();
        Click(form, c, Qt::MouseButton(button));
        QCOMPARE(listener.heard, expected);
    }

    // A painting that changes up to four cells is heard cell by cell; more, as one change of the
    // whole board, as an opened saved game is.
    void paintingsOfManyCells_data()
    {
        QTest::addColumn<int>("changed");
        QTest::newRow("1") << 1;
        QTest::newRow("4") << 4;
        QTest::newRow("5") << 5;
        QTest::newRow("all") << 81;
    }

    void paintingsOfManyCells()
    {
        QFETCH(int, changed);
        Listener listener;
        auto w = StartGame(3, Config());
        TForm1& form = *w->form1;
        QCOMPARE(listener.heard, (QStringList{Heard("ObjectCreated", "Table", QStringLiteral("Board 3x3x3x3")),
                                              QStringLiteral("Announced 'Board 3x3x3x3'")}));
        listener.heard.clear();
        QStringList expected;
        // Cells in the table's order, which is how the changes are told.
        for (int index = 0; index < changed; ++index) {
            const int row = index / 9;
            const int column = index % 9;
            const Cell c{column % 3, row % 3, column / 3, row / 3};
            form.game().board()->Opened(c) = 1;
            expected << HeardCell("NameChanged", QStringLiteral("0"), c);
        }
        if (changed > 4)
            expected = QStringList{Heard("ObjectReorder", "Table", QStringLiteral("Board 3x3x3x3"))};
        form.PaintBoard();
        QCOMPARE(listener.heard, expected);
    }

    void openedSavedGameIsOneChangeOfTheBoard()
    {
        Listener listener;
        auto w = StartGame(3, Config());
        TForm1& form = *w->form1;
        listener.heard.clear();
        std::vector<Layers> layers;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                layers.push_back({{i, j, 0, 0}, false, true});
        OpenGame(form, 4, layers);
        const QString board = QStringLiteral("Board 4x4x4x4");
        // The running game stops, a game of the file's size starts, then it takes the file's cells.
        QCOMPARE(listener.heard, (QStringList{Heard("ObjectDestroyed", "Table", QStringLiteral("Board 3x3x3x3")),
                                              Heard("ObjectCreated", "Table", board),
                                              QStringLiteral("Announced 'Board 4x4x4x4'"),
                                              Heard("ObjectReorder", "Table", board)}));
        QCOMPARE(NameOf(form, {2, 2, 0, 0}), QStringLiteral("0"));
    }

    // However a game ends, the board's end is one event of the table, after what the last painting
    // changed; every cell of the 2,401 asked for beforehand, as a screen reader might.
    void endOfAGame_data()
    {
        QTest::addColumn<std::vector<Layers>>("layers");
        QTest::addColumn<PlayerAction>("ending");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("windowStays");  // so that a next board is made in it
        const QString destroyed = Heard("ObjectDestroyed", "Table", QStringLiteral("Board 7x7x7x7"));
        const Cell c = kInView;
        const std::vector<Layers> noMine{{c, false}};
        // Every cell but c opened, one of them a marked mine beside it.
        std::vector<Layers> allButOne;
        for (int i = 0; i < 7; ++i)
            for (int j = 0; j < 7; ++j)
                for (int k = 0; k < 7; ++k)
                    for (int l = 0; l < 7; ++l)
                        if (Cell{i, j, k, l} != c)
                            allButOne.push_back({{i, j, k, l}, false, true});
        allButOne.push_back({{3, 3, 1, 2}, true, true, true});

        const PlayerAction stop = [](TForm1& form) { QTest::mouseClick(form.ToolButton2, Qt::LeftButton); };
        const PlayerAction open = [c](TForm1& form) { Click(form, c); };
        const PlayerAction mark = [c](TForm1& form) { Click(form, c, Qt::RightButton); };
        const PlayerAction close = [](TForm1& form) { form.close(); };

        QTest::newRow("stop button") << noMine << stop << QStringList{destroyed} << true;
        QTest::newRow("a mine opened")
            << std::vector<Layers>{{c, true}} << open
            << QStringList{HeardCell("NameChanged", QStringLiteral("exploded mine"), c), destroyed} << true;
        QTest::newRow("a wrong mark") << noMine << mark << QStringList{destroyed} << true;
        QTest::newRow("victory") << allButOne << open
                                 << QStringList{HeardCell("NameChanged", QStringLiteral("1"), c), destroyed} << true;
        QTest::newRow("window closed") << noMine << close << QStringList{destroyed} << false;
    }

    void endOfAGame()
    {
        QFETCH(std::vector<Layers>, layers);
        QFETCH(PlayerAction, ending);
        QFETCH(QStringList, expected);
        QFETCH(bool, windowStays);
        Listener listener;
        auto w = Start();
        TForm1& form = *w->form1;
        OpenGame(form, 7, layers);
        QAccessibleInterface* table = BoardTable(form);
        for (int index = 0; index < table->childCount(); ++index)
            QVERIFY(table->child(index));
        listener.heard.clear();
        ending(form);
        QCOMPARE(listener.heard, expected);
        QVERIFY(!BoardTable(form));
        if (!windowStays)
            return;
        // The next board is made and read afresh.
        StartGame(form, 7);
        QCOMPARE(NameOf(form, kInView), QStringLiteral("closed"));
    }

    // A language picked is announced by its name. The board's name follows it, heard as one change
    // of the table; the cells read in the new language when next asked.
    void languageChangeRenamesTheBoard()
    {
        Listener listener;
        auto w = Start();
        TForm1& form = *w->form1;
        Activate(form);
        listener.heard.clear();
        form.ComboBox2->setCurrentIndex(3);
        emit form.ComboBox2->activated(3);
        QCOMPARE(listener.heard, QStringList{QStringLiteral("Announced 'Українська'")});

        StartGame(form, 3);
        QCOMPARE(NameOf(form, {0, 0, 0, 0}), QStringLiteral("закрита"));
        listener.heard.clear();
        form.ComboBox2->setCurrentIndex(1);
        emit form.ComboBox2->activated(1);
        QCOMPARE(listener.heard, (QStringList{Heard("NameChanged", "Table", QStringLiteral("Поле 3x3x3x3")),
                                              QStringLiteral("Announced 'Русский'")}));
        QCOMPARE(NameOf(form, {0, 0, 0, 0}), QStringLiteral("закрыта"));
        QCOMPARE(CellOf(form, {0, 0, 0, 0})->actionInterface()->localizedActionName(QStringLiteral("open")),
                 QStringLiteral("открыть"));
    }

    // While no assistive technology listens, moves make no interface of the board and nothing of
    // it reaches an update handler, nor does the end of the game. A listener that comes during a
    // game hears its next move as the change of that cell alone.
    void silentWhileNoOneListens()
    {
        QVERIFY(!QAccessible::isActive());
        WriteConfig(Config());
        auto w = Start();
        TForm1& form = *w->form1;
        const Cell mine{0, 0, 0, 0};
        OpenGame(form, 3, {{mine, true}});
        std::optional<Listener> deaf;
        deaf.emplace(false);
        QVERIFY(deaf->switched);
        Click(form, {1, 2, 0, 1});
        Click(form, mine, Qt::RightButton);
        Click(form, {2, 2, 0, 1});
        QVERIFY(form.game().board()->Opened({1, 2, 0, 1}) && form.game().board()->Marked(mine));
        QCOMPARE(form.accessibleBoard().InterfaceCount(), 0);
        QCOMPARE(deaf->heard, QStringList());
        QTest::mouseClick(form.ToolButton2, Qt::LeftButton);
        QCOMPARE(form.accessibleBoard().InterfaceCount(), 0);
        QCOMPARE(deaf->heard, QStringList());
        deaf.reset();

        StartGame(form, 3);
        QCOMPARE(NameOf(form, {1, 2, 0, 1}), QStringLiteral("closed"));
        Click(form, {1, 2, 0, 1});
        Listener coming;
        QVERIFY(coming.switched);
        QCOMPARE(NameOf(form, {1, 2, 0, 1}), QStringLiteral("0"));
        // Asked for, the table and that cell are made.
        QCOMPARE(form.accessibleBoard().InterfaceCount(), 2);
        Click(form, {2, 2, 2, 2});
        QCOMPARE(coming.heard, QStringList{HeardCell("NameChanged", QStringLiteral("0"), {2, 2, 2, 2})});
    }

    // --- The board reached by keyboard -----------------------------------------------------------

    void arrowSteps_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Cell>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("wholeBlock");
        QTest::addColumn<Cell>("to");
        QTest::newRow("right in a block") << 3 << Cell{0, 0, 0, 0} << int(Qt::Key_Right) << false << Cell{1, 0, 0, 0};
        QTest::newRow("right across a gap") << 3 << Cell{2, 1, 0, 2} << int(Qt::Key_Right) << false << Cell{0, 1, 1, 2};
        QTest::newRow("left across a gap") << 4 << Cell{0, 3, 2, 1} << int(Qt::Key_Left) << false << Cell{3, 3, 1, 1};
        QTest::newRow("down across a gap") << 3 << Cell{1, 2, 0, 0} << int(Qt::Key_Down) << false << Cell{1, 0, 0, 1};
        QTest::newRow("up in a block") << 5 << Cell{4, 3, 4, 4} << int(Qt::Key_Up) << false << Cell{4, 2, 4, 4};
        QTest::newRow("left at the edge") << 3 << Cell{0, 1, 0, 1} << int(Qt::Key_Left) << false << Cell{0, 1, 0, 1};
        QTest::newRow("down at the edge") << 7 << Cell{3, 6, 2, 6} << int(Qt::Key_Down) << false << Cell{3, 6, 2, 6};
        QTest::newRow("a block right") << 3 << Cell{1, 2, 0, 1} << int(Qt::Key_Right) << true << Cell{1, 2, 1, 1};
        QTest::newRow("a block up") << 5 << Cell{4, 4, 2, 3} << int(Qt::Key_Up) << true << Cell{4, 4, 2, 2};
        QTest::newRow("no block past the edge") << 3 << Cell{1, 1, 2, 0} << int(Qt::Key_Right) << true << Cell{1, 1, 2, 0};
    }

    void arrowSteps()
    {
        QFETCH(int, n);
        QFETCH(Cell, from);
        QFETCH(int, key);
        QFETCH(bool, wholeBlock);
        QFETCH(Cell, to);
        QCOMPARE(BoardFocus::Step(from, n, key, wholeBlock), std::optional<Cell>(to));
        QCOMPARE(BoardFocus::Step(from, n, Qt::Key_Space, wholeBlock), std::optional<Cell>());
    }

    // While a game runs, the board is one stop after the two boxes; with none it is no stop. A
    // click never gives it the focus.
    void boardInTheTabOrder()
    {
        auto w = Start();
        TForm1& form = *w->form1;
        Activate(form);
        form.ComboBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("ComboBox2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("ComboBox1"));

        StartGame(form, 3);
        // The size box is disabled, and Qt passes its focus on.
        QCOMPARE(FocusName(), QStringLiteral("ComboBox2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("BoardFocus"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(FocusName(), QStringLiteral("ComboBox2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(FocusName(), QStringLiteral("BoardFocus"));

        form.ComboBox2->setFocus(Qt::TabFocusReason);
        Click(form, {1, 1, 1, 1}, Qt::LeftButton);
        QCOMPARE(FocusName(), QStringLiteral("ComboBox2"));
    }

    // The mark is drawn on the focused cell while the board has focus, and only then: without it
    // the window is the same, pixel for pixel, as one whose board never had it.
    void focusMarkOnlyWithFocus()
    {
        auto w = StartGame(3, Config());
        TForm1& form = *w->form1;
        Activate(form);
        form.ComboBox2->setFocus(Qt::TabFocusReason);
        const QImage unfocused = form.grab().toImage();
        // The language box draws its own focus; the board's area is compared.
        const Geometry g = form.boardGeometry();
        const QRect board(g.OriginX(), g.OriginY(), int(g.BoardExtent()), int(g.BoardExtent()));
        FocusBoard(form);
        QCOMPARE(ChangedArea(unfocused, form.grab().toImage(), board), PaintedSquare(form, {0, 0, 0, 0}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(ChangedArea(unfocused, form.grab().toImage(), board), PaintedSquare(form, {1, 0, 0, 0}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(ChangedArea(unfocused, form.grab().toImage(), board), PaintedSquare(form, {1, 0, 0, 1}));
        form.ComboBox2->setFocus(Qt::TabFocusReason);
        QCOMPARE(ChangedArea(unfocused, form.grab().toImage(), board), QRect());
    }

    // The focused cell is the screen reader's focus, told after the board's own focus; each step
    // of the focus is told, and a move on the focused cell is told as its focus with its new name.
    // Moving the focus never changes the game.
    void focusedCellIsTheAccessibleFocus()
    {
        Listener listener;
        auto w = StartGame(3, Config());
        TForm1& form = *w->form1;
        Activate(form);
        listener.heard.clear();
        FocusBoard(form);
        QCOMPARE(listener.heard, QStringList{HeardCell("Focus", QStringLiteral("closed"), {0, 0, 0, 0})});
        // The table's own cells are never the focus object, so that a screen reader never takes
        // one for the focus on its own.
        QVERIFY(CellOf(form, {0, 0, 0, 0})->state().focusable && !CellOf(form, {0, 0, 0, 0})->state().focused);

        const std::string before = EncodeGame(*form.game().board());
        listener.heard.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(listener.heard, (QStringList{HeardCell("Focus", QStringLiteral("closed"), {2, 0, 0, 0}),
                                              HeardCell("Focus", QStringLiteral("closed"), {2, 0, 1, 0})}));
        QCOMPARE(EncodeGame(*form.game().board()), before);

        listener.heard.clear();
        Click(form, {2, 0, 1, 0});
        QCOMPARE(listener.heard, QStringList{HeardCell("Focus", QStringLiteral("0"), {2, 0, 1, 0})});
    }

    // The focus holds across every change of the board, resting on a cell that exists, or leaves
    // the board for the size box when the board is gone.
    void focusAcrossChangesOfTheBoard()
    {
        auto w = StartGame(4, Config());
        TForm1& form = *w->form1;
        Activate(form);
        FocusBoard(form);
        for (int step = 0; step < 3; ++step)
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down})
                for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers()})
                    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QCOMPARE(FocusedCellOf(form), std::optional<Cell>(Cell{3, 3, 3, 3}));

        form.ComboBox2->setCurrentIndex(1);
        emit form.ComboBox2->activated(1);
        QCOMPARE(FocusName(), QStringLiteral("BoardFocus"));
        QCOMPARE(FocusedCellOf(form), std::optional<Cell>(Cell{3, 3, 3, 3}));

        // Stopping takes the board away; the focus goes on to the size box, enabled again.
        QTest::mouseClick(form.ToolButton2, Qt::LeftButton);
        QCOMPARE(FocusName(), QStringLiteral("ComboBox1"));
        // On a smaller board the cell is gone, and the focus comes back to the first cell.
        StartGame(form, 3);
        FocusBoard(form);
        QCOMPARE(FocusedCellOf(form), std::optional<Cell>(Cell{0, 0, 0, 0}));

        // The end of a game: after its outcome window the focus rests on the size box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        Click(form, {1, 0, 0, 0}, Qt::RightButton);
        QCOMPARE(m_seam.modalWindows.size(), std::size_t(1));
        QVERIFY(!form.game().board());
        QCOMPARE(FocusName(), QStringLiteral("ComboBox1"));
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    return RunWindowTest<TestAccessibleBoard>(argc, argv);
}

#include "tst_accessibleboard.moc"
