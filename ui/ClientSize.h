// The main window's client size when it opens, shared with the bare window that start-up is measured against.
#pragma once

inline constexpr int kClientWidth = 754;
inline constexpr int kClientHeight = 401;
