// The pictures as the windows get them, read from the build's renderings or rendered on demand,
// against the same SVG drawn by Qt's SVG renderer at that size and density.
#include "Pictures.h"

#include <QIcon>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

QImage Premultiplied(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The picture drawn straight from its SVG onto a transparent pixmap of the given logical size at
// the ratio, the way a window would draw it with no renderings at hand.
QImage Drawn(const QString& name, QSize size, qreal ratio)
{
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!renderer.isValid())
        return {};
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return Premultiplied(pixmap.toImage());
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    // Every picture of the picture table, at the ratios the build renders (1, 2) and at two it
    // does not (1.5, 3): the same pixels as drawing the SVG, at the screen's pixels. At 1 and 2
    // they come from the build's rendering, so no picture falls back to the SVG unnoticed.
    void picturesAsDrawn_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("rendered");
        for (const PictureEntry& picture : pictures::kAll)
            for (const qreal ratio : {1.0, 2.0, 1.5, 3.0})
                QTest::addRow("%s at %g", picture.name, ratio)
                    << QString::fromLatin1(picture.name) << picture.size << ratio << (ratio == 1.0 || ratio == 2.0);
        // A size the build has no rendering of is rendered too.
        QTest::newRow("start at 48") << QStringLiteral("start") << QSize(48, 48) << 1.0 << false;
    }

    void picturesAsDrawn()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(bool, rendered);
        const QPixmap pixmap = Picture(name, size, ratio);
        QCOMPARE(pixmap.size(), size * ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        const QImage drawn = Drawn(name, size, ratio);
        QVERIFY(!drawn.isNull());
        QVERIFY(Premultiplied(pixmap.toImage()) == drawn);
        const QImage rendering = Rendering(name, size * ratio);
        QCOMPARE(!rendering.isNull(), rendered);
        if (rendered)
            QVERIFY(rendering == drawn);
    }

    void missingPictureIsEmpty()
    {
        QVERIFY(Picture(QStringLiteral("no such picture"), QSize(32, 32), 1).isNull());
        QVERIFY(Rendering(QStringLiteral("no such picture"), QSize(32, 32)).isNull());
        QVERIFY(RenderSvg(QStringLiteral(":/pictures/no such picture.svg"), QSize(32, 32), 1).isNull());
    }

    // The window system asks a scalable icon for these sides; each gives what the SVG gives.
    void gameIconAsDrawn_data()
    {
        QTest::addColumn<int>("side");
        for (const int side : pictures::kIconSides)
            QTest::addRow("%d", side) << side;
    }

    void gameIconAsDrawn()
    {
        QFETCH(int, side);
        const QIcon icon = GameIcon();
        QVERIFY(icon.availableSizes().contains(QSize(side, side)));
        const QImage shown = Premultiplied(icon.pixmap(QSize(side, side), 1.0).toImage());
        QCOMPARE(shown.size(), QSize(side, side));
        const QImage drawn = Drawn(QString::fromLatin1(pictures::kIcon), QSize(side, side), 1);
        QVERIFY(shown == drawn);
        QVERIFY(Rendering(QString::fromLatin1(pictures::kIcon), QSize(side, side)) == drawn);
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
