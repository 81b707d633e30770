// Finding the face for a height and width, with the digits measured in it, and keeping rendered texts.
#include "TextCache.h"

#include "Drawing.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace kestrune {

namespace {

// The largest n in low..high for which fits(n) holds, or found when it holds for none; fits holds
// for every n up to some size and for none above it.
template <typename Fits>
int LargestFitting(int low, int high, int found, const Fits& fits)
{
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
}

}  // namespace

std::size_t TextCache::FaceKeyHash::operator()(const FaceKey& key) const
{
    return std::hash<std::int64_t>{}(std::int64_t{key.height} << 33 | std::int64_t{key.extent == Extent::kInk} << 32
                                     | static_cast<std::uint32_t>(key.width));
}

const TextFaces* TextCache::FacesFor(int height, int width, int scale)
{
    const FacesKey key{height, width, scale};
    if (key == m_lastKey)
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
        faces.glyphs = FindFace(scaled(height, kMaxFontHeight),
                                width == Drawing::kAnyWidth ? width : scaled(width, Drawing::kAnyWidth - 1),
                                Extent::kInk);
    }
    m_lastKey = key;
    m_lastFaces = faces;
    return m_lastFaces.glyphs.pixelSize > 0 ? &m_lastFaces : nullptr;
}

TextImage& TextCache::ImageFor(const TextFaces& faces, std::string_view text)
{
    if (faces != m_imageFaces) {
        for (auto& slot : m_numbers)
            slot.reset();
        m_others.clear();
        m_imageFaces = faces;
    }
    std::unique_ptr<TextImage>* slot = nullptr;
    if (const int index = DigitTextIndex(text); index >= 0) {
        slot = &m_numbers[index];
    } else {
        if (m_others.size() > kMaxOtherTexts)
            m_others.clear();
        slot = &m_others[std::string(text)];
    }
    if (!*slot)
        *slot = std::make_unique<TextImage>(RenderText(faces, text));
    return **slot;
}

Face TextCache::FindFace(int height, int width, Extent extent)
{
    if (height < 1 || width < 1)
        return {};
    height = std::min(height, kMaxFontHeight);
    const FaceKey key{height, width, extent};
    if (const auto found = m_faces.find(key); found != m_faces.end())
        return found->second;
    if (m_faces.size() > kMaxFaces)
        m_faces.clear();
    // The character cell grows with the pixel size and is at least as high as it in the faces
    // we meet, so the largest fitting pixel size is searched for in 1..height.
    const int size = LargestFitting(1, height, 0, [&](int size) { return FaceOfSize(size).height <= height; });
    Face face = size > 0 ? FaceOfSize(size) : Face{};
    if (width != Drawing::kAnyWidth && face.pixelSize > 0 && DigitsReach(face, extent) > width)
        face = NarrowerFace(face.pixelSize - 1, width, extent);
    m_faces[key] = face;
    return face;
}

// The largest face up to a pixel size in which every text of digits reaches at most width.
// Advances and ink grow with the size. The search narrows by the advances, which cost no
// drawing; where only the ink counts, which stays a few pixels short of the advance in large
// faces, it goes on above that by the ink. Then it steps down past any size whose ink still
// reaches too far, so the face returned has always been checked whole.
Face TextCache::NarrowerFace(int upTo, int width, Extent extent)
{
    int found =
        LargestFitting(1, upTo, 0, [&](int size) { return DigitsAdvance(QFontMetrics(MakeFont(size))) <= width; });
    if (extent == Extent::kInk)
        found = LargestFitting(found + 1, upTo, found,
                               [&](int size) { return DigitsReach(FaceOfSize(size), extent) <= width; });
    for (int size = found; size >= 1; --size) {
        const Face face = FaceOfSize(size);
        if (DigitsReach(face, extent) <= width)
            return face;
    }
    return {};
}

// How far right of its start any text of digits reaches in a face: its box or its ink,
// whichever goes further, or its ink alone.
int TextCache::DigitsReach(const Face& face, Extent extent)
{
    auto found = m_digits.find(face.pixelSize);
    if (found == m_digits.end()) {
        if (m_digits.size() > kMaxDigitMeasures)
            m_digits.clear();
        found = m_digits.emplace(face.pixelSize, MeasureDigits(face)).first;
    }
    const DigitsExtent& digits = found->second;
    return extent == Extent::kBoxAndInk ? std::max(digits.advance, digits.ink) : digits.ink;
}

}  // namespace kestrune
