// The canvas primitives, written straight into the image's scan lines, and the cache of rendered texts.
#include "Canvas.h"

#include "Colors.h"
#include "WideArithmetic.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrune {

namespace {

// ---- Text ----

// A size of the sans-serif face: its pixel size and the character cell it gives; a pixel size of
// 0 is no face.
struct Face {
    int pixelSize = 0;
    int height = 0;
    int ascent = 0;
    friend bool operator==(const Face&, const Face&) = default;
};

// The face whose characters are drawn, and the face whose box they are drawn on at a scale: the
// same one at scale 1.
struct TextFaces {
    Face glyphs;
    Face box;
    int scale = 1;
    friend bool operator==(const TextFaces&, const TextFaces&) = default;
};

// Ink of a text, row by row, relative to the top-left of its character cell box; right excluded.
struct InkRun {
    int y;
    int left;
    int right;
};

struct TextImage {
    int width = 0;   // advance width of the text: the box's width
    int height = 0;  // the character cell height: the box's height
    std::vector<InkRun> runs;
    bool inkOutsideBox = false;
    // The box ready to copy, for small boxes only, in the colours it was last drawn with.
    std::vector<std::uint32_t> pixels;
    QRgb pixelsFont = 0;
    QRgb pixelsBrush = 0;
};

// Boxes up to this many pixels keep a coloured copy; larger ones are drawn run by run.
constexpr int kCopiedBoxPixels = 64 * 64;

QFont MakeFont(int pixelSize)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPixelSize(pixelSize);
    return font;
}

TextImage RenderText(const TextFaces& faces, std::string_view text)
{
    const Face& face = faces.glyphs;
    const QFont font = MakeFont(face.pixelSize);
    const QFontMetrics metrics(font);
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
    const QRect ink = metrics.boundingRect(string);
    // The scratch image is made larger until no ink touches its border, since a font's bounding
    // rectangle need not hold every pixel a hinted glyph sets. It holds the characters' own cells,
    // not a box of a larger scale, which would cost memory for nothing.
    for (int margin = 2 + face.height / 8;; margin *= 2) {
        const int left = std::min(0, ink.left()) - margin;
        const int top = std::min(0, face.ascent + ink.top()) - margin;
        const int right = std::max(advance, ink.right() + 1) + margin;
        const int bottom = std::max(face.height, face.ascent + ink.bottom() + 1) + margin;
        QImage scratch(right - left, bottom - top, QImage::Format_RGB32);
        scratch.fill(Qt::black);
        {
            QPainter painter(&scratch);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QPoint(-left, face.ascent - top), string);
        }
        const QRgb background = qRgb(0, 0, 0);
        image.runs.clear();
        bool touchesBorder = false;
        for (int y = 0; y < scratch.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < scratch.width();) {
                if (row[x] == background) {
                    ++x;
                    continue;
                }
                const int start = x;
                while (x < scratch.width() && row[x] != background)
                    ++x;
                image.runs.push_back({y + top, start + left, x + left});
                if (y == 0 || y == scratch.height() - 1 || start == 0 || x == scratch.width())
                    touchesBorder = true;
            }
        }
        if (!touchesBorder || margin > 4 * face.height)
            break;
    }
    for (const InkRun& run : image.runs)
        if (run.y < 0 || run.y >= image.height || run.left < 0 || run.right > image.width)
            image.inkOutsideBox = true;
    return image;
}

// Fonts and rendered texts live as long as the program: one height's texts at a time, since a
// painting uses one height throughout.
class TextCache {
public:
    static TextCache& Instance()
    {
        static TextCache cache;
        return cache;
    }

    // The faces for a character cell of height logical pixels and texts of digits at most width
    // logical pixels wide at a scale, or none.
    const TextFaces* FacesFor(int height, int width, int scale)
    {
        if (height == m_lastHeight && width == m_lastWidth && scale == m_lastScale)
            return m_lastFaces.glyphs.pixelSize > 0 ? &m_lastFaces : nullptr;
        // Fonts need the GUI application; without one there is no text to draw.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return nullptr;
        TextFaces faces;
        faces.box = FindFace(height, width, Extent::kBoxAndInk);
        faces.scale = scale;
        if (faces.box.pixelSize > 0 && scale == 1) {
            faces.glyphs = faces.box;
        } else if (faces.box.pixelSize > 0) {
            const auto scaled = [scale](int logical, std::int64_t limit) {
                return static_cast<int>(std::min<std::int64_t>(std::int64_t{scale} * logical, limit));
            };
            // The box is the scale-1 face's, made larger; of these characters only the ink counts.
            faces.glyphs = FindFace(scaled(height, Canvas::kMaxFontHeight),
                                    width == Canvas::kAnyWidth ? width : scaled(width, Canvas::kAnyWidth - 1),
                                    Extent::kInk);
        }
        m_lastHeight = height;
        m_lastWidth = width;
        m_lastScale = scale;
        m_lastFaces = faces;
        return m_lastFaces.glyphs.pixelSize > 0 ? &m_lastFaces : nullptr;
    }

