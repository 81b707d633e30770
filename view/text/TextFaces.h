// The faces a text is drawn in at a scale: one for its characters, one for its box.
#pragma once

#include "Face.h"

namespace kestrune {

// The face whose characters are drawn, and the face whose box they are drawn on at a scale: the
// same one at scale 1.
struct TextFaces {
    Face glyphs;
    Face box;
    int scale = 1;
    friend bool operator==(const TextFaces&, const TextFaces&) = default;
};

}  // namespace kestrune
