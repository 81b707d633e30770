// The platform's sans-serif face at a pixel size: the one place the game names it.
#pragma once

#include <QFont>

namespace kestrune {

// DejaVu Sans on Debian, which covers the Cyrillic texts; the counts draw it without antialiasing.
QFont SansSerifFont(int pixelSize);

}  // namespace kestrune