    TextImage& ImageFor(const TextFaces& faces, std::string_view text)
    {
        if (faces != m_imageFaces) {
            for (auto& slot : m_numbers)
                slot.reset();
            m_others.clear();
            m_imageFaces = faces;
        }
        // Counts of one or two digits, the texts of every painting, go to fixed slots.
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        std::unique_ptr<TextImage>* slot = nullptr;
        if (text.size() == 1 && digit(text[0]))
            slot = &m_numbers[text[0] - '0'];
        else if (text.size() == 2 && digit(text[0]) && digit(text[1]))
            slot = &m_numbers[10 + (text[0] - '0') * 10 + (text[1] - '0')];
        if (!slot) {
            if (m_others.size() > 256)
                m_others.clear();
            slot = &m_others[std::string(text)];
        }
        if (!*slot)
            *slot = std::make_unique<TextImage>(RenderText(faces, text));
        return **slot;
    }

private:
    // What of a text must stay within a width: its box and its ink, or its ink alone.
    enum class Extent { kBoxAndInk, kInk };

    Face FindFace(int height, int width, Extent extent)
    {
        if (height < 1 || width < 1)
            return {};
        height = std::min(height, Canvas::kMaxFontHeight);
        const std::int64_t key = std::int64_t{height} << 33 | std::int64_t{extent == Extent::kInk} << 32
                                 | static_cast<std::uint32_t>(width);
        if (const auto found = m_faces.find(key); found != m_faces.end())
            return found->second;
        if (m_faces.size() > 64)
            m_faces.clear();
        Face face;
        // The character cell grows with the pixel size and is at least as high as it in the faces
        // we meet, so the largest fitting pixel size is searched for in 1..height.
        int low = 1, high = height;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const Face candidate = FaceOfSize(middle);
            if (candidate.height <= height) {
                face = candidate;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        if (width != Canvas::kAnyWidth && face.pixelSize > 0 && DigitsReach(face, extent) > width)
            face = NarrowerFace(face.pixelSize - 1, width, extent);
        m_faces[key] = face;
        return face;
    }

    static Face FaceOfSize(int pixelSize)
    {
        const QFontMetrics metrics(MakeFont(pixelSize));
        return {pixelSize, metrics.height(), metrics.ascent()};
    }

    // The largest face up to a pixel size in which every text of digits reaches at most width.
    // Advances and ink grow with the size. The search narrows by the advances, which cost no
    // drawing; where only the ink counts, which stays a few pixels short of the advance in large
    // faces, it goes on above that by the ink. Then it steps down past any size whose ink still
    // reaches too far, so the face returned has always been checked whole.
    Face NarrowerFace(int upTo, int width, Extent extent)
    {
        const auto largest = [](int low, int high, int found, const auto& fits) {
            while (low <= high) {
                const int middle = low + (high - low) / 2;
                if (fits(middle)) {
                    found = middle;
                    low = middle + 1;
                } else {
                    high = middle - 1;
                }
            }
            return found;
        };
        int found = largest(1, upTo, 0, [&](int size) { return DigitsAdvance(QFontMetrics(MakeFont(size))) <= width; });
        if (extent == Extent::kInk)
            found = largest(found + 1, upTo, found,
                            [&](int size) { return DigitsReach(FaceOfSize(size), extent) <= width; });
        for (int size = found; size >= 1; --size) {
            const Face face = FaceOfSize(size);
            if (DigitsReach(face, extent) <= width)
                return face;
        }
        return {};
    }

    // The texts of one or two decimal digits: the counts, and every digit pair besides.
    static const std::array<QString, 110>& DigitTexts()
    {
        static const std::array<QString, 110> texts = [] {
            std::array<QString, 110> made;
            for (int n = 0; n < 10; ++n)
                made[n] = QString::number(n);
            for (int n = 0; n < 100; ++n)
                made[10 + n] = QStringLiteral("%1%2").arg(n / 10).arg(n % 10);
            return made;
        }();
        return texts;
    }

    static int DigitsAdvance(const QFontMetrics& metrics)
    {
        int widest = 0;
        for (const QString& text : DigitTexts())
            widest = std::max(widest, metrics.horizontalAdvance(text));
        return widest;
    }

    // How far right of its start any text of digits reaches in a face: its box or its ink,
    // whichever goes further, or its ink alone.
    int DigitsReach(const Face& face, Extent extent)
    {
        auto found = m_digits.find(face.pixelSize);
        if (found == m_digits.end()) {
            if (m_digits.size() > 1024)
                m_digits.clear();
            found = m_digits.emplace(face.pixelSize, MeasureDigits(face)).first;
        }
        const DigitsExtent& digits = found->second;
        return extent == Extent::kBoxAndInk ? std::max(digits.advance, digits.ink) : digits.ink;
    }

    struct DigitsExtent {
        int advance = 0;  // of the widest text
        int ink = 0;      // the furthest right any text's ink reaches
    };

    // The texts are drawn over each other from one start, as TextOut draws each, so their ink is
    // measured as it will be drawn. A one-digit text's ink is that of the first digit of a pair.
    static DigitsExtent MeasureDigits(const Face& face)
    {
        const QFont font = MakeFont(face.pixelSize);
        const QFontMetrics metrics(font);
        const int advance = DigitsAdvance(metrics);
        // As for RenderText, the scratch image grows until no ink touches its border.
        for (int margin = 2 + face.height / 4;; margin *= 2) {
            QImage scratch(advance + 2 * margin, face.height + 2 * margin, QImage::Format_RGB32);
            scratch.fill(Qt::black);
            {
                QPainter painter(&scratch);
                painter.setFont(font);
                painter.setPen(Qt::white);
                for (auto text = DigitTexts().begin() + 10; text != DigitTexts().end(); ++text)
                    painter.drawText(QPoint(margin, margin + face.ascent), *text);
            }
            int right = 0;
            bool touchesBorder = false;
            for (int y = 0; y < scratch.height(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
                for (int x = scratch.width() - 1; x >= 0; --x)
                    if ((row[x] & 0xFFFFFF) != 0) {
                        right = std::max(right, x - margin + 1);
                        touchesBorder = touchesBorder || y == 0 || y == scratch.height() - 1 || x == scratch.width() - 1;
                        break;
                    }
            }
            if (!touchesBorder || margin > 4 * face.height)
                return {advance, right};
        }
    }

    std::unordered_map<std::int64_t, Face> m_faces;
    std::unordered_map<int, DigitsExtent> m_digits;  // by pixel size
    int m_lastHeight = 0;
    int m_lastWidth = 0;
    int m_lastScale = 0;
    TextFaces m_lastFaces;
    TextFaces m_imageFaces;
    std::array<std::unique_ptr<TextImage>, 110> m_numbers;
    std::unordered_map<std::string, std::unique_ptr<TextImage>> m_others;
};

// Rows of a few pixels are the common case (cells of 16 pixels): four pixels per move beat a
// call into the library.
void FillPixels(std::uint32_t* p, std::int64_t count, std::uint32_t rgb)
{
    if (count >= 64) {
        std::fill_n(p, count, rgb);
        return;
    }
    const std::uint32_t four[4] = {rgb, rgb, rgb, rgb};
    for (; count >= 4; count -= 4, p += 4)
        std::memcpy(p, four, sizeof four);
    for (; count > 0; --count)
        *p++ = rgb;
}

// Inlined into the row loop of CopyImages, where a call per short row costs as much as the copy.
inline void CopyPixels(std::uint32_t* to, const std::uint32_t* from, std::int64_t count)
{
    if (count >= 64) {
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
        return;
    }
    if (count >= 4) {
        // Four at a time; the last four end where the copy ends and may overlap the ones before.
        for (std::int64_t done = 0; done + 4 < count; done += 4)
            std::memcpy(to + done, from + done, 4 * sizeof(std::uint32_t));
        std::memcpy(to + count - 4, from + count - 4, 4 * sizeof(std::uint32_t));
        return;
    }
    for (; count > 0; --count)
        *to++ = *from++;
}

// Inlined into the row loop of CopyRunImages: most runs are a few pixels wide (edges, strokes of
// digits), where a call per run costs as much as its pixels.
inline void FillRun(std::uint32_t* p, std::uint32_t count, std::uint32_t rgb)
{
    const std::uint32_t four[4] = {rgb, rgb, rgb, rgb};
    for (; count >= 4; count -= 4, p += 4)
        std::memcpy(p, four, sizeof four);
    for (; count > 0; --count)
        *p++ = rgb;
}

// ---- Ellipse ----

// Half the extent of one row of an ellipse w x h, in doubled units measured from the centre:
// the largest X of the parity of w - 1 with X^2 h^2 + Y^2 w^2 <= w^2 h^2, where Y is the row's
// doubled offset from the centre; -1 for an empty row. Pixel centres sit at odd doubled offsets
// for an even size and at even ones for an odd size, which is what the parity keeps.
// w and h are at most 2^31, so every square below fits in 64 bits and only the products of two
// squares need the wide arithmetic.
std::int64_t HalfRow(std::int64_t w, std::int64_t h, std::int64_t Y)
{
    const std::int64_t hh = h * h;
    if (Y * Y >= hh)
        return -1;
    const Unsigned128 limit = MultiplyWide(static_cast<std::uint64_t>(w * w), static_cast<std::uint64_t>(hh - Y * Y));
    const auto outside = [&](std::int64_t X) {
        return MultiplyWide(static_cast<std::uint64_t>(X * X), static_cast<std::uint64_t>(hh)) > limit;
    };
    std::int64_t X = static_cast<std::int64_t>(static_cast<double>(w) * std::sqrt(static_cast<double>(hh - Y * Y)) /
                                               static_cast<double>(h));
    while (X > 0 && outside(X))
        --X;
    while (!outside(X + 1))
        ++X;
    if ((X - (w - 1)) % 2 != 0)
        --X;
    return X;
}

// ---- Lines ----

// A line that is neither horizontal nor vertical, from (x0, y0) to (x1, y1) with the end left out,
// walked in steps along its longer (major) axis: step s = 0 .. n - 1 lies at a0 + sa s on that
// axis and at b0 + sb q(s) across it, where q(s) = floor((2 s m + n) / (2 n)) is the nearest to
// s m / n, a tie rounded up. Coordinates within +-2^60 keep every difference, limit and doubled
// value below 2^62; only the products with n or m need the wide arithmetic.
struct SlantedLine {
    SlantedLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1)
    {
        const std::int64_t dx = x1 - x0;
        const std::int64_t dy = y1 - y0;
        xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        const std::int64_t majorDelta = xMajor ? dx : dy;
        const std::int64_t minorDelta = xMajor ? dy : dx;
        a0 = xMajor ? x0 : y0;
        b0 = xMajor ? y0 : x0;
        sa = majorDelta > 0 ? 1 : -1;
        sb = minorDelta > 0 ? 1 : -1;
        n = majorDelta * sa;
        m = minorDelta * sb;
    }

    bool xMajor;
    std::int64_t a0;  // start on the major axis
    std::int64_t b0;  // start on the minor axis
    int sa;           // direction on the major axis, 1 or -1
    int sb;           // direction on the minor axis, 1 or -1
    std::int64_t n;   // length on the major axis
    std::int64_t m;   // length on the minor axis, 1 to n
};

// Steps first to last, both included.
struct StepRange {
    std::int64_t first;
    std::int64_t last;
};

// The steps whose pixel lies on an image width x height, or none: clipped by arithmetic, so a
// line costs what its visible part costs however far it reaches.
std::optional<StepRange> VisibleSteps(const SlantedLine& line, std::int64_t width, std::int64_t height)
{
    const std::int64_t majorLimit = line.xMajor ? width : height;
    const std::int64_t minorLimit = line.xMajor ? height : width;
    // The steps whose major coordinate lies on the image...
    StepRange steps = line.sa > 0 ? StepRange{std::max<std::int64_t>(0, -line.a0),
                                              std::min(line.n - 1, majorLimit - 1 - line.a0)}
                                  : StepRange{std::max<std::int64_t>(0, line.a0 - (majorLimit - 1)),
                                              std::min(line.n - 1, line.a0)};
    // ... and whose minor coordinate does: q(s) is non-decreasing, so qFrom <= q(s) <= qTo is a
    // range of steps.
    const std::int64_t qFrom = std::max<std::int64_t>(0, line.sb > 0 ? -line.b0 : line.b0 - (minorLimit - 1));
    const std::int64_t qTo = std::min(line.m, line.sb > 0 ? minorLimit - 1 - line.b0 : line.b0);
    if (qFrom > qTo)
        return std::nullopt;
    steps.first = std::max(steps.first, CeilMultiplyDivide(2 * qFrom - 1, line.n, 2 * line.m));
    steps.last = std::min(steps.last, CeilMultiplyDivide(2 * qTo + 1, line.n, 2 * line.m) - 1);
    if (steps.first > steps.last)
        return std::nullopt;
    return steps;
}

// Calls plot(x, y) for the pixel of every step of the range, in order, carrying q(s) and the
// remainder of its division from step to step.
template <typename Plot>
void WalkSteps(const SlantedLine& line, StepRange steps, Plot plot)
{
    const Division64 start = MultiplyAddDivide(2 * steps.first, line.m, line.n, 2 * line.n);
    std::int64_t q = start.quotient;
    std::int64_t remainder = start.remainder;
    for (std::int64_t s = steps.first; s <= steps.last; ++s) {
        const std::int64_t major = line.a0 + line.sa * s;
        const std::int64_t minor = line.b0 + line.sb * q;
        plot(line.xMajor ? major : minor, line.xMajor ? minor : major);
        // remainder < 2 n and 2 m <= 2 n, both below 2^62: the sum cannot overflow.
        remainder += 2 * line.m;
        if (remainder >= 2 * line.n) {
            remainder -= 2 * line.n;
            ++q;
        }
    }
}

}  // namespace

