// The sans-serif face at a pixel size, without antialiasing, and the character cell it gives.
#include "Face.h"

#include "Fonts.h"

#include <QFontMetrics>

namespace kestrune {

QFont MakeFont(int pixelSize)
{
    QFont font = SansSerifFont(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

Face FaceOfSize(int pixelSize)
{
    const QFontMetrics metrics(MakeFont(pixelSize));
    return {pixelSize, metrics.height(), metrics.ascent()};
}

}  // namespace kestrune
