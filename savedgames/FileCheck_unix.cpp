// Opening a saved game only when it is a regular file, on a POSIX system.
#include "FileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrune {

bool OpenRegularFile(QFile& file, const QString& fileName)
{
    // Non-blocking, so that a pipe with no writer cannot hang the program before it is refused;
    // the file type is checked on the open descriptor, so nothing can swap the file in between.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // From a successful open on, the file closes the descriptor.
    if (regular && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

}  // namespace kestrune
