// The main window's client size when it opens, which the bare window start-up is measured against shares.
#pragma once

inline constexpr int kClientWidth = 754;
inline constexpr int kClientHeight = 401;
