// The board's table and cells as assistive technology reads them, and what they announce.
#include "AccessibleBoard.h"

#include "CellLook.h"
#include "Language.h"
#include "Unit1.h"

#include <QAccessibleInterface>
#include <QApplication>
#include <QMetaObject>
#include <QWindow>

#include <algorithm>
#include <cstddef>
#include <limits>

using namespace kestrune;

namespace {

// A move changes the look of one cell; more changes at once come from something else (an opened
// saved game), told as a change of the whole board rather than a flood of events.
constexpr std::size_t kMostCellEvents = 4;

QString Text(const TForm1& form, LangKey key)
{
    return QString::fromUtf8(LanguageText(key, form.Settings.Lang));
}

// What a cell shows, as it reads in the interface's language.
QString CellName(const TForm1& form, const Board& board, const Cell& cell, bool exploded)
{
    const CellLook look = LookOf(board, cell);
    if (look.openedMine)
        return Text(form, exploded ? kCellExplodedMine : kCellOpenedMine);
    if (!look.opened)
        return Text(form, look.mark ? kCellMarked : kCellClosed);
    const QString count = QString::number(look.count);
    return look.mark ? QStringLiteral("%1, %2").arg(count, Text(form, kCellMarked)) : count;
}

// A rectangle of the client area. Coordinates reach far beyond any screen with a large stored
// cell size; they are held where Qt's integer arithmetic stays exact.
QRect ClientRect(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height)
{
    static constexpr std::int64_t kFarthest = std::int64_t{1} << 24;
    const auto hold = [](std::int64_t v) { return int(std::clamp(v, -kFarthest, kFarthest)); };
    return {hold(x), hold(y), hold(width), hold(height)};
}

// The screen rectangle of a rectangle of the window's client area, in the coordinates Qt gives its
// own widgets (logical pixels), so that a screen reader can place it inside the window.
QRect OnScreen(const TForm1& form, const QRect& client)
{
    return {form.mapToGlobal(client.topLeft()), client.size()};
}

class BoardCellInterface;

class BoardTableInterface final : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    explicit BoardTableInterface(AccessibleBoard& board) : m_board(board) {}

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_board.form().windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&m_board.form()); }
    QAccessibleInterface* child(int index) const override { return m_board.CellInterface(index); }
    int childCount() const override { return m_board.CellCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        const int n = m_board.form().game().BoardSize;
        return Text(m_board.form(), kBoardName).arg(QStringLiteral("%1x%1x%1x%1").arg(n));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const Geometry g = m_board.form().boardGeometry();
        const std::int64_t side = m_board.CellCount() > 0 ? g.BoardExtent() - Geometry::kGap : 0;
        return OnScreen(m_board.form(), ClientRect(g.OriginX(), g.OriginY(), side, side));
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
    BoardCellInterface(AccessibleBoard& board, int index) : m_board(board), m_index(index) {}

    int index() const { return m_index; }

    bool isValid() const override { return m_index < m_board.CellCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_board.form().windowHandle(); }
    QAccessibleInterface* parent() const override { return m_board.Table(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        const Board* board = m_board.form().game().board();
        if (!board || !isValid())
            return {};
        const Cell c = m_board.CellOfIndex(m_index);
        if (t == QAccessible::Name)
            return CellName(m_board.form(), *board, c, m_board.form().game().Exploded);
        if (t == QAccessible::Description)
            return QStringLiteral("%1, %2, %3, %4").arg(c.i + 1).arg(c.j + 1).arg(c.k + 1).arg(c.l + 1);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return OnScreen(m_board.form(), Square()); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        // The board is neither scaled nor scrolled: a cell beyond the client area cannot be seen.
        QAccessible::State s;
        s.readOnly = true;
        s.offscreen = !m_board.form().rect().intersects(Square());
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
            return Text(m_board.form(), kOpenAction);
        if (name == MarkAction())
            return Text(m_board.form(), kMarkAction);
        return {};
    }
    QString localizedActionDescription(const QString& name) const override { return localizedActionName(name); }
    void doAction(const QString& name) override
    {
        if (name == OpenAction())
            m_board.Move(m_index, Qt::LeftButton);
        else if (name == MarkAction())
            m_board.Move(m_index, Qt::RightButton);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    static QString OpenAction() { return QStringLiteral("open"); }
    static QString MarkAction() { return QStringLiteral("mark"); }

private:
    // The cell's painted square in the client area.
    QRect Square() const
    {
        const Geometry g = m_board.form().boardGeometry();
        const PixelPoint origin = g.CellOrigin(m_board.CellOfIndex(m_index));
        return ClientRect(origin.x, origin.y, g.CellSize(), g.CellSize());
    }

    AccessibleBoard& m_board;
    const int m_index;
};

int BoardTableInterface::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const BoardCellInterface*>(child);
    return cell && cell->parent() == this ? cell->index() : -1;
}

QAccessibleInterface* BoardTableInterface::childAt(int x, int y) const
{
    const QPoint at = m_board.form().mapFromGlobal(QPoint(x, y));
    const std::optional<Cell> cell = m_board.form().CellAt(at.x(), at.y());
    return cell && m_board.CellCount() > 0 ? m_board.CellInterface(m_board.IndexOfCell(*cell)) : nullptr;
}

}  // namespace

