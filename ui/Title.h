// The game's title: the main window's caption, the about box's heading and the start-up error box.
#pragma once

// The same in every language.
inline constexpr char kGameTitle[] = "Kestrune for Windows";