// ---- Canvas ----

Canvas::Canvas(QImage& image)
    : m_bits(image.bits())
    , m_stride(image.bytesPerLine())
    , m_deviceWidth(m_bits ? image.width() : 0)
    , m_deviceHeight(m_bits ? image.height() : 0)
    , m_scale(ScaleFor(image.devicePixelRatio()))
    , m_width(m_deviceWidth / m_scale + (m_deviceWidth % m_scale != 0))
    , m_height(m_deviceHeight / m_scale + (m_deviceHeight % m_scale != 0))
    , m_brush(ToRgb(0xFFFFFF))
    , m_pen(ToRgb(0))
    , m_font(ToRgb(0))
{
}

int Canvas::ScaleFor(double devicePixelRatio)
{
    if (!(devicePixelRatio > 1))
        return 1;
    if (devicePixelRatio >= kMaxScale)
        return kMaxScale;
    return static_cast<int>(std::ceil(devicePixelRatio - 0.001));
}

void Canvas::SetBrushColor(Color color)
{
    m_brush = ToRgb(color);
}

void Canvas::SetPenColor(Color color)
{
    m_pen = ToRgb(color);
}

void Canvas::SetFontColor(Color color)
{
    m_font = ToRgb(color);
}

void Canvas::SetFontHeight(int height)
{
    m_fontHeight = height;
}

