// The canvas's primitives (fills, outlines, ellipses, lines, copied images), written into the scan lines.
#include "Canvas.h"

#include "Colors.h"
#include "PixelRuns.h"
#include "RasterArithmetic.h"

#include <algorithm>
#include <cmath>

namespace kestrune {

Canvas::Canvas(QImage& image, TextCache& texts)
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
    , m_texts(&texts)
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

// Clips to the image's pixels and returns when nothing is left, so a rectangle wholly off the
// image, or one with right <= left, writes no row.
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
    // The caller has clipped to the logical size, but the last logical pixel can reach past the
    // image. Device width 1001 at scale 2 gives a logical width of 501, and right 501 becomes
    // 1002, which FillDeviceArea cuts back to 1001.
    FillDeviceArea(left * m_scale, top * m_scale, right * m_scale, bottom * m_scale, rgb);
}

void Canvas::FillArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb rgb)
{
    // Clipping in logical pixels before FillBlocks multiplies by the scale keeps that product
    // small, however far off the canvas the caller's coordinates lie.
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, m_width);
    bottom = std::min<std::int64_t>(bottom, m_height);
    if (left < right && top < bottom)
        FillBlocks(left, top, right, bottom, rgb);
}

void Canvas::FillSpan(std::int64_t y, std::int64_t left, std::int64_t right, QRgb rgb)
{
    // A row above or below the canvas draws nothing.
    if (y < 0 || y >= m_height)
        return;
    left = std::max<std::int64_t>(left, 0);
    right = std::min<std::int64_t>(right, m_width);
    if (left >= right)
        return;
    // At scale 1 the clipped span is the image span, so it is written straight into the row
    // without a second clip.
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
    // At a larger scale the column becomes a block s pixels wide. At scale 1 an empty range simply
    // runs no loop.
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
    // The outline is drawn with the pen and the inside with the brush; an empty rectangle draws
    // neither.
    if (right <= left || bottom <= top)
        return;
    FillSpan(top, left, right, m_pen);
    // A rectangle one row high has its top and bottom on the same row, and that row is already
    // drawn.
    if (bottom - top == 1)
        return;
    FillSpan(bottom - 1, left, right, m_pen);
    // The rows between, in one pass: outline pixel, inside, outline pixel.
    const std::int64_t yFrom = std::max<std::int64_t>(top + 1, 0);
    const std::int64_t yTo = std::min<std::int64_t>(bottom - 1, m_height);
    const std::int64_t xFrom = std::max<std::int64_t>(left + 1, 0);
    const std::int64_t xTo = std::min<std::int64_t>(right - 1, m_width);
    const bool leftShown = left >= 0 && left < m_width;
    // A rectangle one column wide has its right edge on its left edge, so that column counts as
    // the left edge only and is not written twice.
    const bool rightShown = right - 1 > left && right - 1 >= 0 && right - 1 < m_width;
    if (m_scale != 1) {
        // The same in image pixels: outline blocks of the scale's width, cut at the image's edge.
        const std::int64_t s = m_scale;
        const std::int64_t rowTo = std::min<std::int64_t>(yTo * s, m_deviceHeight);
        const std::int64_t inFrom = xFrom * s;
        const std::int64_t inTo = std::min<std::int64_t>(xTo * s, m_deviceWidth);
        // An outline block cut by the image's right edge keeps only what fits. With device width
        // 1001, scale 2 and left 500, the block is min(2, 1001 - 1000) = 1 pixel wide.
        const std::int64_t leftWidth = leftShown ? std::min<std::int64_t>(s, m_deviceWidth - left * s) : 0;
        const std::int64_t rightWidth = rightShown ? std::min<std::int64_t>(s, m_deviceWidth - (right - 1) * s) : 0;
        // When yFrom >= yTo, as for a rectangle two rows high or one clipped away, this loop does
        // not run; only the top and bottom rows are drawn.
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
    // Widths and heights of at most 2^31 keep HalfRow's squares within 64 bits; larger ellipses
    // are not drawn.
    if (right <= left || bottom <= top || right - left > kLargest || bottom - top > kLargest)
        return;
    const std::int64_t w = right - left;
    const std::int64_t h = bottom - top;
    // Doubled coordinates: a pixel x has its centre at 2x + 1; the ellipse's centre is at
    // left + right, so the doubled offset of column x is 2x + 1 - (left + right), and that of row
    // y is 2y + 1 - (top + bottom) = 2 (y - top) + 1 - h.
    const std::int64_t cx = left + right - 1;
    const auto half = [&](std::int64_t y) -> std::int64_t {
        // Rows outside the ellipse give -1, the same value HalfRow gives for a row with no pixels,
        // so "here >= 0" means the row is drawn.
        return y < top || y >= bottom ? -1 : HalfRow(w, h, 2 * (y - top) + 1 - h);
    };
    const std::int64_t yFrom = std::max<std::int64_t>(top, 0);
    const std::int64_t yTo = std::min<std::int64_t>(bottom, m_height);
    if (yFrom >= yTo)
        return;
    // Starting from the row above the first visible one makes the outline test on that row see the
    // ellipse's real neighbour, not the canvas edge.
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
    // Only moves the position; LineTo draws from it.
    m_x = x;
    m_y = y;
}

void Canvas::LineTo(std::int64_t x, std::int64_t y)
{
    const std::int64_t x0 = m_x;
    const std::int64_t y0 = m_y;
    // The position moves to the end point before any early return, so the next LineTo starts there
    // even when this one draws nothing.
    m_x = x;
    m_y = y;
    if (m_width <= 0 || m_height <= 0 || (x == x0 && y == y0))
        return;
    if (y == y0) {
        // The start point is drawn and the end point is not, in both directions: from 2 to 5 fills
        // 2 to 4, and from 5 to 2 fills 3 to 5.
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
    // VisibleSteps keeps only the steps that land on the canvas, so a long line costs its visible
    // pixels; it gives nothing when none do.
    if (const std::optional<SlantedLine::Steps> steps = VisibleSteps(line, m_width, m_height))
        WalkSteps(line, *steps, [this](std::int64_t px, std::int64_t py) {
            if (m_scale == 1)
                Row(py)[px] = m_pen;
            else
                FillBlocks(px, py, px + 1, py + 1, m_pen);
        });
}

void Canvas::CopyImages(std::int64_t y, std::span<const PlacedImage> images)
{
    if (images.empty())
        return;
    const int s = m_scale;
    // Every image is taken to have the first one's height; the visible rows are worked out once
    // from it.
    const int deviceHeight = images.front().image->height();
    const std::int64_t height = deviceHeight / s + (deviceHeight % s != 0);
    if (y >= m_height || y + height <= 0)
        return;
    const std::int64_t top = y * s;
    // The run list is a member so its storage is reused from call to call.
    m_runs.clear();
    for (const PlacedImage& placed : images) {
        const QImage& image = *placed.image;
        const std::int64_t width = image.width() / s + (image.width() % s != 0);
        if (placed.x >= m_width || placed.x + width <= 0)
            continue;
        const std::int64_t left = placed.x * s;
        const std::int64_t from = std::max<std::int64_t>(left, 0);
        // The right end is cut at the image's edge in device pixels, and the source pointer skips
        // the pixels cut at the left.
        const std::int64_t to = std::min<std::int64_t>(left + image.width(), m_deviceWidth);
        const uchar* bits = image.constBits() + (from - left) * sizeof(std::uint32_t);
        m_runs.push_back({bits, image.bytesPerLine(), from, to - from});
    }
    const std::int64_t rowFrom = std::max<std::int64_t>(top, 0);
    const std::int64_t rowTo = std::min<std::int64_t>(top + deviceHeight, m_deviceHeight);
    // Each canvas row is written across every image before moving down, so writes go one scan line
    // at a time.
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
            // An image that lies wholly within the row's width has its runs written back to back
            // without clipping.
            if (left >= 0 && left + image.Width() <= m_deviceWidth) {
                std::uint32_t* p = line + left;
                for (const RunImage::Run& run : runs) {
                    FillRun(p, run.length, run.rgb);
                    p += run.length;
                }
                continue;
            }
            // Otherwise each run is cut to the row's width, and the loop stops once a run reaches
            // the right edge.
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
    // The logical size here is the device size rounded down, so a logical pixel cut by the edge is
    // not held. Device width 1001 at scale 2 allows right <= 500, though Width() is 501.
    return left >= 0 && top >= 0 && left < right && top < bottom && right <= m_deviceWidth / m_scale
           && bottom <= m_deviceHeight / m_scale;
}

RunImage Canvas::RunsOf(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const
{
    const std::int64_t s = m_scale;
    // No clipping is done here; the rectangle must be one Holds accepts, and its pixels are read
    // at this canvas's scale.
    return RunImage(m_bits + top * s * m_stride + left * s * static_cast<qsizetype>(sizeof(std::uint32_t)), m_stride,
                    static_cast<int>((right - left) * s), static_cast<int>((bottom - top) * s));
}

}  // namespace kestrune
