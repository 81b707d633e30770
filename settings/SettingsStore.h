// Moving the player's preferences between the settings record and the settings store.
#pragma once

#include "Identity.h"
#include "Registry.h"
#include "Types.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kestrune {

namespace detail {
// The path of the key called name below the game's own key, as one constant string.
template <std::size_t N>
constexpr std::array<char, sizeof(kSettingsKey) + N - 1> KeyBelowMain(const char (&name)[N])
{
    std::array<char, sizeof(kSettingsKey) + N - 1> path{};
    std::copy_n(kSettingsKey, sizeof(kSettingsKey) - 1, path.begin());
    std::copy_n(name, N, path.begin() + sizeof(kSettingsKey) - 1);
    return path;
}
inline constexpr auto kColorsKeyPath = KeyBelowMain("Colors\\");
}  // namespace detail

// Store keys, from the store's root.
inline constexpr const char* kMainKey = kSettingsKey;
inline constexpr const char* kColorsKey = detail::kColorsKeyPath.data();

// Overwrites the fields whose values the store holds; missing keys and values leave their fields
// as they are, silently. A value that is not a 32-bit integer ends its block (fields read before
// it keep their new values, later ones are not read) and shows the read-failure box, once per
// damaged block. The main block and the colour block are loaded independently, in that order.
// Leaves no key open.
void LoadSettings(Registry& registry, SettingsRecord& settings, MessageSink& sink);

// Writes every field. A block that cannot be written stops at the failing value and shows
// its own box; the colour block is written whatever became of the main block. Leaves no key open.
void SaveSettings(Registry& registry, const SettingsRecord& settings, MessageSink& sink);

}  // namespace kestrune
