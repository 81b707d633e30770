// The board's table and cells as assistive technology reads them, and what they announce.
#include "AccessibleBoard.h"

#include "BoardFocus.h"
#include "BoardView.h"
#include "CellLook.h"
#include "ClientRect.h"
#include "Language.h"

#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <utility>

using namespace kestrune;

namespace {

// A cell as a screen reader reads it.
constexpr QAccessible::Role kCellRole = QAccessible::ListItem;

// A move changes the look of one cell; more changes at once come from something else (an opened
// saved game), told as a change of the whole board rather than a flood of events.
constexpr std::size_t kMostCellEvents = 4;

QString Text(const BoardSources& sources, LangKey key)
{
    return QString::fromUtf8(LanguageText(key, sources.settings.Lang));
}

// What a cell shows, as it reads in the interface's language.
QString CellName(const BoardSources& sources, const Board& board, const Cell& cell, bool exploded)
{
    const CellLook look = LookOf(board, cell);
    if (look.openedMine)
        return Text(sources, exploded ? kCellExplodedMine : kCellOpenedMine);
    if (!look.opened)
        return Text(sources, look.mark ? kCellMarked : kCellClosed);
    const QString count = QString::number(look.count);
    return look.mark ? QStringLiteral("%1, %2").arg(count, Text(sources, kCellMarked)) : count;
}

// The screen rectangle of a rectangle of the window's client area, in the coordinates Qt gives its
// own widgets (logical pixels), so that a screen reader can place it inside the window.
QRect OnScreen(const QWidget& window, const QRect& client)
{
    return {window.mapToGlobal(client.topLeft()), client.size()};
}

class BoardCellInterface;

class BoardTableInterface final : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    explicit BoardTableInterface(AccessibleBoard& board) : m_board(board) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_board.sources().window.windowHandle(); }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(&m_board.sources().window);
    }
    QAccessibleInterface* child(int index) const override { return m_board.CellInterface(index); }
    int childCount() const override { return m_board.CellCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        const int n = m_board.sources().game.BoardSize;
        return Text(m_board.sources(), kBoardName).arg(QStringLiteral("%1x%1x%1x%1").arg(n));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const Geometry g = m_board.sources().view.geometry();
        const std::int64_t side = m_board.CellCount() > 0 ? g.BoardExtent() - Geometry::kGap : 0;
        return OnScreen(m_board.sources().window, ClientRect(g.OriginX(), g.OriginY(), side, side));
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }

    // QAccessibleTableInterface: a grid of single cells with neither headers nor a selection.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const int side = m_board.RowCount();
        if (row < 0 || column < 0 || row >= side || column >= side)
            return nullptr;
        return m_board.CellInterface(row * side + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return m_board.RowCount(); }
    int rowCount() const override { return m_board.RowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    AccessibleBoard& m_board;
};