void Canvas::SetFontWidth(int width)
{
    m_fontWidth = width;
}

std::optional<QFont> Canvas::TextFont(int height, int width)
{
    if (const TextFaces* faces = TextCache::Instance().FacesFor(height, width, 1))
        return MakeFont(faces->glyphs.pixelSize);
    return std::nullopt;
}

void Canvas::FillDeviceArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb rgb)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, m_deviceWidth);
    bottom = std::min<std::int64_t>(bottom, m_deviceHeight);
    if (left >= right || top >= bottom)
        return;
    for (std::int64_t y = top; y < bottom; ++y)
        FillPixels(Row(y) + left, right - left, rgb);
}

void Canvas::FillBlocks(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb rgb)
{
    FillDeviceArea(left * m_scale, top * m_scale, right * m_scale, bottom * m_scale, rgb);
}

void Canvas::FillArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb rgb)
{
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, m_width);
    bottom = std::min<std::int64_t>(bottom, m_height);
    if (left < right && top < bottom)
        FillBlocks(left, top, right, bottom, rgb);
}

void Canvas::FillSpan(std::int64_t y, std::int64_t left, std::int64_t right, QRgb rgb)
{
    if (y < 0 || y >= m_height)
        return;
    left = std::max<std::int64_t>(left, 0);
    right = std::min<std::int64_t>(right, m_width);
    if (left >= right)
        return;
    if (m_scale == 1)
        FillPixels(Row(y) + left, right - left, rgb);
    else
        FillBlocks(left, y, right, y + 1, rgb);
}

