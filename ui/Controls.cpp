// Small building blocks of the windows: their fonts, pictures, clickable texts and right-aligned labels.
#include "Controls.h"

#include "Pictures.h"

#include <QColor>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

// Helpers each set a widget's font, background colour, text colour or right-aligned text in one
// call. PictureBox asks Picture for its pixmap only when painted, and asks again when the screen's
// pixel ratio changes. ClickLabel turns a left press and release over itself into onClick.
QFont MonospaceFont(int pixelSize)
{
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}

void FillBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void SetRightAligned(QLabel* label, const QString& text)
{
    // Taken before the text changes: a label at x 100, 80 wide, that grows to 120 moves to x 60,
    // keeping its right edge at 180.
    const int rightEdge = label->x() + label->width();
    label->setText(text);
    label->adjustSize();
    label->move(rightEdge - label->width(), label->y());
}

PictureBox::PictureBox(const PictureEntry& picture, QWidget* parent)
    : QWidget(parent), m_name(QString::fromLatin1(picture.name))
{
    setFixedSize(picture.size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // A pixmap made for another ratio is made anew. A null result leaves the box blank and is
    // retried at the next painting.
    if (m_pixmap.isNull() || m_pixmap.devicePixelRatio() != ratio) {
        m_pixmap = Picture(m_name, size(), ratio);
        if (m_pixmap.isNull())
            return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Dragging off the label before releasing cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click && onClick)
        onClick();
}
