// The settings file's text format: INI lines whose values are kept as the bytes after '='.
#pragma once

#include <QByteArrayView>
#include <QSettings>

#include <cstdint>
#include <optional>

class QIODevice;

namespace kestrune {

// Qt's own INI reader turns a value such as "@Variant(...)" into whatever Qt type its bytes name,
// trusting the lengths inside, and it decodes every value of a group as soon as one is asked for.
// This format never interprets a value: each one is held as a QByteArray of its text exactly as
// the file has it (quotes and spaces included), to be read as an integer or written back as it
// was. Values this program writes are ints. Both directions keep to Qt's INI layout, so a file
// written by Qt's INI format reads here and a file written here reads in Qt's INI format.

// Files larger than this are not read at all: the settings keep their defaults and the next save
// replaces the file. The program itself writes a few hundred bytes.
inline constexpr qint64 kMaxSettingsFileBytes = 64 * 1024;

// The format for QSettings, with the extension "conf"; registered on the first call.
QSettings::Format SettingsFileFormat();

// The format's two halves, as QSettings calls them. Keys are those of Qt's INI files: a key of
// the [General] section stands alone, a key of section [S] is "S/key", and "%XX", "%UXXXX" and a
// backslash in a name are unescaped as Qt does. Lines that are neither a section nor a key are
// skipped. Reading fails only for a file over kMaxSettingsFileBytes.
bool ReadSettingsFile(QIODevice& device, QSettings::SettingsMap& map);
// Writes the top-level keys under [General], then each section; an int as its decimal text and a
// value read from a file as that text again. A read value that would run into the next line (an
// open quote, a backslash or a backslash and carriage return at its end) is left out. Fails for
// any other type of value.
bool WriteSettingsFile(QIODevice& device, const QSettings::SettingsMap& map);

// The value as a 32-bit integer when it is one: an int, or a file's text that is wholly an
// optional minus sign and decimal digits within 32 bits. Spaces around the text and one pair of
// double quotes around all of it are allowed, as Qt's INI format writes them.
std::optional<std::int32_t> IntegerValue(const QVariant& value);

}  // namespace kestrune
