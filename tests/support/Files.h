// Writing and reading whole files, for the tests and fuzzers that make the files they open.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Makes or replaces the file with bytes as its whole content; false when it cannot.
bool WriteWholeFile(const QString& path, QByteArrayView bytes);

// The file's whole content, or none when it cannot be read.
std::optional<QByteArray> ReadWholeFile(const QString& path);
