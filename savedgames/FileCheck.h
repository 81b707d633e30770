// Opening a saved game for reading only when it is a regular file: the one platform-specific step
// of reading games, with a version for each kind of platform (CMake picks one).
#pragma once

#include <QFile>
#include <QString>

namespace kestrune {

// Opens file (which must not be open) read-only on fileName when that names a regular file. False,
// with file left closed, when it is missing, cannot be opened, or is anything else: a folder, a
// pipe, a device. Never blocks on a pipe that has no writer.
bool OpenRegularFile(QFile& file, const QString& fileName);

}  // namespace kestrune
