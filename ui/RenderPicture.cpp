// Build-time tool: renders one SVG picture at a size and device pixel ratio into the file Picture
// reads, the rows of the premultiplied ARGB32 image one after the other, or into a PNG file (the
// launcher's icons) when the output's name ends in ".png".
#include "Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdlib>

int main(int argc, char* argv[])
{
    // The build runs without a display; the offscreen platform still paints.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = QGuiApplication::arguments();
    bool widthOk = false;
    bool heightOk = false;
    bool ratioOk = false;
    const int width = args.size() == 6 ? args.at(3).toInt(&widthOk) : 0;
    const int height = args.size() == 6 ? args.at(4).toInt(&heightOk) : 0;
    const double ratio = args.size() == 6 ? args.at(5).toDouble(&ratioOk) : 0;
    if (!widthOk || !heightOk || !ratioOk || width < 1 || height < 1 || ratio <= 0) {
        err << "usage: " << args.value(0) << " PICTURE.svg OUT|OUT.png WIDTH HEIGHT RATIO\n";
        return EXIT_FAILURE;
    }
    const QImage image = RenderSvg(args.at(1), QSize(width, height), ratio);
    if (image.isNull()) {
        err << "cannot render the picture " << args.at(1) << '\n';
        return EXIT_FAILURE;
    }
    bool written = false;
    if (args.at(2).endsWith(QLatin1String(".png"))) {
        written = image.save(args.at(2), "PNG");
    } else {
        QFile out(args.at(2));
        const qsizetype rowBytes = qsizetype(image.width()) * 4;
        written = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int y = 0; written && y < image.height(); ++y)
            written = out.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
        written = written && out.flush();
    }
    if (!written) {
        err << "cannot write " << args.at(2) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
