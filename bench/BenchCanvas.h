// The canvas the paint benchmarks and their floor draw on, so both measure the same pixels.
#pragma once

#include <QImage>
#include <QSize>

namespace kestrune::bench {

// Cells of 16 pixels go on a 1024 x 900 window, larger ones on a full-HD one; at a scale above 1
// the image has that many pixels per logical one, as on a screen of that density.
inline QImage PaintCanvas(int cellSize, int scale)
{
    const QSize logical = cellSize <= 16 ? QSize(1024, 900) : QSize(1920, 1080);
    QImage image(logical * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    return image;
}

}  // namespace kestrune::bench
