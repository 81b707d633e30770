// The platform's sans-serif face.
#include "Fonts.h"

namespace kestrune {

QFont SansSerifFont(int pixelSize)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace kestrune
