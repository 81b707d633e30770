// A picture kept as runs of one colour along its rows.
#include "RunImage.h"

#include <algorithm>
#include <cstring>

namespace kestrune {

namespace {

// The end of the run of pixels equal to pixels[start], four at a time while they last: most runs
// of a cell are long.
int RunEnd(const std::uint32_t* pixels, int start, int width)
{
    const std::uint32_t rgb = pixels[start];
    const std::uint32_t four[4] = {rgb, rgb, rgb, rgb};
    int x = start + 1;
    while (x + 4 <= width && std::memcmp(pixels + x, four, sizeof four) == 0)
        x += 4;
    while (x < width && pixels[x] == rgb)
        ++x;
    return x;
}

}  // namespace

RunImage::RunImage(const uchar* bits, qsizetype stride, int width, int height) : m_width(width), m_height(height)
{
    m_rows.reserve(static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(bits + y * stride);
        const auto first = static_cast<std::uint32_t>(m_runs.size());
        for (int x = 0; x < m_width;) {
            const int end = RunEnd(pixels, x, m_width);
            m_runs.push_back({static_cast<std::uint32_t>(end - x), pixels[x]});
            x = end;
        }
        const RowRuns row{first, static_cast<std::uint32_t>(m_runs.size()) - first};
        if (y > 0) {
            const RowRuns above = m_rows.back();
            const auto same = [](const Run& a, const Run& b) { return a.length == b.length && a.rgb == b.rgb; };
            if (above.count == row.count
                && std::equal(m_runs.begin() + above.first, m_runs.begin() + above.first + above.count,
                              m_runs.begin() + row.first, same)) {
                m_runs.resize(first);
                m_rows.push_back(above);
                continue;
            }
        }
        m_rows.push_back(row);
    }
    m_runs.shrink_to_fit();
}

}  // namespace kestrune