void Canvas::FillColumn(std::int64_t x, std::int64_t top, std::int64_t bottom, QRgb rgb)
{
    if (x < 0 || x >= m_width)
        return;
    top = std::max<std::int64_t>(top, 0);
    bottom = std::min<std::int64_t>(bottom, m_height);
    if (m_scale != 1) {
        if (top < bottom)
            FillBlocks(x, top, x + 1, bottom, rgb);
        return;
    }
    for (std::int64_t y = top; y < bottom; ++y)
        Row(y)[x] = rgb;
}

void Canvas::Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    if (right <= left || bottom <= top)
        return;
    FillSpan(top, left, right, m_pen);
    if (bottom - top == 1)
        return;
    FillSpan(bottom - 1, left, right, m_pen);
    // The rows between, in one pass: outline pixel, inside, outline pixel.
    const std::int64_t yFrom = std::max<std::int64_t>(top + 1, 0);
    const std::int64_t yTo = std::min<std::int64_t>(bottom - 1, m_height);
    const std::int64_t xFrom = std::max<std::int64_t>(left + 1, 0);
    const std::int64_t xTo = std::min<std::int64_t>(right - 1, m_width);
    const bool leftShown = left >= 0 && left < m_width;
    const bool rightShown = right - 1 > left && right - 1 >= 0 && right - 1 < m_width;
    if (m_scale != 1) {
        // The same in image pixels: outline blocks of the scale's width, cut at the image's edge.
        const std::int64_t s = m_scale;
        const std::int64_t rowTo = std::min<std::int64_t>(yTo * s, m_deviceHeight);
        const std::int64_t inFrom = xFrom * s;
        const std::int64_t inTo = std::min<std::int64_t>(xTo * s, m_deviceWidth);
        const std::int64_t leftWidth = leftShown ? std::min<std::int64_t>(s, m_deviceWidth - left * s) : 0;
        const std::int64_t rightWidth = rightShown ? std::min<std::int64_t>(s, m_deviceWidth - (right - 1) * s) : 0;
        for (std::int64_t y = yFrom * s; y < rowTo; ++y) {
            std::uint32_t* row = Row(y);
            if (leftWidth > 0)
                FillPixels(row + left * s, leftWidth, m_pen);
            if (inFrom < inTo)
                FillPixels(row + inFrom, inTo - inFrom, m_brush);
            if (rightWidth > 0)
                FillPixels(row + (right - 1) * s, rightWidth, m_pen);
        }
        return;
    }
    for (std::int64_t y = yFrom; y < yTo; ++y) {
        std::uint32_t* row = Row(y);
        if (leftShown)
            row[left] = m_pen;
        if (xFrom < xTo)
            FillPixels(row + xFrom, xTo - xFrom, m_brush);
        if (rightShown)
            row[right - 1] = m_pen;
    }
}

