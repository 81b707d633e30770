// Opening a saved game only when it is a regular file, with Qt alone, for systems without POSIX.
#include "FileCheck.h"

#include <QFileInfo>

namespace kestrune {

bool OpenRegularFile(QFile& file, const QString& fileName)
{
    // The type is checked on the name before opening; without descriptors there is no way to check
    // what was opened, and the systems this serves have no pipes that block an open for reading.
    if (!QFileInfo(fileName).isFile())
        return false;
    file.setFileName(fileName);
    return file.open(QIODevice::ReadOnly);
}

}  // namespace kestrune
