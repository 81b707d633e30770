// Images for the painting tests to draw on.
#include "Pixels.h"

QImage BlankImage(int pixelWidth, int pixelHeight, int ratio)
{
    QImage image(pixelWidth, pixelHeight, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kUntouched);
    return image;
}

QImage BlankCanvas(int width, int height, int scale, int trim)
{
    return BlankImage(width * scale - trim, height * scale - trim, scale);
}
