// The board's keyboard focus: which cell has it, how the keys move it, and its mark.
#include "BoardFocus.h"

#include "BoardView.h"
#include "ClientRect.h"
#include "Game.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>

using namespace kestrune;

BoardFocus::BoardFocus(const Game& game, const BoardView& view, QWidget* parent)
    : QWidget(parent), m_game(game), m_view(view)
{
    setObjectName(QStringLiteral("BoardFocus"));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    hide();
}

std::optional<Cell> BoardFocus::FocusedCell() const
{
    if (!m_game.board())
        return std::nullopt;
    return m_cell;
}

void BoardFocus::Follow()
{
    const Board* board = m_game.board();
    if (!board) {
        // Hiding the focus widget passes the focus on along the Tab order, so the player is left
        // on a control that exists.
        hide();
        return;
    }
    if (!board->Contains(m_cell))
        m_cell = {0, 0, 0, 0};
    const Geometry g = m_view.geometry();
    const QRect area = ClientRect(g.OriginX(), g.OriginY(), g.BoardExtent(), g.BoardExtent());
    setGeometry(area & parentWidget()->rect());
    show();
}

std::optional<Cell> BoardFocus::Step(const Cell& from, int n, int key, bool wholeBlock)
{
    // Columns run k * n + i and rows l * n + j, as the board is drawn.
    int column = from.k * n + from.i;
    int row = from.l * n + from.j;
    const int stride = wholeBlock ? n : 1;
    switch (key) {
    case Qt::Key_Left:
        column -= stride;
        break;
    case Qt::Key_Right:
        column += stride;
        break;
    case Qt::Key_Up:
        row -= stride;
        break;
    case Qt::Key_Down:
        row += stride;
        break;
    default:
        return std::nullopt;
    }
    // A step past the board's edge stays where it is.
    const int side = n * n;
    if (column < 0 || row < 0 || column >= side || row >= side)
        return from;
    return Cell{column % n, row % n, column / n, row / n};
}

void BoardFocus::keyPressEvent(QKeyEvent* event)
{
    const Board* board = m_game.board();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool wholeBlock = modifiers == Qt::ControlModifier;
    if (!board || (modifiers != Qt::NoModifier && !wholeBlock)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const std::optional<Cell> next = Step(m_cell, board->Size(), event->key(), wholeBlock);
    if (!next) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A step against the edge stays put, and says the cell again so that the player hears where
    // the board ends.
    MoveTo(*next);
}

void BoardFocus::MoveTo(const Cell& cell)
{
    const QRect before = MarkRect();
    m_cell = cell;
    update(before | MarkRect());
    if (onMoved)
        onMoved();
}

void BoardFocus::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update(MarkRect());
    if (onMoved)
        onMoved();
}

void BoardFocus::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update(MarkRect());
}

QRect BoardFocus::MarkRect() const
{
    if (!m_game.board())
        return {};
    const Geometry g = m_view.geometry();
    const PixelPoint origin = g.CellOrigin(m_cell);
    return ClientRect(origin.x, origin.y, g.CellSize(), g.CellSize()).translated(-pos());
}

void BoardFocus::paintEvent(QPaintEvent*)
{
    if (!hasFocus())
        return;
    const QRect square = MarkRect();
    if (square.isEmpty())
        return;
    // A dark ring outside a bright one, so the mark stands out on every colour a cell may have; the
    // bright one is two pixels wide where the cell leaves room inside it.
    QPainter painter(this);
    const auto ring = [&painter](const QRect& r, int width, const QColor& colour) {
        if (r.isEmpty())
            return;
        const QRect inside = r.adjusted(width, width, -width, -width);
        painter.setClipRegion(inside.isEmpty() ? QRegion(r) : QRegion(r) - QRegion(inside));
        painter.fillRect(r, colour);
    };
    ring(square, 1, Qt::black);
    ring(square.adjusted(1, 1, -1, -1), square.width() >= 8 ? 2 : 1, QColor(255, 214, 0));
}
