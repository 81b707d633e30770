// The board as the player sees it: the image, the layout and style of the cells on it, and its density.
#include "BoardView.h"

#include "Canvas.h"
#include "Painting.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kestrune {

namespace {

// A move changes a cell or two; an opened saved game may change most of the board, whose squares
// cost the window system more as a region of thousands of rectangles than as their bounds.
constexpr std::size_t kMostShownSquares = 64;

}  // namespace

BoardView::BoardView(const SettingsRecord& settings, const Game& game) : m_settings(settings), m_game(game) {}

Geometry BoardView::geometry() const
{
    return Geometry(m_settings.CellSize, m_game.BoardSize);
}

bool BoardView::Resize(QSize clientSize, double devicePixelRatio)
{
    m_ratio = devicePixelRatio;
    const int scale = Canvas::ScaleFor(devicePixelRatio);
    if (!m_image.isNull() && scale == m_scale && m_image.size() == clientSize * scale)
        return false;
    m_scale = scale;
    m_image = QImage(clientSize * scale, QImage::Format_RGB32);
    m_image.setDevicePixelRatio(scale);
    m_image.fill(Qt::black);
    m_painter.Forget();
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

QRegion BoardView::PaintBoard()
{
    const Board* board = m_game.board();
    if (!board)
        return {};
    Canvas canvas(m_image, m_texts);
    const Repainted repainted = m_painter.Paint(canvas, *board, geometry(), style(), m_game.Exploded);
    const QRect client(0, 0, canvas.Width(), canvas.Height());
    if (repainted.everything)
        return client;
    // At a fractional ratio a screen pixel on a square's edge shows the image pixel nearest its
    // centre, which may lie in the square: it is shown anew with the square.
    const int grow = m_ratio < m_scale - 0.001 ? 1 : 0;
    std::vector<QRect> shown;
    QRect bounds;
    for (const PixelRect& square : repainted.cells) {
        const auto clip = [](std::int64_t v, int high) { return int(std::clamp<std::int64_t>(v, 0, high)); };
        const QRect rect(QPoint(clip(square.left - grow, client.width()), clip(square.top - grow, client.height())),
                         QPoint(clip(square.right + grow, client.width()) - 1,
                                clip(square.bottom + grow, client.height()) - 1));
        if (rect.isEmpty())
            continue;
        shown.push_back(rect);
        bounds |= rect;
    }
    if (shown.size() > kMostShownSquares)
        return bounds;
    QRegion region;
    for (const QRect& rect : shown)
        region += rect;
    return region;
}

void BoardView::ClearBoardArea()
{
    Canvas canvas(m_image, m_texts);
    kestrune::ClearBoardArea(canvas, geometry());
    m_painter.Forget();
}

void BoardView::Show(QPainter& painter, const QRect& clientRect) const
{
    painter.drawImage(clientRect, m_image, QRect(clientRect.topLeft() * m_scale, clientRect.size() * m_scale));
}

}  // namespace kestrune
