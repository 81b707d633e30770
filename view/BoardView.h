// The board as the player sees it: the image it is painted into, where its cells lie on it, their
// style, and the screen's pixel density.
#pragma once

#include "Game.h"
#include "Geometry.h"
#include "BoardPainter.h"
#include "Style.h"
#include "TextCache.h"
#include "Types.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <optional>

class QPainter;

namespace kestrune {

// The main window holds one and routes to it: painting and clearing draw into the image at once
// (through a Canvas over it), and the window's paint event only copies the image to the screen.
class BoardView {
public:
    // Reads the style (the cell size and colours) from settings, and the board size, the board and
    // the explosion flag from game, at every call; both must outlive the view.
    BoardView(const SettingsRecord& settings, const Game& game);

    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // The board as laid out with the current cell size and board size.
    Geometry geometry() const;
    // The cells' style: the current cell size and colours.
    Style style() const { return StyleOf(m_settings); }
    // The image the board is drawn into, in logical pixels like every coordinate of the game: the
    // client area at the screen's device pixel ratio rounded up (Canvas::ScaleFor), so pixel (x, y)
    // of it is client pixel (x, y) only at a ratio of 1. Null until the first Resize.
    const QImage& image() const { return m_image; }

    // Makes the image anew, black, for a client area of this logical size on a screen of this
    // device pixel ratio, unless it already has that size at that ratio's scale. True when it was
    // made anew: its owner then paints what it should show.
    bool Resize(QSize clientSize, double devicePixelRatio);

    // The client pixel that holds a position of the mouse, which is fractional on scaled screens
    // (see PixelContaining).
    static QPoint PixelAt(QPointF position);
    // The cell whose square holds the client pixel, or none.
    std::optional<Cell> CellAt(int x, int y) const;

    // Draws the game's board, when there is one (see BoardPainter): every cell at the
    // first painting on an image, after a clearing and when the style, layout or scale changed;
    // otherwise only the cells whose look changed, and those showing the explosion. Returns the
    // part of the client area to show anew: the squares painted (grown by a pixel at a fractional
    // ratio, whose screen pixels straddle the squares' edges), or the whole client area.
    QRegion PaintBoard();
    // Clears the board area of the current board size and cell size to the background.
    void ClearBoardArea();
    // The next painting paints every cell, as the image's owner no longer trusts what it shows.
    void ForgetPainted() { m_painter.Forget(); }

    // Copies the image under a rectangle of the client area to painter: at a whole ratio each
    // image pixel lands on one screen pixel; at a fractional one the screen is coarser and takes
    // the nearest image pixels, without smoothing.
    void Show(QPainter& painter, const QRect& clientRect) const;

private:
    const SettingsRecord& m_settings;
    const Game& m_game;
    QImage m_image;
    int m_scale = 1;
    // The faces and rendered counts of every painting, kept from one to the next.
    TextCache m_texts;
    double m_ratio = 1;
    BoardPainter m_painter;
};

}  // namespace kestrune