AccessibleBoard::AccessibleBoard(TForm1& form) : m_form(form)
{
    QAccessible::installActivationObserver(this);
}

AccessibleBoard::~AccessibleBoard()
{
    QAccessible::removeActivationObserver(this);
    for (QAccessible::Id id : m_cells)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
    if (m_table)
        QAccessible::deleteAccessibleInterface(m_table);
}

int AccessibleBoard::RowCount() const
{
    const Board* board = m_form.game().board();
    return board ? board->Size() * board->Size() : 0;
}

Cell AccessibleBoard::CellOfIndex(int index) const
{
    const int side = std::max(1, RowCount());
    const int n = std::max(1, m_form.game().BoardSize);
    const int row = index / side;
    const int column = index % side;
    return {column % n, row % n, column / n, row / n};
}

int AccessibleBoard::IndexOfCell(const Cell& cell) const
{
    const int n = m_form.game().BoardSize;
    return (cell.l * n + cell.j) * RowCount() + cell.k * n + cell.i;
}

QAccessibleInterface* AccessibleBoard::Table()
{
    if (!m_form.game().board())
        return nullptr;
    if (!m_table)
        m_table = QAccessible::registerAccessibleInterface(new BoardTableInterface(*this));
    return QAccessible::accessibleInterface(m_table);
}

QAccessibleInterface* AccessibleBoard::CellInterface(int index)
{
    if (index < 0 || index >= CellCount())
        return nullptr;
    // A cell's interface stays from one board to the next and reads the board there is: taking it
    // out of Qt's registry would announce it gone (Qt 6.9 on), and the end of a game would tell a
    // screen reader of every cell instead of once of the board.
    if (m_cells.size() < static_cast<std::size_t>(CellCount()))
        m_cells.resize(static_cast<std::size_t>(CellCount()), 0);
    QAccessible::Id& id = m_cells[static_cast<std::size_t>(index)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new BoardCellInterface(*this, index));
    return QAccessible::accessibleInterface(id);
}

void AccessibleBoard::Move(int index, Qt::MouseButton button)
{
    if (!m_form.game().InGame || QApplication::activeModalWidget() || index < 0 || index >= CellCount())
        return;
    const PixelPoint centre = m_form.boardGeometry().CellCentre(CellOfIndex(index));
    // No release of the mouse can reach a cell whose centre lies beyond the client coordinates.
    constexpr std::int64_t kLargest = std::numeric_limits<int>::max();
    if (centre.x > kLargest || centre.y > kLargest)
        return;
    const std::uint64_t generation = m_generation;
    QMetaObject::invokeMethod(
        &m_form,
        [this, generation, button, centre] {
            if (generation == m_generation && !QApplication::activeModalWidget())
                m_form.FormMouseUp(button, int(centre.x), int(centre.y));
        },
        Qt::QueuedConnection);
}

std::vector<std::uint8_t> AccessibleBoard::Looks() const
{
    std::vector<std::uint8_t> looks;
    const Board* board = m_form.game().board();
    if (!board)
        return looks;
    looks.reserve(static_cast<std::size_t>(CellCount()));
    const bool exploded = m_form.game().Exploded;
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

void AccessibleBoard::Send(QAccessibleInterface* iface, QAccessible::Event event)
{
    if (!iface)
        return;
    QAccessibleEvent accessibleEvent(iface, event);
    QAccessible::updateAccessibility(&accessibleEvent);
}

void AccessibleBoard::Painted()
{
    if (!QAccessible::isActive() || !m_form.game().board())
        return;
    std::vector<std::uint8_t> looks = Looks();
    if (m_announced.size() != looks.size()) {
        Forget();
        m_announced = std::move(looks);
        Send(Table(), QAccessible::ObjectCreated);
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
    for (int index : changed)
        Send(CellInterface(index), QAccessible::NameChanged);
}

void AccessibleBoard::Cleared()
{
    if (m_form.game().InGame && m_form.game().board())
        return;
    if (!m_announced.empty() && m_table && QAccessible::isActive())
        Send(QAccessible::accessibleInterface(m_table), QAccessible::ObjectDestroyed);
    Forget();
}

void AccessibleBoard::LanguageChanged()
{
    if (QAccessible::isActive() && m_table && m_form.game().board())
        Send(QAccessible::accessibleInterface(m_table), QAccessible::NameChanged);
}

void AccessibleBoard::accessibilityActiveChanged(bool active)
{
    if (!active)
        Forget();
    else if (m_form.game().board())
        // A listener that comes during a game reads the board from the table as it is; from here
        // on it is told what changes, as after any painting.
        m_announced = Looks();
}

void AccessibleBoard::Forget()
{
    m_announced.clear();
    ++m_generation;
}

