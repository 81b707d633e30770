// The record of what a canvas shows of the board.
#include "PaintedCells.h"

namespace kestrune {

bool PaintedCells::Continue(const Key& key, int cellCount)
{
    if (key == m_key && m_cells.size() == static_cast<std::size_t>(cellCount))
        return true;
    m_key = key;
    m_cells.assign(static_cast<std::size_t>(cellCount), kNotPainted);
    return false;
}

}  // namespace kestrune
