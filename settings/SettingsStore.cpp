// Loading and saving the settings record, block by block, with the store's failure boxes.
#include "SettingsStore.h"

#include "SettingsTable.h"

#include <cstdint>
#include <optional>
#include <type_traits>

namespace kestrune {
namespace {

// The same box serves both blocks; it is Russian in every language because it can come up
// before any language has been applied.
constexpr char kReadFailureCaption[] = "Ошибка при чтении реестра";
constexpr char kReadFailureText[] =
    "Не вы постарались?\n"
    "Если да, то больше с реестром не играйтесь\n"
    "Если вы не при чём, то сообщите о глюке автору";

constexpr char kWriteFailureCaption[] = "Suck!";
constexpr char kMainWriteFailure[] = "Cannot write main settings to registry";
constexpr char kColorsWriteFailure[] = "Cannot write colors to registry";

// False when a value of the key exists but is not a 32-bit integer.
template <typename Table>
bool LoadBlock(Registry& registry, const char* key, const Table& table, SettingsRecord& settings)
{
    if (!registry.KeyExists(QString::fromUtf8(key)))
        return true;
    // Should the key vanish in between, nothing is current and no value is found below.
    registry.OpenKeyReadOnly(QString::fromUtf8(key));
    bool intact = true;
    for (const auto& setting : table) {
        const QString valueName = QString::fromUtf8(setting.storedName);
        if (!registry.ValueExists(valueName))
            continue;
        const std::optional<std::int32_t> value = registry.ReadInteger(valueName);
        if (!value) {
            intact = false;
            break;
        }
        // Colours keep their bits: the store holds them as signed 32-bit integers.
        auto& field = settings.*setting.field;
        field = static_cast<std::remove_reference_t<decltype(field)>>(*value);
    }
    registry.CloseKey();
    return intact;
}

// False when the key could not be opened or a value could not be written.
template <typename Table>
bool SaveBlock(Registry& registry, const char* key, const Table& table, const SettingsRecord& settings)
{
    registry.OpenKey(QString::fromUtf8(key), true);
    bool written = true;
    for (const auto& setting : table) {
        if (!registry.WriteInteger(QString::fromUtf8(setting.storedName),
                                   static_cast<std::int32_t>(settings.*setting.field))) {
            written = false;
            break;
        }
    }
    registry.CloseKey();
    return written;
}

}  // namespace

void LoadSettings(Registry& registry, SettingsRecord& settings, MessageSink& sink)
{
    if (!LoadBlock(registry, kMainKey, kMainSettings, settings))
        sink.ShowMessage(kReadFailureText, kReadFailureCaption, kMbWarning);
    // A stored cell size below 1 falls back to the default: the board geometry divides by it.
    if (settings.CellSize < 1)
        settings.CellSize = SettingsRecord{}.CellSize;

    if (!LoadBlock(registry, kColorsKey, kColorSettings, settings))
        sink.ShowMessage(kReadFailureText, kReadFailureCaption, kMbWarning);
}

void SaveSettings(Registry& registry, const SettingsRecord& settings, MessageSink& sink)
{
    if (!SaveBlock(registry, kMainKey, kMainSettings, settings))
        sink.ShowMessage(kMainWriteFailure, kWriteFailureCaption, kMbPlain);
    if (!SaveBlock(registry, kColorsKey, kColorSettings, settings))
        sink.ShowMessage(kColorsWriteFailure, kWriteFailureCaption, kMbPlain);
}

}  // namespace kestrune
