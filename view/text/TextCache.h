// The faces text is drawn in and the texts rendered in them, kept between paintings by their owner.
// The canvas (canvas/) reaches the texts through this header alone, as its TextOut draws the texts
// the cache renders.
#pragma once

#include "TextInk.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrune {

// What text costs once: finding the face for a height and width, measuring the digits in it, and
// rendering each text. A canvas is a short-lived value, so the cache belongs to what paints again
// and again (the board view) and is handed to each canvas it makes. It keeps the texts of one set
// of faces at a time, since a painting uses one height throughout.
class TextCache {
public:
    // The faces for a character cell of height logical pixels and texts of digits at most width
    // logical pixels wide at a scale, or none.
    const TextFaces* FacesFor(int height, int width, int scale);

    // The text rendered in faces, as FacesFor returned them.
    TextImage& ImageFor(const TextFaces& faces, std::string_view text);

    // Character cells higher than this many image pixels are drawn this high: no screen shows a
    // taller digit whole.
    static constexpr int kMaxFontHeight = 1024;

    // The faces found are dropped when more than this many heights and widths have been asked for:
    // a painting asks for one, and a few cell sizes and screens in turn should not search again.
    static constexpr std::size_t kMaxFaces = 64;
    // Digits are measured once per pixel size, and no face is larger than kMaxFontHeight.
    static constexpr std::size_t kMaxDigitMeasures = kMaxFontHeight;
    // Texts other than counts are dropped when more than this many are kept: a painting draws
    // counts only, so these bound the memory of any other use.
    static constexpr std::size_t kMaxOtherTexts = 256;

private:
    // What of a text must stay within a width: its box and its ink, or its ink alone.
    enum class Extent { kBoxAndInk, kInk };

    struct FaceKey {
        int height = 0;
        int width = 0;
        Extent extent = Extent::kBoxAndInk;
        friend bool operator==(const FaceKey&, const FaceKey&) = default;
    };
    struct FaceKeyHash {
        std::size_t operator()(const FaceKey& key) const;
    };

    struct FacesKey {
        int height = 0;
        int width = 0;
        int scale = 0;
        friend bool operator==(const FacesKey&, const FacesKey&) = default;
    };

    Face FindFace(int height, int width, Extent extent);
    Face NarrowerFace(int upTo, int width, Extent extent);
    int DigitsReach(const Face& face, Extent extent);

    std::unordered_map<FaceKey, Face, FaceKeyHash> m_faces;
    std::unordered_map<int, DigitsExtent> m_digits;  // by pixel size
    FacesKey m_lastKey;
    TextFaces m_lastFaces;
    TextFaces m_imageFaces;
    // Counts of one or two digits, the texts of every painting, by DigitTextIndex.
    std::array<std::unique_ptr<TextImage>, kDigitTexts> m_numbers;
    std::unordered_map<std::string, std::unique_ptr<TextImage>> m_others;
};

}  // namespace kestrune
