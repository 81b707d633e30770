// Text drawn once onto a scratch image and read back as runs of ink: a text's image, and how far digits reach.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrune {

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

// The platform's sans-serif face (SansSerifFont) at a pixel size, without antialiasing.
QFont MakeFont(int pixelSize);

// The face of a pixel size with the character cell it gives.
Face FaceOfSize(int pixelSize);

// The text's box in faces.box (at faces.scale) and its characters' ink in faces.glyphs.
TextImage RenderText(const TextFaces& faces, std::string_view text);

// The texts of one or two decimal digits: the ten digits, then the hundred pairs "00" to "99".
// Counts are drawn from them, and a width limit holds for every one of them.
inline constexpr int kDigitTexts = 10 + 100;

// The place of a text in that table, or -1 when it is not a text of one or two digits.
int DigitTextIndex(std::string_view text);

// The advance of the widest text of digits.
int DigitsAdvance(const QFontMetrics& metrics);

struct DigitsExtent {
    int advance = 0;  // of the widest text
    int ink = 0;      // the furthest right any text's ink reaches
};

// How far right of their start the texts of digits reach in a face, measured as TextOut draws them.
DigitsExtent MeasureDigits(const Face& face);

}  // namespace kestrune
