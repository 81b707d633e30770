// A drawing that sets no pixel and keeps the bounds of every pixel it would have set.
#pragma once

#include "Canvas.h"
#include "Drawing.h"
#include "PixelRect.h"

#include <cstdint>
#include <string_view>

namespace kestrune {

// Lets the board painter learn whether the drawing of a cell stays within its square without
// knowing what the drawing is. Shapes count whole, lines from their start to their end; text counts
// its box and ink as the canvas would draw them (Canvas::TextReachOf).
class DrawingBounds final : public Drawing {
public:
    // Text is measured on text, whose font settings the drawing sets.
    explicit DrawingBounds(Canvas& text) : m_text(text) {}

    // The rectangle holding every pixel drawn so far, empty when none was.
    const PixelRect& Bounds() const { return m_bounds; }

    void SetBrushColor(Color) override {}
    void SetPenColor(Color) override {}
    void SetFontColor(Color) override {}
    void SetFontHeight(int height) override { m_text.SetFontHeight(height); }
    void SetFontWidth(int width) override { m_text.SetFontWidth(width); }
    // Shapes count their whole rectangle.
    void Rectangle(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) override { Add(l, t, r, b); }
    void FillRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) override { Add(l, t, r, b); }
    void Ellipse(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) override { Add(l, t, r, b); }
    void MoveTo(std::int64_t x, std::int64_t y) override
    {
        m_x = x;
        m_y = y;
    }
    void LineTo(std::int64_t x, std::int64_t y) override;
    void TextOut(std::int64_t x, std::int64_t y, std::string_view text) override;

private:
    void Add(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

    Canvas& m_text;
    PixelRect m_bounds;
    std::int64_t m_x = 0;
    std::int64_t m_y = 0;
};

}  // namespace kestrune