class BoardCellInterface final : public QAccessibleInterface,
                                 public QAccessibleTableCellInterface,
                                 public QAccessibleActionInterface {
public:
    // The focus object of a cell is the one told as the focus (see FreshCell); only it is ever
    // focused.
    BoardCellInterface(AccessibleBoard& board, int index, bool focusObject = false)
        : m_board(board), m_index(index), m_focusObject(focusObject)
    {
    }

    int index() const { return m_index; }

    bool isValid() const override { return m_index < m_board.CellCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_board.sources().window.windowHandle(); }
    QAccessibleInterface* parent() const override { return m_board.Table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const Board* board = m_board.sources().game.board();
        if (!board || !isValid())
            return {};
        const Cell c = m_board.CellAtPlace(m_index);
        if (t == QAccessible::Name)
            return CellName(m_board.sources(), *board, c, m_board.sources().game.Exploded);
        if (t == QAccessible::Description)
            return Text(m_board.sources(), kCellPlace).arg(c.i + 1).arg(c.j + 1).arg(c.k + 1).arg(c.l + 1);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return OnScreen(m_board.sources().window, Square()); }
    QAccessible::Role role() const override { return kCellRole; }
    QAccessible::State state() const override
    {
        // The board is neither scaled nor scrolled: a cell beyond the client area cannot be seen.
        QAccessible::State s;
        s.readOnly = true;
        s.focusable = true;
        const BoardFocus& focus = m_board.sources().focus;
        s.focused = m_focusObject && focus.hasFocus() && focus.FocusedCell()
                    && m_board.PlaceOf(*focus.FocusedCell()) == m_index;
        s.offscreen = !m_board.sources().window.rect().intersects(Square());
        s.invisible = s.offscreen;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        default:
            return nullptr;
        }
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_index % std::max(1, m_board.RowCount()); }
    int rowIndex() const override { return m_index / std::max(1, m_board.RowCount()); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return m_board.Table(); }

    // QAccessibleActionInterface: the names are fixed words a script can ask for; a screen reader
    // reads the localized ones.
    QStringList actionNames() const override { return {OpenAction(), MarkAction()}; }
    QString localizedActionName(const QString& name) const override
    {
        if (name == OpenAction())
            return Text(m_board.sources(), kOpenAction);
        if (name == MarkAction())
            return Text(m_board.sources(), kMarkAction);
        return {};
    }
    QString localizedActionDescription(const QString& name) const override { return localizedActionName(name); }
    void doAction(const QString& name) override
    {
        if (name == OpenAction())
            m_board.Play(m_index, Move::kOpen);
        else if (name == MarkAction())
            m_board.Play(m_index, Move::kMark);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    static QString OpenAction() { return QStringLiteral("open"); }
    static QString MarkAction() { return QStringLiteral("mark"); }

private:
    // The cell's painted square in the client area.
    QRect Square() const
    {
        const Geometry g = m_board.sources().view.geometry();
        const PixelPoint origin = g.CellOrigin(m_board.CellAtPlace(m_index));
        return ClientRect(origin.x, origin.y, g.CellSize(), g.CellSize());
    }

    AccessibleBoard& m_board;
    const int m_index;
    const bool m_focusObject;
};

int BoardTableInterface::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const BoardCellInterface*>(child);
    return cell && cell->parent() == this ? cell->index() : -1;
}

QAccessibleInterface* BoardTableInterface::childAt(int x, int y) const
{
    const QPoint at = m_board.sources().window.mapFromGlobal(QPoint(x, y));
    const std::optional<Cell> cell = m_board.sources().view.CellAt(at.x(), at.y());
    return cell && m_board.CellCount() > 0 ? m_board.CellInterface(m_board.PlaceOf(*cell)) : nullptr;
}

// The boards of the main windows that exist, so that a window's interface finds its board.
std::vector<AccessibleBoard*>& Boards()
{
    static std::vector<AccessibleBoard*> boards;
    return boards;
}

AccessibleBoard* BoardOf(const QObject* window)
{
    for (AccessibleBoard* board : Boards())
        if (&board->sources().window == window)
            return board;
    return nullptr;
}

