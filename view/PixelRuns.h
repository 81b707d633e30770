// Filling and copying runs of pixels within a scan line: the writes under every canvas primitive.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kestrune {

// Rows of a few pixels are the common case (cells of 16 pixels): four pixels per move beat a
// call into the library.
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
    for (; count >= 4; count -= 4, to += 4, from += 4)
        std::memcpy(to, from, 4 * sizeof(std::uint32_t));
    for (; count > 0; --count)
        *to++ = *from++;
}

}  // namespace kestrune
