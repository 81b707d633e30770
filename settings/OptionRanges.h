// The numbers the options dialog accepts: the range of each, and reading an entry against it.
#pragma once

#include "StrToInt.h"

#include <QStringView>
#include <cstdint>
#include <optional>

namespace kestrune {

// Both ends included.
struct AcceptedRange {
    std::int32_t lowest;
    std::int32_t highest;
    constexpr bool Contains(std::int32_t value) const { return value >= lowest && value <= highest; }
};

inline constexpr AcceptedRange kMinesPercentRange{1, 99};
inline constexpr AcceptedRange kCellSizeRange{11, 499};

// The value of an entry when the whole text converts (StrToInt) and lies in the range; none else.
inline std::optional<std::int32_t> ReadInRange(QStringView text, AcceptedRange range)
{
    const std::optional<std::int32_t> value = StrToInt(text);
    if (value && range.Contains(*value))
        return value;
    return std::nullopt;
}

}  // namespace kestrune