// The main window as a screen reader reads it: the board's table while a board is shown, then its
// controls. The table comes first because a screen reader that looks for what lies under the
// pointer walks the children in order at every click: on the board, it stops at once. The board's
// focus widget is no control of its own: its focus is passed on to a cell.
class MainWindowInterface final : public QAccessibleWidget {
public:
    explicit MainWindowInterface(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return QAccessibleWidget::childCount() - (Focus() ? 1 : 0) + (Table() ? 1 : 0); }
    QAccessibleInterface* child(int index) const override
    {
        if (QAccessibleInterface* table = Table()) {
            if (index == 0)
                return table;
            --index;
        }
        if (QAccessibleInterface* focus = Focus(); focus && index >= QAccessibleWidget::indexOfChild(focus))
            ++index;
        return index >= 0 ? QAccessibleWidget::child(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QAccessibleInterface* table = Table();
        if (table && child == table)
            return 0;
        QAccessibleInterface* focus = Focus();
        const int at = QAccessibleWidget::indexOfChild(child);
        if (at < 0 || child == focus)
            return -1;
        return at - (focus && at > QAccessibleWidget::indexOfChild(focus) ? 1 : 0) + (table ? 1 : 0);
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* table = Table();
        if (table && table->rect().contains(x, y))
            return table;
        QAccessibleInterface* at = QAccessibleWidget::childAt(x, y);
        return at && at == Focus() ? nullptr : at;
    }

private:
    AccessibleBoard* Board() const { return BoardOf(widget()); }
    QAccessibleInterface* Table() const { return Board() ? Board()->Table() : nullptr; }
    QAccessibleInterface* Focus() const
    {
        AccessibleBoard* board = Board();
        return board ? QAccessible::queryAccessibleInterface(const_cast<BoardFocus*>(&board->sources().focus)) : nullptr;
    }
};

// The board's focus widget as Qt announces it when the board takes focus: never itself focused,
// so a screen reader waits for the cell that the board then gives the focus to.
class BoardFocusInterface final : public QAccessibleWidget {
public:
    explicit BoardFocusInterface(QWidget* focus) : QAccessibleWidget(focus, QAccessible::Client) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.focused = false;
        return s;
    }
};

// Where a text said once comes from on a Qt without announcements: a notification that shows
// itself, which is what a screen reader speaks unasked.
class AnnouncerInterface final : public QAccessibleInterface {
public:
    explicit AnnouncerInterface(QWidget& window) : m_window(window) {}

    QString said;

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window.windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&m_window); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? said : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    QWidget& m_window;
};

// Qt exposes a plain QWidget as a panel and a QFrame as a frame of its own; screen readers are
// offered the main window as the window it is, named by its title, and its tool bar as a tool bar.
QAccessibleInterface* MainWindowAccessible(const QString&, QObject* object)
{
    for (AccessibleBoard* board : Boards()) {
        if (object == &board->sources().window)
            return new MainWindowInterface(&board->sources().window);
        if (object == &board->sources().toolBar)
            return new QAccessibleWidget(&board->sources().toolBar, QAccessible::ToolBar);
        if (object == &board->sources().focus)
            return new BoardFocusInterface(const_cast<BoardFocus*>(&board->sources().focus));
    }
    return nullptr;
}

}  // namespace

AccessibleBoard::AccessibleBoard(BoardSources sources) : m_sources(std::move(sources))
{
    [[maybe_unused]] static const bool factoryInstalled = (QAccessible::installFactory(MainWindowAccessible), true);
    Boards().push_back(this);
    QAccessible::installActivationObserver(this);
}

