// Text drawn once onto a scratch image and read back as runs of ink: a text's image, and how far digits reach.
#pragma once

#include "Face.h"
#include "TextFaces.h"
#include "TextImage.h"

#include <QFontMetrics>

#include <string_view>

namespace kestrune {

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
