// A drawing surface over a QImage with the pixel rules the board painting relies on.
// The board painter (painter/) reaches the canvas through this header alone, as it paints on a
// Canvas and makes and copies its stamps (images and RunImage) with it.
#pragma once

#include "Drawing.h"
#include "RunImage.h"
#include "Types.h"

#include <QImage>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kestrune {

class TextCache;

// The drawing calls of Drawing.h, written straight into the image's scan lines. Every primitive
// clips to the image first, so a primitive costs what its visible part costs however far it
// reaches beyond the image.
//
// Coordinates are logical pixels. On an image whose device pixel ratio gives the scale s (see
// ScaleFor), logical pixel (x, y) is the block of s x s image pixels from (s x, s y), so every
// shape covers exactly the blocks of the logical pixels it covers at scale 1. Only the characters
// of text are finer: they are drawn at the image's own resolution (see TextOut).
//
// Beside the drawing calls, the copies the board painter (painter/BoardPainter.h) makes a painting
// fast with: cells drawn once and copied into place as images or as runs.
class Canvas : public Drawing {
public:
    // Draws into image, which must be Format_RGB32 and must neither be destroyed nor reallocated
    // while the canvas lives. The scale is ScaleFor(image.devicePixelRatio()). Text comes from
    // texts, which must outlive the canvas: whoever paints again and again keeps one for all its
    // canvases, so each text is rendered once.
    Canvas(QImage& image, TextCache& texts);

    // The cache the text comes from, for a canvas over another image that draws the same texts.
    TextCache& Texts() const { return *m_texts; }

    // The whole number of image pixels per logical pixel for a device pixel ratio: the ratio
    // rounded up, so a fractional ratio (1.25, 1.5) gets at least as many pixels as the screen has
    // and the screen shrinks the image, which keeps every logical line visible; a ratio within
    // 1/1000 above a whole number counts as that number. Ratios of 1 or below, and not-a-number,
    // give 1; the scale is at most kMaxScale.
    static int ScaleFor(double devicePixelRatio);
    static constexpr int kMaxScale = 64;

    int Scale() const { return m_scale; }
    // Logical size: the image's size divided by the scale, rounded up; a logical pixel cut by the
    // image's right or bottom edge is drawn as far as the image reaches.
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    void SetBrushColor(Color color) override;
    void SetPenColor(Color color) override;
    void SetFontColor(Color color) override;
    // Drawn at most TextCache::kMaxFontHeight image pixels high.
    void SetFontHeight(int height) override;
    void SetFontWidth(int width) override;

    void Rectangle(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
    void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
    void Ellipse(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) override;
    void MoveTo(std::int64_t x, std::int64_t y) override;
    void LineTo(std::int64_t x, std::int64_t y) override;

    // The same pixels as QPainter::drawText with the font of the height and width set, baseline at
    // y + ascent, on the box. At a scale s above 1 the box is the scale-1 box in logical pixels, so
    // the text takes the same place at every scale, and the characters are those QPainter draws on
    // the image's own pixels in the face of height min(s x height, TextCache::kMaxFontHeight),
    // baseline at s y + its ascent; under a width limit, in the largest size of that height whose
    // digits' ink ends within s x width.
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override;

    // What TextOut(x, y, text) can touch, box and ink, in logical pixels relative to (x, y): the
    // rectangle (left, top, right, bottom), right and bottom excluded. Empty when it draws nothing.
    struct TextReach {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    TextReach TextReachOf(std::string_view text) const;

    // An image and the x of its logical pixel (0, 0).
    struct PlacedImage {
        std::int64_t x;
        const QImage* image;
    };
    // Copies every pixel of each of images onto the canvas, its logical pixel (0, 0) on (x, y),
    // clipped. The images are Format_RGB32 at this canvas's scale (device pixel ratio), as a canvas
    // over them draws; all are of one height, and they lie side by side without overlapping, so
    // they are written across the canvas a row at a time.
    void CopyImages(std::int64_t y, std::span<const PlacedImage> images);

    // An image kept as runs (RunImage.h) and the x of its logical pixel (0, 0).
    struct PlacedRunImage {
        std::int64_t x;
        const RunImage* image;
    };
    // The same as CopyImages for images kept as runs, at this canvas's scale: every pixel of each
    // written, clipped, a row across the canvas at a time.
    void CopyRunImages(std::int64_t y, std::span<const PlacedRunImage> images);
    // True when the rectangle lies wholly on the canvas, its last pixels not cut by the image's edge.
    bool Holds(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;
    // The image pixels of a rectangle the canvas holds, as runs.
    RunImage RunsOf(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) const;

private:
    // In logical pixels, clipped.
    void FillArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb rgb);
    void FillSpan(std::int64_t y, std::int64_t left, std::int64_t right, QRgb rgb);
    void FillColumn(std::int64_t x, std::int64_t top, std::int64_t bottom, QRgb rgb);
    // The blocks of logical pixels already clipped to the logical size.
    void FillBlocks(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb rgb);
    // In image pixels, clipped.
    void FillDeviceArea(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QRgb rgb);
    std::uint32_t* Row(std::int64_t y) const
    {
        return reinterpret_cast<std::uint32_t*>(m_bits + y * m_stride);
    }

    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    int m_deviceWidth = 0;
    int m_deviceHeight = 0;
    int m_scale = 1;
    int m_width = 0;
    int m_height = 0;
    QRgb m_brush;
    QRgb m_pen;
    QRgb m_font;
    int m_fontHeight = 0;
    int m_fontWidth = kAnyWidth;
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
    // The visible part of each image of CopyImages: where its first pixel comes from and goes to.
    struct CopiedRun {
        const uchar* from;
        qsizetype fromStride;
        std::int64_t to;
        std::int64_t count;
    };
    std::vector<CopiedRun> m_runs;
    TextCache* m_texts;
};

}  // namespace kestrune