AccessibleBoard::~AccessibleBoard()
{
    std::erase(Boards(), this);
    QAccessible::removeActivationObserver(this);
    for (QAccessible::Id id : m_cells)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    if (m_table)
        QAccessible::deleteAccessibleInterface(m_table);
    if (m_announcer)
        QAccessible::deleteAccessibleInterface(m_announcer);
    for (QAccessible::Id id : {m_freshCell, m_lastFreshCell})
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

int AccessibleBoard::RowCount() const
{
    const Board* board = m_sources.game.board();
    return board ? board->Size() * board->Size() : 0;
}

Cell AccessibleBoard::CellAtPlace(int place) const
{
    const int side = std::max(1, RowCount());
    const int n = std::max(1, m_sources.game.BoardSize);
    const int row = place / side;
    const int column = place % side;
    return {column % n, row % n, column / n, row / n};
}

int AccessibleBoard::PlaceOf(const Cell& cell) const
{
    const int n = m_sources.game.BoardSize;
    return (cell.l * n + cell.j) * RowCount() + cell.k * n + cell.i;
}

QAccessibleInterface* AccessibleBoard::Table()
{
    if (!m_sources.game.board())
        return nullptr;
    if (!m_table)
        m_table = QAccessible::registerAccessibleInterface(new BoardTableInterface(*this));
    return QAccessible::accessibleInterface(m_table);
}

QAccessibleInterface* AccessibleBoard::CellInterface(int place)
{
    if (place < 0 || place >= CellCount())
        return nullptr;
    // A cell's interface stays from one board to the next and reads the board there is: taking it
    // out of Qt's registry would announce it gone (Qt 6.9 on), and the end of a game would tell a
    // screen reader of every cell instead of once of the board.
    if (m_cells.size() < static_cast<std::size_t>(CellCount()))
        m_cells.resize(static_cast<std::size_t>(CellCount()), 0);
    QAccessible::Id& id = m_cells[static_cast<std::size_t>(place)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new BoardCellInterface(*this, place));
    return QAccessible::accessibleInterface(id);
}

void AccessibleBoard::Play(int place, Move move)
{
    if (!m_sources.game.InGame || QApplication::activeModalWidget() || place < 0 || place >= CellCount())
        return;
    const Cell cell = CellAtPlace(place);
    const std::uint64_t generation = m_generation;
    QMetaObject::invokeMethod(
        &m_sources.window,
        [this, generation, cell, move] {
            if (generation == m_generation && !QApplication::activeModalWidget())
                m_sources.play(cell, move);
        },
        Qt::QueuedConnection);
}

std::vector<std::uint8_t> AccessibleBoard::Looks() const
{
    std::vector<std::uint8_t> looks;
    const Board* board = m_sources.game.board();
    if (!board)
        return looks;
    looks.reserve(static_cast<std::size_t>(CellCount()));
    const bool exploded = m_sources.game.Exploded;
    const int n = board->Size();
    // Row by row of the table, so the looks lie by index.
    for (int l = 0; l < n; ++l)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k)
                for (int i = 0; i < n; ++i) {
                    const int cell = board->Index({i, j, k, l});
                    // An open cell's count never changes, so the look without it tells every change.
                    const CellLook look = CellLook::Of(board->OpenedAt(cell) != 0, board->MinesAt(cell) != 0,
                                                       board->MarkedAt(cell) != 0, 0);
                    looks.push_back(static_cast<std::uint8_t>(look.Number() * 2 + (exploded && look.openedMine)));
                }
    return looks;
}

int AccessibleBoard::InterfaceCount() const
{
    const auto made = std::count_if(m_cells.begin(), m_cells.end(), [](QAccessible::Id id) { return id != 0; });
    return (m_table ? 1 : 0) + int(made);
}

void AccessibleBoard::Send(QAccessibleInterface* iface, QAccessible::Event event)
{
    if (!iface)
        return;
    QAccessibleEvent accessibleEvent(iface, event);
    QAccessible::updateAccessibility(&accessibleEvent);
}

void AccessibleBoard::Painted()
{
    if (!QAccessible::isActive() || !m_sources.game.board())
        return;
    std::vector<std::uint8_t> looks = Looks();
    if (m_announced.size() != looks.size()) {
        Forget();
        m_announced = std::move(looks);
        Send(Table(), QAccessible::ObjectCreated);
        Announce(Table()->text(QAccessible::Name));
        return;
    }
    std::vector<int> changed;
    for (std::size_t index = 0; index < looks.size(); ++index)
        if (looks[index] != m_announced[index])
            changed.push_back(int(index));
    m_announced = std::move(looks);
    if (changed.size() > kMostCellEvents) {
        Send(Table(), QAccessible::ObjectReorder);
        return;
    }
    // The focused cell is told anew as the focus, which a screen reader speaks; a change of its
    // name alone is not spoken for a cell.
    const std::optional<Cell> focused = m_sources.focus.hasFocus() ? m_sources.focus.FocusedCell() : std::nullopt;
    for (int index : changed) {
        if (focused && index == PlaceOf(*focused))
            Send(FreshCell(index), QAccessible::Focus);
        else
            Send(CellInterface(index), QAccessible::NameChanged);
    }
}

