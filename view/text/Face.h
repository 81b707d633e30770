// A size of the sans-serif face text is drawn in, with the character cell it gives.
#pragma once

#include <QFont>

namespace kestrune {

// Its pixel size and the character cell it gives; a pixel size of 0 is no face.
struct Face {
    int pixelSize = 0;
    int height = 0;
    int ascent = 0;
    friend bool operator==(const Face&, const Face&) = default;
};

// The platform's sans-serif face (SansSerifFont) at a pixel size, without antialiasing.
QFont MakeFont(int pixelSize);

// The face of a pixel size with the character cell it gives.
Face FaceOfSize(int pixelSize);

}  // namespace kestrune
