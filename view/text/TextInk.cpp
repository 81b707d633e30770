// Text drawn onto a scratch image grown until it holds all the ink, read back as runs of ink.
#include "TextInk.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <QString>

#include <algorithm>
#include <array>
#include <span>

namespace kestrune {

namespace {

// The ink of texts drawn in white over each other, their character cells' top-left at (0, 0), as
// runs relative to that point. The scratch image holds area with a margin around it, starting at
// firstMargin and doubled until no ink touches its border, since a font's bounding rectangle need
// not hold every pixel a hinted glyph sets; beyond 4 x the face's height it grows no more.
std::vector<TextImage::Run> InkOf(const Face& face, std::span<const QString> texts, const QRect& area, int firstMargin)
{
    const QFont font = MakeFont(face.pixelSize);
    std::vector<TextImage::Run> runs;
    for (int margin = firstMargin;; margin *= 2) {
        const int left = area.left() - margin;
        const int top = area.top() - margin;
        QImage scratch(area.width() + 2 * margin, area.height() + 2 * margin, QImage::Format_RGB32);
        scratch.fill(Qt::black);
        {
            QPainter painter(&scratch);
            painter.setFont(font);
            painter.setPen(Qt::white);
            for (const QString& text : texts)
                painter.drawText(QPoint(-left, face.ascent - top), text);
        }
        runs.clear();
        bool touchesBorder = false;
        for (int y = 0; y < scratch.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            const auto ink = [row](int x) { return (row[x] & 0xFFFFFF) != 0; };
            for (int x = 0; x < scratch.width();) {
                if (!ink(x)) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < scratch.width() && ink(x))
                    ++x;
                runs.push_back({y + top, start + left, x + left});
                if (y == 0 || y == scratch.height() - 1 || start == 0 || x == scratch.width())
                    touchesBorder = true;
            }
        }
        if (!touchesBorder || margin > 4 * face.height)
            return runs;
    }
}

// Where the pairs begin in the table of digit texts, after the ten single digits.
constexpr int kFirstPair = 10;

const std::array<QString, kDigitTexts>& DigitTexts()
{
    static const std::array<QString, kDigitTexts> texts = [] {
        std::array<QString, kDigitTexts> made;
        for (int n = 0; n < 10; ++n)
            made[n] = QString::number(n);
        for (int n = 0; n < 100; ++n)
            made[kFirstPair + n] = QStringLiteral("%1%2").arg(n / 10).arg(n % 10);
        return made;
    }();
    return texts;
}

}  // namespace

TextImage RenderText(const TextFaces& faces, std::string_view text)
{
    const Face& face = faces.glyphs;
    const QFontMetrics metrics(MakeFont(face.pixelSize));
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const int advance = metrics.horizontalAdvance(string);
    TextImage image;
    if (faces.scale == 1) {
        image.width = advance;
        image.height = face.height;
    } else {
        image.width = faces.scale * QFontMetrics(MakeFont(faces.box.pixelSize)).horizontalAdvance(string);
        image.height = faces.scale * faces.box.height;
    }
    // The scratch image holds the characters' own cells and their bounding rectangle, not a box of
    // a larger scale, which would cost memory for nothing.
    const QRect ink = metrics.boundingRect(string);
    const int left = std::min(0, ink.left());
    const int top = std::min(0, face.ascent + ink.top());
    const int right = std::max(advance, ink.right() + 1);
    const int bottom = std::max(face.height, face.ascent + ink.bottom() + 1);
    image.runs = InkOf(face, std::span(&string, 1), QRect(left, top, right - left, bottom - top), 2 + face.height / 8);
    for (const TextImage::Run& run : image.runs)
        if (run.y < 0 || run.y >= image.height || run.left < 0 || run.right > image.width)
            image.inkOutsideBox = true;
    return image;
}

int DigitTextIndex(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (text.size() == 1 && digit(text[0]))
        return text[0] - '0';
    if (text.size() == 2 && digit(text[0]) && digit(text[1]))
        return kFirstPair + (text[0] - '0') * 10 + (text[1] - '0');
    return -1;
}

int DigitsAdvance(const QFontMetrics& metrics)
{
    int widest = 0;
    for (const QString& text : DigitTexts())
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

// The texts are drawn over each other from one start, as TextOut draws each, so their ink is
// measured as it will be drawn. A one-digit text's ink is that of the first digit of a pair. No
// bounding rectangle is measured here, so the scratch image starts with more room than a single
// text's.
DigitsExtent MeasureDigits(const Face& face)
{
    const int advance = DigitsAdvance(QFontMetrics(MakeFont(face.pixelSize)));
    const std::span pairs = std::span(DigitTexts()).subspan(kFirstPair);
    int right = 0;
    for (const TextImage::Run& run : InkOf(face, pairs, QRect(0, 0, advance, face.height), 2 + face.height / 4))
        right = std::max(right, run.right);
    return {advance, right};
}

}  // namespace kestrune
