// A picture kept as runs of one colour along its rows, for large pictures of a few flat areas.
#pragma once

#include <QImage>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kestrune {

// A large cell is mostly flat colour: as runs it takes a few bytes per run instead of four per
// pixel, and copying it costs what filling its pixels costs (Canvas::CopyRunImages).
class RunImage {
public:
    struct Run {
        std::uint32_t length;  // pixels, at least 1
        QRgb rgb;
    };

    RunImage() = default;
    // The pixels of width x height 32-bit pixels whose rows start stride bytes apart from bits.
    RunImage(const uchar* bits, qsizetype stride, int width, int height);

    // In image pixels.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The runs of row y, left to right, together exactly Width() pixels long.
    std::span<const Run> Row(int y) const
    {
        const RowRuns& row = m_rows[static_cast<std::size_t>(y)];
        return {m_runs.data() + row.first, row.count};
    }
    // The memory it holds.
    std::size_t Bytes() const { return m_runs.size() * sizeof(Run) + m_rows.size() * sizeof(RowRuns); }

private:
    // A row's runs; a row equal to the one above it shares its runs.
    struct RowRuns {
        std::uint32_t first;
        std::uint32_t count;
    };

    int m_width = 0;
    int m_height = 0;
    std::vector<Run> m_runs;
    std::vector<RowRuns> m_rows;
};

}  // namespace kestrune
