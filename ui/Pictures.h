// Pictures compiled into the program: drawn in SVG, rendered at build time at the sizes and
// densities the windows show them, and rendered from the SVG for any other density.
#pragma once

#include "PictureTable.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture called name (such as "start", for pictures/start.svg) of the given size in logical
// pixels, sharp at the device pixel ratio. The build renders each picture of the picture table
// (PictureTable.h) at its size for ratios 1 and 2, so a window on an ordinary or a double-density
// screen only copies pixels; at any other ratio or size the SVG is rendered through Qt's image
// plugin, loaded only then. An empty pixmap if the picture cannot be read.
QPixmap Picture(const QString& name, QSize size, qreal devicePixelRatio);
// A picture of the table at its own size.
QPixmap Picture(const PictureEntry& picture, qreal devicePixelRatio);

// The rendering the build made of the picture called name at these device pixels, as a
// premultiplied ARGB32 image; a null image if the build made none.
QImage Rendering(const QString& name, QSize pixels);

// The game's icon at the sizes a window system asks of a scalable icon.
QIcon GameIcon();

// The SVG file at path drawn over size logical pixels at the device pixel ratio, with the pixels a
// painter at that ratio would give; the build and the fallback of Picture render this way. A null
// image if the file cannot be read.
QImage RenderSvg(const QString& path, QSize size, qreal devicePixelRatio);
