// The stored values of the settings record: each one's name in the store and the field it fills.
#pragma once

#include "Language.h"
#include "Types.h"

#include <array>
#include <cstdint>

namespace kestrune {

// A number of the main block.
struct NumberSetting {
    const char* storedName;
    std::int32_t SettingsRecord::*field;
};

// In the order they are loaded and saved.
inline constexpr std::array<NumberSetting, 3> kMainSettings{{
    {"Lang", &SettingsRecord::Lang},
    {"wh", &SettingsRecord::CellSize},
    {"MinesPercent", &SettingsRecord::MinesPercent},
}};

// A drawing colour of the colour block, and the sample that shows it in the options dialog.
struct ColorSetting {
    const char* storedName;
    LangKey sampleKey;  // the sample's text
    Color SettingsRecord::*field;

    // The record's own default, so that a first start and "Restore defaults" cannot disagree.
    constexpr Color Default() const { return SettingsRecord{}.*field; }
};

// In the order they are loaded and saved, which is also the order of the samples StaticText1 to
// StaticText5. The stored names are older than the fields' and stay as settings files have them.
inline constexpr std::array<ColorSetting, 5> kColorSettings{{
    {"FillColor", kStaticText1Caption, &SettingsRecord::FillColor},
    {"LightColor", kStaticText2Caption, &SettingsRecord::LightColor},
    {"DarkColor", kStaticText3Caption, &SettingsRecord::DarkColor},
    {"BombColor", kStaticText4Caption, &SettingsRecord::MineColor},
    {"BoomColor", kStaticText5Caption, &SettingsRecord::ExplosionColor},
}};

}  // namespace kestrune
