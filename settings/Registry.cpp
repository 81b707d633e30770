// The settings store's keys and integer values over QSettings.
#include "Registry.h"

#include "Identity.h"
#include "SettingsFile.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace kestrune {
namespace {

// The group a key path stands for: empty for the application's own key, none for a path that
// lies outside it or names a key that the settings file could not tell apart from another.
std::optional<QString> GroupOf(const QString& path)
{
    static const QStringList kRoot{QStringLiteral("Software"), QString::fromUtf8(kSettingsOrganisation),
                                   QString::fromUtf8(kSettingsApplication)};
    const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    if (parts.size() < kRoot.size())
        return std::nullopt;
    for (qsizetype i = 0; i < kRoot.size(); ++i) {
        if (parts[i] != kRoot[i])
            return std::nullopt;
    }
    const QStringList below = parts.mid(kRoot.size());
    for (const QString& part : below) {
        // QSettings takes a slash as a group separator.
        if (part.contains(u'/'))
            return std::nullopt;
    }
    return below.join(u'/');
}

bool HasKeys(QSettings& settings, const QString& group)
{
    if (!group.isEmpty())
        settings.beginGroup(group);
    const bool any = !settings.allKeys().isEmpty();
    if (!group.isEmpty())
        settings.endGroup();
    return any;
}

// The one platform difference: Windows keeps the settings in the registry, whose values carry
// types of their own; elsewhere they live in a file of the program's own format, which reads no
// value as a Qt type.
QSettings::Format StoreFormat()
{
#ifdef Q_OS_WIN
    return QSettings::NativeFormat;
#else
    return SettingsFileFormat();
#endif
}

}  // namespace

Registry::Registry() = default;

Registry::Registry(const QString& filePath) : m_filePath(filePath) {}

Registry::~Registry() = default;

// A fresh QSettings for every use: it reads the store anew, as opening a key should, and its
// status() keeps only the first error it meets, so an instance that once failed to write would
// report every later write as failed too.
std::unique_ptr<QSettings> Registry::MakeSettings() const
{
    auto settings = m_filePath
        ? std::make_unique<QSettings>(*m_filePath, SettingsFileFormat())
        : std::make_unique<QSettings>(StoreFormat(), QSettings::UserScope,
                                      QString::fromUtf8(kSettingsOrganisation),
                                      QString::fromUtf8(kSettingsApplication));
    settings->setFallbacksEnabled(false);
    return settings;
}

QString Registry::FullName(const QString& name) const
{
    return m_group.isEmpty() ? name : m_group + u'/' + name;
}

bool Registry::KeyExists(const QString& path) const
{
    const std::optional<QString> group = GroupOf(path);
    if (!group)
        return false;
    return HasKeys(*MakeSettings(), *group);
}

bool Registry::OpenKeyReadOnly(const QString& path)
{
    CloseKey();
    const std::optional<QString> group = GroupOf(path);
    if (!group)
        return false;
    auto settings = MakeSettings();
    if (!HasKeys(*settings, *group))
        return false;
    m_settings = std::move(settings);
    m_group = *group;
    m_writable = false;
    return true;
}

bool Registry::ValueExists(const QString& name) const
{
    return m_settings && m_settings->contains(FullName(name));
}

std::optional<std::int32_t> Registry::ReadInteger(const QString& name) const
{
    if (!m_settings)
        return std::nullopt;
    return IntegerValue(m_settings->value(FullName(name)));
}

void Registry::CloseKey()
{
    m_settings.reset();
    m_group.clear();
    m_writable = false;
}

bool Registry::OpenKey(const QString& path, bool create)
{
    CloseKey();
    const std::optional<QString> group = GroupOf(path);
    if (!group)
        return false;
    auto settings = MakeSettings();
    if (!create && !HasKeys(*settings, *group))
        return false;
    m_settings = std::move(settings);
    m_group = *group;
    m_writable = true;
    return true;
}

bool Registry::WriteInteger(const QString& name, std::int32_t value)
{
    if (!m_settings || !m_writable)
        return false;
    // Asked first because status() may already hold a read error (a directory where the file
    // belongs reads as an access error, a file too large to read as a format error), and
    // QSettings never replaces the first error with a later one. This catches a directory in the
    // file's place, a regular file among its parent folders, and a file without write permission.
    if (!m_settings->isWritable())
        return false;
    m_settings->setValue(FullName(name), value);
    m_settings->sync();
    // A format error only means the old file was too large to read; the write went through.
    // (Behind a format error a later failure, such as a full disk, cannot show.)
    return m_settings->status() != QSettings::AccessError;
}

}  // namespace kestrune
