// Files of each kind a player's open dialog may name.
#include "FileKinds.h"

#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// Each kind reports failure as an empty string; kDevZero never fails, because nothing is created
// for it.
QString MakeFileOfKind(FileKind kind, const QString& path, QByteArrayView content)
{
    bool made = false;
    switch (kind) {
    case FileKind::kRegular:
        made = WriteWholeFile(path, content);
        break;
    case FileKind::kSparse:
        // The resize extends the file to 1 << 30 = 1073741824 bytes past the content; if the write
        // fails, the && skips the resize.
        made = WriteWholeFile(path, content) && QFile::resize(path, qint64(1) << 30);
        break;
    case FileKind::kPipe:
        // mkfifo fails when the path already exists, giving an empty result.
        made = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        break;
    case FileKind::kFolder:
        made = QDir().mkdir(path);
        break;
    case FileKind::kMissing:
        // Nothing is made here: success means the path is absent, so a leftover file at path makes
        // the call return empty.
        made = !QFileInfo::exists(path);
        break;
    case FileKind::kDevZero:
        return QStringLiteral("/dev/zero");
    }
    return made ? path : QString();
}
