// The canvas's text: each text rendered once into the text cache, then copied or drawn run by run.
#include "Canvas.h"

#include "PixelRuns.h"
#include "TextCache.h"

#include <algorithm>

namespace kestrune {

namespace {

// Boxes up to this many pixels keep a coloured copy; larger ones are drawn run by run.
constexpr int kCopiedBoxPixels = 64 * 64;

}  // namespace

Canvas::TextReach Canvas::TextReachOf(std::string_view text) const
{
    if (text.empty() || m_width <= 0 || m_height <= 0)
        return {};
    TextCache& cache = *m_texts;
    const TextFaces* faces = cache.FacesFor(m_fontHeight, m_fontWidth, m_scale);
    if (!faces)
        return {};
    const TextImage& image = cache.ImageFor(*faces, text);
    // In image pixels from the text's start first, then out to the whole logical pixels holding them.
    int left = 0;
    int top = 0;
    int right = image.width;
    int bottom = image.height;
    for (const TextImage::Run& run : image.runs) {
        left = std::min(left, run.left);
        top = std::min(top, run.y);
        right = std::max(right, run.right);
        bottom = std::max(bottom, run.y + 1);
    }
    const auto floorDivide = [s = m_scale](int v) { return v >= 0 ? v / s : -((-v + s - 1) / s); };
    const auto ceilDivide = [s = m_scale](int v) { return v >= 0 ? (v + s - 1) / s : -(-v / s); };
    return {floorDivide(left), floorDivide(top), ceilDivide(right), ceilDivide(bottom)};
}

void Canvas::TextOut(std::int64_t x, std::int64_t y, std::string_view text)
{
    if (text.empty() || m_width <= 0 || m_height <= 0)
        return;
    TextCache& cache = *m_texts;
    const TextFaces* faces = cache.FacesFor(m_fontHeight, m_fontWidth, m_scale);
    if (!faces)
        return;
    if (m_scale != 1) {
        // Ink stays within a few character cells of its box, none higher than TextCache::kMaxFontHeight, and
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
            for (const TextImage::Run& run : image.runs) {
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
    for (const TextImage::Run& run : image.runs)
        FillDeviceArea(x + run.left, y + run.y, x + run.right, y + run.y + 1, m_font);
}

}  // namespace kestrune
