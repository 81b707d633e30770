// The stored values of the settings record: each one's name in the store and the field it fills.
#pragma once

#include "Language.h"
#include "Types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrune {

// A number of the main block.
struct NumberSetting {
    const char* storedName;
    std::int32_t SettingsRecord::*field;
};

// In the order they are loaded and saved.
inline constexpr auto kMainSettings = std::to_array<NumberSetting>({
    {"Lang", &SettingsRecord::Lang},
    {"wh", &SettingsRecord::CellSize},
    {"MinesPercent", &SettingsRecord::MinesPercent},
});

// A drawing colour of the colour block, and the sample that shows it in the options dialog.
struct ColorSetting {
    const char* storedName;
    LangKey sampleKey;  // the sample's text
    Color SettingsRecord::*field;

    // The record's own default, so that a first start and "Restore defaults" cannot disagree.
    constexpr Color Default() const { return SettingsRecord{}.*field; }
};

// In the order they are loaded and saved, which is also the order of the samples StaticText1,
// StaticText2 and on. The stored names are older than the fields' and stay as settings files have
// them.
inline constexpr auto kColorSettings = std::to_array<ColorSetting>({
    {"FillColor", kStaticText1Caption, &SettingsRecord::FillColor},
    {"LightColor", kStaticText2Caption, &SettingsRecord::LightColor},
    {"DarkColor", kStaticText3Caption, &SettingsRecord::DarkColor},
    {"BombColor", kStaticText4Caption, &SettingsRecord::MineColor},
    {"BoomColor", kStaticText5Caption, &SettingsRecord::ExplosionColor},
});

namespace detail {

// Converts to any field's type; only ever named in unevaluated code.
struct AnyField {
    template <typename T>
    constexpr operator T() const;
};

// How many fields an aggregate of plain fields has: the most values it can be built from.
template <typename T, typename... Values>
constexpr std::size_t FieldCount()
{
    if constexpr (requires { T{Values{}..., AnyField{}}; })
        return FieldCount<T, Values..., AnyField>();
    else
        return sizeof...(Values);
}

// No two rows fill the same field or store the same name.
template <typename Table>
constexpr bool RowsDistinct(const Table& table)
{
    for (std::size_t a = 0; a < table.size(); ++a)
        for (std::size_t b = a + 1; b < table.size(); ++b)
            if (table[a].field == table[b].field
                || std::string_view(table[a].storedName) == std::string_view(table[b].storedName))
                return false;
    return true;
}

// No two samples share a caption.
constexpr bool SampleCaptionsDistinct()
{
    for (std::size_t a = 0; a < kColorSettings.size(); ++a)
        for (std::size_t b = a + 1; b < kColorSettings.size(); ++b)
            if (kColorSettings[a].sampleKey == kColorSettings[b].sampleKey)
                return false;
    return true;
}

}  // namespace detail

// A field of the record without its row, a row repeated, or a colour sharing another's caption
// stops the build here. A number field is an int32 and a colour a Color, so neither table can hold
// a row of the other's block.
static_assert(detail::FieldCount<SettingsRecord>() == kMainSettings.size() + kColorSettings.size(),
              "every field of SettingsRecord needs its row in kMainSettings or kColorSettings");
static_assert(detail::RowsDistinct(kMainSettings) && detail::RowsDistinct(kColorSettings),
              "each row of a settings table has a field and a stored name of its own");
static_assert(detail::SampleCaptionsDistinct(), "each colour's sample has a caption of its own");

}  // namespace kestrune
