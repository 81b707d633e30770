// The look's style: the cell size and the colours the drawing rules read, as one value.
#pragma once

#include "Types.h"

namespace kestrune {

// Everything the drawing rules (Painting.h) read besides a cell's look and where it lies: they take
// it whole and read nothing else. The board painter's caches are keyed by this same value, compared
// whole, so a field added here is part of every key without a word written there. The game's own
// style is the settings' (StyleOf); the defaults are the player's, in SettingsRecord.
struct Style {
    int cellSize = 0;       // the side of a cell's square, in logical pixels
    Color fill = 0;         // a cell's face, and the box its count is drawn on
    Color light = 0;        // the bevel's lit edges and the mark's outline
    Color dark = 0;         // the bevel's outline and the count's digits
    Color mine = 0;         // an opened mine's square, and the mark on a marked one
    Color explosion = 0;    // the explosion's rays
    friend bool operator==(const Style&, const Style&) = default;
};

// The style of the player's settings: their cell size and colours.
constexpr Style StyleOf(const SettingsRecord& settings)
{
    return {settings.CellSize,  settings.FillColor, settings.LightColor,
            settings.DarkColor, settings.MineColor, settings.ExplosionColor};
}

}  // namespace kestrune
