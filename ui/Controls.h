// Small building blocks of the windows: their fonts, pictures, clickable texts and right-aligned labels.
#pragma once

#include "Fonts.h"
#include "PictureTable.h"

#include <QFont>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

class QColor;

// The platform's default sans-serif (made in view/, which draws the counts in it) and monospace
// faces at a character height in pixels, the way the windows were measured.
using kestrune::SansSerifFont;
QFont MonospaceFont(int pixelSize);

// Gives a widget a solid background of one colour, as the colour samples have.
void FillBackground(QWidget* widget, const QColor& color);
// Sets the colour a label or window draws its text in.
void SetTextColor(QWidget* widget, const QColor& color);
// Gives a right-aligned label a new text and sizes it to the text, keeping its right edge where
// its geometry put it: a label grows to the left as a translation gets longer.
void SetRightAligned(QLabel* label, const QString& text);

// A picture of the picture table at its size (Picture in Pictures.h), read when it is first
// painted, so a window that is never shown never reads it; a missing picture shows nothing.
class PictureBox final : public QWidget {
public:
    PictureBox(const PictureEntry& picture, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QPixmap m_pixmap;  // rendered for the ratio of the screen it was last painted on
};

// A label that reports a click of the left button released over it.
class ClickLabel final : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};