void AccessibleBoard::Cleared()
{
    if (m_sources.game.InGame && m_sources.game.board())
        return;
    if (!m_announced.empty() && m_table && QAccessible::isActive())
        Send(QAccessible::accessibleInterface(m_table), QAccessible::ObjectDestroyed);
    Forget();
}

void AccessibleBoard::LanguageChanged()
{
    if (!QAccessible::isActive())
        return;
    if (m_table && m_sources.game.board())
        Send(QAccessible::accessibleInterface(m_table), QAccessible::NameChanged);
}

void AccessibleBoard::LanguageChosen()
{
    Announce(QString::fromUtf8(kLanguageNames[std::size_t(LanguageColumn(m_sources.settings.Lang))]));
}

void AccessibleBoard::FocusMoved()
{
    if (!QAccessible::isActive() || m_focusPending)
        return;
    m_focusPending = true;
    QMetaObject::invokeMethod(
        &m_sources.window,
        [this] {
            m_focusPending = false;
            SendFocus();
        },
        Qt::QueuedConnection);
}

void AccessibleBoard::SendFocus()
{
    const std::optional<Cell> cell = m_sources.focus.FocusedCell();
    if (QAccessible::isActive() && m_sources.focus.hasFocus() && cell)
        Send(FreshCell(PlaceOf(*cell)), QAccessible::Focus);
}

QAccessibleInterface* AccessibleBoard::FreshCell(int place)
{
    if (place < 0 || place >= CellCount())
        return nullptr;
    // The object of another cell lives on for one more step, so that a screen reader can tell the
    // board and window it shares with the next one and says only the cell; one of the same cell
    // goes at once, or Orca would take the next one for it.
    QAccessibleInterface* current = m_freshCell ? QAccessible::accessibleInterface(m_freshCell) : nullptr;
    if (current && static_cast<BoardCellInterface*>(current)->index() == place) {
        QAccessible::deleteAccessibleInterface(m_freshCell);
    } else {
        if (m_lastFreshCell)
            QAccessible::deleteAccessibleInterface(m_lastFreshCell);
        m_lastFreshCell = m_freshCell;
    }
    m_freshCell = QAccessible::registerAccessibleInterface(new BoardCellInterface(*this, place, true));
    return QAccessible::accessibleInterface(m_freshCell);
}

void AccessibleBoard::WindowActivated()
{
    if (m_unsaid.isEmpty())
        return;
    // After the window's own activation and focus, which a screen reader speaks first.
    QMetaObject::invokeMethod(
        &m_sources.window, [this] { Announce(std::exchange(m_unsaid, QString())); }, Qt::QueuedConnection);
}

void AccessibleBoard::Announce(const QString& text)
{
    if (!QAccessible::isActive() || text.isEmpty())
        return;
    // A screen reader speaks only for the active window; a game opened from the file dialog starts
    // while the dialog still is.
    if (!m_sources.window.isActiveWindow()) {
        m_unsaid = text;
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(&m_sources.window, text);
    QAccessible::updateAccessibility(&event);
#else
    if (!m_announcer)
        m_announcer = QAccessible::registerAccessibleInterface(new AnnouncerInterface(m_sources.window));
    auto* announcer = static_cast<AnnouncerInterface*>(QAccessible::accessibleInterface(m_announcer));
    announcer->said = text;
    Send(announcer, QAccessible::ObjectShow);
#endif
}

void AccessibleBoard::accessibilityActiveChanged(bool active)
{
    if (!active)
        Forget();
    else if (m_sources.game.board())
        // A listener that comes during a game reads the board from the table as it is; from here
        // on it is told what changes, as after any painting.
        m_announced = Looks();
}

void AccessibleBoard::Forget()
{
    m_announced.clear();
    ++m_generation;
}

