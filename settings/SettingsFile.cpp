// Reading and writing the settings file as INI text without interpreting any value.
#include "SettingsFile.h"

#include "StrToInt.h"

#include <QIODevice>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <limits>

namespace kestrune {
namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Steps over a backslash at `at` and the character it escapes, taking "\r\n" and "\n\r" as one
// line break as Qt does.
void SkipEscape(QByteArrayView text, qsizetype& at)
{
    ++at;
    if (at == text.size())
        return;
    const char escaped = text[at++];
    if (at < text.size() && IsLineBreak(escaped) && IsLineBreak(text[at]) && text[at] != escaped)
        ++at;
}

struct Line {
    qsizetype start;
    qsizetype end;
    qsizetype equals;  // the first '=' outside quotes, or -1
};

// Where the line that starts at `start` ends, as Qt's INI reader splits lines: at a line break or a
// ';' outside double quotes, a backslash escaping the next character. Sets `equals` to the first
// '=' outside quotes, or -1.
qsizetype LineEnd(QByteArrayView text, qsizetype start, qsizetype& equals)
{
    equals = -1;
    bool inQuotes = false;
    qsizetype at = start;
    while (at < text.size()) {
        const char c = text[at];
        if (!inQuotes && (IsLineBreak(c) || c == ';'))
            break;
        if (c == '\\') {
            SkipEscape(text, at);
            continue;
        }
        if (c == '"')
            inQuotes = !inQuotes;
        else if (c == '=' && !inQuotes && equals < 0)
            equals = at;
        ++at;
    }
    return at;
}

// The next line from `at` on; blank lines and lines that begin with ';' (comments) are skipped.
// Each step moves `at` forward, so the whole text is read once.
std::optional<Line> NextLine(QByteArrayView text, qsizetype& at)
{
    for (;;) {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        if (at == text.size())
            return std::nullopt;
        if (text[at] != ';')
            break;
        while (at < text.size() && !IsLineBreak(text[at]))
            ++at;
    }
    Line line{at, at, -1};
    at = line.end = LineEnd(text, line.start, line.equals);
    return line;
}

std::optional<char16_t> HexCode(QStringView digits)
{
    char16_t code = 0;
    for (const QChar digit : digits) {
        const int value = HexDigit(digit.unicode());
        if (value < 0)
            return std::nullopt;
        code = static_cast<char16_t>(code * 16 + value);
    }
    return code;
}

// A key or section name as Qt's INI files escape it: a backslash stands for '/', "%XX" and
// "%UXXXX" for a character by its code; a '%' that starts neither is itself.
QString UnescapedName(QByteArrayView name)
{
    const QString decoded = QString::fromUtf8(name);
    QString result;
    result.reserve(decoded.size());
    for (qsizetype at = 0; at < decoded.size();) {
        const QChar c = decoded[at];
        if (c == u'\\') {
            result += u'/';
            ++at;
            continue;
        }
        if (c == u'%') {
            const bool wide = at + 1 < decoded.size() && decoded[at + 1] == u'U';
            const qsizetype first = at + (wide ? 2 : 1);
            const qsizetype count = wide ? 4 : 2;
            if (first + count <= decoded.size()) {
                if (const std::optional<char16_t> code = HexCode(QStringView(decoded).sliced(first, count))) {
                    result += QChar(*code);
                    at = first + count;
                    continue;
                }
            }
        }
        result += c;
        ++at;
    }
    return result;
}

QByteArray EscapedName(const QString& name)
{
    QByteArray result;
    result.reserve(name.size());
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            result += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'
                   || c == u'-' || c == u'.') {
            result += static_cast<char>(c);
        } else if (c <= 0xFF) {
            result += '%' + QByteArray::number(c, 16).toUpper().rightJustified(2, '0');
        } else {
            result += "%U" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0');
        }
    }
    return result;
}

// Empty parts dropped, as QSettings does with the keys it is given.
QString NormalizedKey(const QString& key)
{
    return key.split(u'/', Qt::SkipEmptyParts).join(u'/');
}