void Canvas::FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    FillArea(left, top, right, bottom, m_brush);
}

void Canvas::Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    constexpr std::int64_t kLargest = std::int64_t{1} << 31;
    if (right <= left || bottom <= top || right - left > kLargest || bottom - top > kLargest)
        return;
    const std::int64_t w = right - left;
    const std::int64_t h = bottom - top;
    // Doubled coordinates: a pixel x has its centre at 2x + 1; the ellipse's centre is at
    // left + right, so the doubled offset of column x is 2x + 1 - (left + right), and that of row
    // y is 2y + 1 - (top + bottom) = 2 (y - top) + 1 - h.
    const std::int64_t cx = left + right - 1;
    const auto half = [&](std::int64_t y) -> std::int64_t {
        return y < top || y >= bottom ? -1 : HalfRow(w, h, 2 * (y - top) + 1 - h);
    };
    const std::int64_t yFrom = std::max<std::int64_t>(top, 0);
    const std::int64_t yTo = std::min<std::int64_t>(bottom, m_height);
    if (yFrom >= yTo)
        return;
    std::int64_t above = half(yFrom - 1);
    std::int64_t here = half(yFrom);
    for (std::int64_t y = yFrom; y < yTo; ++y) {
        const std::int64_t below = half(y + 1);
        if (here >= 0) {
            // A pixel is inside the outline when its row neighbours and the rows above and
            // below all hold it; the rows share the centre, so the narrowest of them decides.
            const std::int64_t inner = std::min({here - 2, above, below});
            const auto column = [&](std::int64_t doubled) { return doubled / 2; };
            if (inner < 0) {
                FillSpan(y, column(cx - here), column(cx + here) + 1, m_pen);
            } else {
                FillSpan(y, column(cx - here), column(cx - inner), m_pen);
                FillSpan(y, column(cx - inner), column(cx + inner) + 1, m_brush);
                FillSpan(y, column(cx + inner) + 1, column(cx + here) + 1, m_pen);
            }
        }
        above = here;
        here = below;
    }
}

