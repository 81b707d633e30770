// Files of each kind a player's open dialog may name, made for the tests that open them.
#pragma once

#include <QByteArrayView>
#include <QMetaType>
#include <QString>

enum class FileKind {
    kRegular,  // the content is the whole file
    kSparse,   // the content, then zero bytes up to a gigabyte that takes no room on disk
    kPipe,     // a named pipe with no writer
    kFolder,
    kMissing,
    kDevZero,  // the endless device, named rather than made
};
Q_DECLARE_METATYPE(FileKind)

// Makes a file of the kind at path, with the content where the kind has any, and gives the name to
// open: path itself, or /dev/zero. Empty when it cannot be made.
QString MakeFileOfKind(FileKind kind, const QString& path, QByteArrayView content = {});
