// Filling and copying runs of pixels within a scan line: the writes under every canvas primitive.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kestrune {

// Rows of a few pixels are the common case (cells of the default size): four pixels per move beat
// a call into the library.
inline void FillPixels(std::uint32_t* p, std::int64_t count, std::uint32_t rgb)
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

// Inlined into the row loop of Canvas::CopyRunImages: most runs are a few pixels wide (edges,
// strokes of digits), where a call per run costs as much as its pixels.
inline void FillRun(std::uint32_t* p, std::uint32_t count, std::uint32_t rgb)
{
    const std::uint32_t four[4] = {rgb, rgb, rgb, rgb};
    for (; count >= 4; count -= 4, p += 4)
        std::memcpy(p, four, sizeof four);
    for (; count > 0; --count)
        *p++ = rgb;
}

}  // namespace kestrune
