// Text to a 32-bit integer in the notation players of the Windows game are used to.
#include "StrToInt.h"

#include <limits>

namespace kestrune {

std::optional<std::int32_t> StrToInt(QStringView text)
{
    qsizetype pos = 0;
    const qsizetype size = text.size();
    // Past the end this yields 0, which matches no character tested below, so looking ahead for a
    // sign, a prefix or the x of "0x" never reads out of range.
    auto at = [&](qsizetype i) { return i < size ? text[i].unicode() : char16_t(0); };

    while (at(pos) == u' ')
        ++pos;
    bool negative = false;
    if (at(pos) == u'-' || at(pos) == u'+') {
        negative = at(pos) == u'-';
        ++pos;
    }

    bool hex = false;
    if (at(pos) == u'$' || at(pos) == u'x' || at(pos) == u'X') {
        hex = true;
        pos += 1;
    } else if (at(pos) == u'0' && (at(pos + 1) == u'x' || at(pos + 1) == u'X')) {
        hex = true;
        pos += 2;
    }

    // A sign or prefix with no digits after it, such as "-", "$" or "0x", gives none.
    if (pos >= size)
        return std::nullopt;

    // Checking after each digit keeps value at most limit*16+15, far inside 64 bits; "-2147483648"
    // passes because a negative decimal's limit is one higher.
    const std::uint64_t limit = hex ? 0xFFFFFFFFu
                                    : negative ? std::uint64_t(std::numeric_limits<std::int32_t>::max()) + 1
                                               : std::uint64_t(std::numeric_limits<std::int32_t>::max());
    const int base = hex ? 16 : 10;
    std::uint64_t value = 0;
    for (; pos < size; ++pos) {
        const int digit = HexDigit(text[pos].unicode());
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + std::uint64_t(digit);
        if (value > limit)
            return std::nullopt;
    }

    if (hex) {
        const std::uint32_t bits = negative ? 0u - std::uint32_t(value) : std::uint32_t(value);
        return static_cast<std::int32_t>(bits);
    }
    return negative ? static_cast<std::int32_t>(0 - value) : static_cast<std::int32_t>(value);
}

}  // namespace kestrune
