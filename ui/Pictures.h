// Pictures compiled into the program: drawn in SVG, rendered at build time at the sizes and
// densities the windows show them, and rendered from the SVG for any other density.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The picture called name (such as "start", for pictures/start.svg) of the given size in logical
// pixels, sharp at the device pixel ratio. The build renders each picture at its size for ratios 1
// and 2 (ui/CMakeLists.txt), so a window on an ordinary or a double-density screen only copies
// pixels; at any other ratio or size the SVG is rendered through Qt's image plugin, loaded only
// then. An empty pixmap if the picture cannot be read.
QPixmap Picture(const QString& name, QSize size, qreal devicePixelRatio);

// The game's icon at the sizes a window system asks of a scalable icon.
QIcon GameIcon();

// The SVG file at path drawn over size logical pixels at the device pixel ratio, with the pixels a
// painter at that ratio would give; the build and the fallback of Picture render this way. A null
// image if the file cannot be read.
QImage RenderSvg(const QString& path, QSize size, qreal devicePixelRatio);