void Canvas::MoveTo(std::int64_t x, std::int64_t y)
{
    m_x = x;
    m_y = y;
}

void Canvas::LineTo(std::int64_t x, std::int64_t y)
{
    const std::int64_t x0 = m_x;
    const std::int64_t y0 = m_y;
    m_x = x;
    m_y = y;
    if (m_width <= 0 || m_height <= 0 || (x == x0 && y == y0))
        return;
    if (y == y0) {
        if (x > x0)
            FillSpan(y0, x0, x, m_pen);
        else
            FillSpan(y0, x + 1, x0 + 1, m_pen);
        return;
    }
    if (x == x0) {
        if (y > y0)
            FillColumn(x0, y0, y, m_pen);
        else
            FillColumn(x0, y + 1, y0 + 1, m_pen);
        return;
    }
    const SlantedLine line(x0, y0, x, y);
    if (const std::optional<StepRange> steps = VisibleSteps(line, m_width, m_height))
        WalkSteps(line, *steps, [this](std::int64_t px, std::int64_t py) {
            if (m_scale == 1)
                Row(py)[px] = m_pen;
            else
                FillBlocks(px, py, px + 1, py + 1, m_pen);
        });
}

Canvas::TextReach Canvas::TextReachOf(std::string_view text) const
{
    if (text.empty() || m_width <= 0 || m_height <= 0)
        return {};
    TextCache& cache = TextCache::Instance();
    const TextFaces* faces = cache.FacesFor(m_fontHeight, m_fontWidth, m_scale);
    if (!faces)
        return {};
    const TextImage& image = cache.ImageFor(*faces, text);
    // In image pixels from the text's start first, then out to the whole logical pixels holding them.
    int left = 0;
    int top = 0;
    int right = image.width;
    int bottom = image.height;
    for (const InkRun& run : image.runs) {
        left = std::min(left, run.left);
        top = std::min(top, run.y);
        right = std::max(right, run.right);
        bottom = std::max(bottom, run.y + 1);
    }
    const auto floorDivide = [s = m_scale](int v) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
    const auto ceilDivide = [s = m_scale](int v) { return v >= 0 ? (v + s - 1) / s : -(-v / s); };
    return {floorDivide(left), floorDivide(top), ceilDivide(right), ceilDivide(bottom)};
}

void Canvas::CopyImages(std::int64_t y, std::span<const PlacedImage> images)
{
    if (images.empty())
        return;
    const int s = m_scale;
    const int deviceHeight = images.front().image->height();
    const std::int64_t height = deviceHeight / s + (deviceHeight % s != 0);
    if (y >= m_height || y + height <= 0)
        return;
    const std::int64_t top = y * s;
    m_runs.clear();
    for (const PlacedImage& placed : images) {
        const QImage& image = *placed.image;
        const std::int64_t width = image.width() / s + (image.width() % s != 0);
        if (placed.x >= m_width || placed.x + width <= 0)
            continue;
        const std::int64_t left = placed.x * s;
        const std::int64_t from = std::max<std::int64_t>(left, 0);
        const std::int64_t to = std::min<std::int64_t>(left + image.width(), m_deviceWidth);
        const uchar* bits = image.constBits() + (from - left) * sizeof(std::uint32_t);
        m_runs.push_back({bits, image.bytesPerLine(), from, to - from});
    }
    const std::int64_t rowFrom = std::max<std::int64_t>(top, 0);
    const std::int64_t rowTo = std::min<std::int64_t>(top + deviceHeight, m_deviceHeight);
    for (std::int64_t row = rowFrom; row < rowTo; ++row) {
        std::uint32_t* const line = Row(row);
        for (const CopiedRun& run : m_runs)
            CopyPixels(line + run.to, reinterpret_cast<const std::uint32_t*>(run.from + (row - top) * run.fromStride),
                       run.count);
    }
}

