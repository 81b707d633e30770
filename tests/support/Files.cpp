// Writing and reading whole files.
#include "Files.h"

#include <QFile>

bool WriteWholeFile(const QString& path, QByteArrayView bytes)
{
    QFile file(path);
    // Truncate empties an existing file first; a failed open, short write or failed flush makes
    // the result false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes.data(), bytes.size()) == bytes.size()
           && file.flush();
}

std::optional<QByteArray> ReadWholeFile(const QString& path)
{
    QFile file(path);
    // An unopenable file gives nullopt, which stays distinct from an empty file's empty array.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}