// True when a value written on a line of its own reads back whole and alone. It would run into the
// next line with an open quote or a backslash at its end, and so it would with a backslash and a
// carriage return at its end, which the line feed after it joins into one escaped line break.
bool EndsOnItsLine(const QByteArray& raw)
{
    qsizetype equals = -1;
    return LineEnd(QByteArray(raw + '\n'), 0, equals) == raw.size();
}

// A text is a 32-bit integer when it is wholly an optional minus sign and one or more decimal
// digits (leading zeros allowed) with a value in the 32-bit range. A plus sign or a space inside
// makes it something else.
std::optional<std::int32_t> ParseDecimal(QByteArrayView text)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    const bool negative = text.startsWith('-');
    qsizetype at = negative ? 1 : 0;
    if (at == text.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // Past every 32-bit value already; stopping here also keeps a long text from overflowing.
        if (magnitude > kMax + 1)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > kMax)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

QSettings::Format SettingsFileFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), ReadSettingsFile, WriteSettingsFile, Qt::CaseSensitive);
    return format;
}

bool ReadSettingsFile(QIODevice& device, QSettings::SettingsMap& map)
{
    const QByteArray data = device.read(kMaxSettingsFileBytes + 1);
    if (data.size() > kMaxSettingsFileBytes)
        return false;
    QByteArrayView text(data);
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);

    QString section;  // empty for [General], else the section's name and a slash
    qsizetype at = 0;
    while (const std::optional<Line> line = NextLine(text, at)) {
        const QByteArrayView whole = text.sliced(line->start, line->end - line->start);
        if (whole.startsWith('[')) {
            qsizetype close = whole.indexOf(']');
            if (close < 0)
                close = whole.size();
            const QByteArrayView name = whole.sliced(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)  // a group really named General
                section = QString::fromLatin1(name.sliced(1)) + u'/';
            else
                section = UnescapedName(name) + u'/';
            continue;
        }
        if (line->equals < 0)
            continue;
        const QString key =
            NormalizedKey(section + UnescapedName(text.sliced(line->start, line->equals - line->start).trimmed()));
        if (key.isEmpty())
            continue;
        map.insert(key, text.sliced(line->equals + 1, line->end - line->equals - 1).toByteArray());
    }
    return true;
}

bool WriteSettingsFile(QIODevice& device, const QSettings::SettingsMap& map)
{
    QByteArray general;
    QMap<QString, QByteArray> sections;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QByteArray value;
        switch (it.value().typeId()) {
        case QMetaType::Int:
            value = QByteArray::number(it.value().toInt());
            break;
        case QMetaType::QByteArray:
            value = it.value().toByteArray();
            if (!EndsOnItsLine(value))
                continue;
            break;
        default:
            return false;
        }
        const QString& key = it.key();
        const qsizetype slash = key.indexOf(u'/');
        QByteArray& lines = slash < 0 ? general : sections[key.first(slash)];
        lines += EscapedName(slash < 0 ? key : key.sliced(slash + 1)) + '=' + value + '\n';
    }

    QByteArray text;
    if (!general.isEmpty())
        text = "[General]\n" + general;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        QByteArray name = EscapedName(it.key());
        if (name.compare("general", Qt::CaseInsensitive) == 0)
            name.prepend('%');
        if (!text.isEmpty())
            text += '\n';
        text += '[' + name + "]\n" + it.value();
    }
    return device.write(text) == text.size();
}

std::optional<std::int32_t> IntegerValue(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:  // written by this process, or a DWORD of the registry
        return value.toInt();
    case QMetaType::QByteArray: {
        const QByteArray raw = value.toByteArray();
        QByteArrayView text = QByteArrayView(raw).trimmed();
        if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
            text = text.sliced(1, text.size() - 2);
        return ParseDecimal(text);
    }
    default:
        return std::nullopt;
    }
}

}  // namespace kestrune