void Canvas::CopyRunImages(std::int64_t y, std::span<const PlacedRunImage> images)
{
    if (images.empty())
        return;
    const int s = m_scale;
    const int deviceHeight = images.front().image->Height();
    const std::int64_t height = deviceHeight / s + (deviceHeight % s != 0);
    if (y >= m_height || y + height <= 0)
        return;
    const std::int64_t top = y * s;
    const std::int64_t rowFrom = std::max<std::int64_t>(top, 0);
    const std::int64_t rowTo = std::min<std::int64_t>(top + deviceHeight, m_deviceHeight);
    for (std::int64_t row = rowFrom; row < rowTo; ++row) {
        std::uint32_t* const line = Row(row);
        for (const PlacedRunImage& placed : images) {
            const RunImage& image = *placed.image;
            const std::int64_t width = image.Width() / s + (image.Width() % s != 0);
            if (placed.x >= m_width || placed.x + width <= 0)
                continue;
            const std::int64_t left = placed.x * s;
            const std::span<const RunImage::Run> runs = image.Row(static_cast<int>(row - top));
            if (left >= 0 && left + image.Width() <= m_deviceWidth) {
                std::uint32_t* p = line + left;
                for (const RunImage::Run& run : runs) {
                    FillRun(p, run.length, run.rgb);
                    p += run.length;
                }
                continue;
            }
            std::int64_t x = left;
            for (const RunImage::Run& run : runs) {
                const std::int64_t from = std::max<std::int64_t>(x, 0);
                x += run.length;
                const std::int64_t to = std::min<std::int64_t>(x, m_deviceWidth);
                if (from < to)
                    FillPixels(line + from, to - from, run.rgb);
                if (x >= m_deviceWidth)
                    break;
            }
        }
    }
}

bool Canvas::Holds(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
{
    return left >= 0 && top >= 0 && left < right && top < bottom && right <= m_deviceWidth / m_scale
           && bottom <= m_deviceHeight / m_scale;
}

RunImage Canvas::RunsOf(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
{
    const std::int64_t s = m_scale;
    return RunImage(m_bits + top * s * m_stride + left * s * static_cast<qsizetype>(sizeof(std::uint32_t)), m_stride,
                    static_cast<int>((right - left) * s), static_cast<int>((bottom - top) * s));
}

void Canvas::TextOut(std::int64_t x, std::int64_t y, std::string_view text)
{
    if (text.empty() || m_width <= 0 || m_height <= 0)
        return;
    TextCache& cache = TextCache::Instance();
    const TextFaces* faces = cache.FacesFor(m_fontHeight, m_fontWidth, m_scale);
    if (!faces)
        return;
    if (m_scale != 1) {
        // Ink stays within a few character cells of its box, none higher than kMaxFontHeight, and
        // no image is 2^40 pixels wide: a text this far off shows nothing, a nearer one has image
        // coordinates well within range.
        constexpr std::int64_t kFar = std::int64_t{1} << 40;
        if (x < -kFar || x > kFar || y < -kFar || y > kFar)
            return;
        x *= m_scale;
        y *= m_scale;
    }
    // From here on, image pixels.
    TextImage& image = cache.ImageFor(*faces, text);
    const std::int64_t right = x + image.width;
    const std::int64_t bottom = y + image.height;
    const bool boxInside = x >= 0 && y >= 0 && right <= m_deviceWidth && bottom <= m_deviceHeight;
    if (boxInside && image.width * image.height <= kCopiedBoxPixels) {
        if (image.pixels.empty() || image.pixelsFont != m_font || image.pixelsBrush != m_brush) {
            image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, m_brush);
            for (const InkRun& run : image.runs) {
                if (run.y < 0 || run.y >= image.height)
                    continue;
                const int from = std::max(run.left, 0);
                const int to = std::min(run.right, image.width);
                if (from < to)
                    std::fill_n(image.pixels.begin() + run.y * image.width + from, to - from, m_font);
            }
            image.pixelsFont = m_font;
            image.pixelsBrush = m_brush;
        }
        for (int row = 0; row < image.height; ++row)
            CopyPixels(Row(y + row) + x, image.pixels.data() + row * image.width, image.width);
        if (!image.inkOutsideBox)
            return;
    } else {
        FillDeviceArea(x, y, right, bottom, m_brush);
    }
    for (const InkRun& run : image.runs)
        FillDeviceArea(x + run.left, y + run.y, x + run.right, y + run.y + 1, m_font);
}

}  // namespace kestrune
