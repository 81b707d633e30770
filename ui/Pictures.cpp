// Pictures compiled into the program: the renderings made at build time, and the SVG when none fits.
#include "Pictures.h"

#include <QImageReader>
#include <QResource>

#include <cmath>

// The build's renderings (RenderPicture.cpp) hold the rows of a premultiplied ARGB32 image one after
// the other, read without any image reader, since Qt's readers load every image plugin, the SVG one
// with its library among them.
QImage Rendering(const QString& name, QSize pixels)
{
    const QResource resource(QStringLiteral(":/rendered/%1-%2x%3").arg(name).arg(pixels.width()).arg(pixels.height()));
    if (!resource.isValid())
        return {};
    const QByteArray bytes = resource.uncompressedData();
    if (bytes.size() != qsizetype(pixels.width()) * pixels.height() * 4)
        return {};
    return QImage(reinterpret_cast<const uchar*>(bytes.constData()), pixels.width(), pixels.height(),
                  QImage::Format_ARGB32_Premultiplied)
        .copy();
}

QImage RenderSvg(const QString& path, QSize size, qreal devicePixelRatio)
{
    // Qt's SVG image plugin is loaded by the first SVG read, so a program that never reads one
    // never maps the SVG library.
    QImageReader reader(path, "svg");
    const QSize own = reader.size();
    const QSize pixels = size * devicePixelRatio;  // rounded as a pixmap of that ratio rounds it
    if (own.isEmpty() || pixels.isEmpty())
        return {};
    // The plugin stretches the picture over the image it makes. A painter at the ratio draws it
    // over size x ratio exactly, which at a fractional ratio leaves part of the last pixel row
    // and column uncovered; to get those very pixels, scale a frame of whole pixels around the
    // picture whose scaled size is whole too, and cut the image out of its top-left corner.
    const auto frameSide = [](int side, qreal factor) {
        for (int frame = side; frame < side + 4096; ++frame) {
            const qreal scaled = frame * factor;
            if (std::abs(scaled - std::round(scaled)) < 1e-9)
                return frame;
        }
        return 0;
    };
    const qreal sx = size.width() * devicePixelRatio / own.width();
    const qreal sy = size.height() * devicePixelRatio / own.height();
    const int frameWidth = frameSide(own.width(), sx);
    const int frameHeight = frameSide(own.height(), sy);
    if (frameWidth > 0 && frameHeight > 0) {
        reader.setClipRect(QRect(0, 0, frameWidth, frameHeight));
        reader.setScaledSize(QSize(int(std::round(frameWidth * sx)), int(std::round(frameHeight * sy))));
        reader.setScaledClipRect(QRect(QPoint(0, 0), pixels));
    } else {
        reader.setScaledSize(pixels);
    }
    QImage image = reader.read();
    if (image.isNull() || image.size() != pixels)
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QPixmap Picture(const QString& name, QSize size, qreal devicePixelRatio)
{
    const QSize pixels = size * devicePixelRatio;
    QImage image;
    // A rendering fits when the ratio gives whole pixels: then drawing at the ratio and drawing
    // over that many pixels are the same.
    if (QSizeF(size) * devicePixelRatio == QSizeF(pixels))
        image = Rendering(name, pixels);
    if (image.isNull())
        image = RenderSvg(QStringLiteral(":/pictures/%1.svg").arg(name), size, devicePixelRatio);
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QPixmap Picture(const PictureEntry& picture, qreal devicePixelRatio)
{
    return Picture(QString::fromLatin1(picture.name), picture.size, devicePixelRatio);
}

QIcon GameIcon()
{
    QIcon icon;
    for (const int side : pictures::kIconSides)
        icon.addPixmap(Picture(QString::fromLatin1(pictures::kIcon), QSize(side, side), 1));
    return icon;
}
