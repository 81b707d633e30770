// The board as the player sees it: the canvas, the layout of the cells on it, and its density.
#include "BoardView.h"

#include "Canvas.h"
#include "Painting.h"

#include <QPainter>

namespace kestrune {

BoardView::BoardView(const SettingsRecord& settings, const Game& game) : m_settings(settings), m_game(game) {}

Geometry BoardView::geometry() const
{
    return Geometry(m_settings.CellSize, m_game.BoardSize);
}

bool BoardView::Resize(QSize clientSize, double devicePixelRatio)
{
    const int scale = Canvas::ScaleFor(devicePixelRatio);
    if (!m_canvas.isNull() && scale == m_scale && m_canvas.size() == clientSize * scale)
        return false;
    m_scale = scale;
    m_canvas = QImage(clientSize * scale, QImage::Format_RGB32);
    m_canvas.setDevicePixelRatio(scale);
    m_canvas.fill(Qt::black);
    return true;
}

QPoint BoardView::PixelAt(QPointF position)
{
    const PixelPoint pixel = PixelContaining(position.x(), position.y());
    return {static_cast<int>(pixel.x), static_cast<int>(pixel.y)};
}

std::optional<Cell> BoardView::CellAt(int x, int y) const
{
    return geometry().CellAt(x, y);
}

void BoardView::PaintBoard()
{
    const Board* board = m_game.board();
    if (!board)
        return;
    Canvas canvas(m_canvas, m_texts);
    kestrune::PaintBoard(canvas, *board, geometry(), m_settings, m_game.Exploded);
}

void BoardView::ClearBoardArea()
{
    Canvas canvas(m_canvas, m_texts);
    kestrune::ClearBoardArea(canvas, geometry());
}

void BoardView::Show(QPainter& painter, const QRect& clientRect) const
{
    painter.drawImage(clientRect, m_canvas, QRect(clientRect.topLeft() * m_scale, clientRect.size() * m_scale));
}

}  // namespace kestrune
