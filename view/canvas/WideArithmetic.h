// Exact products and quotients beyond 64 bits, for the canvas's set-up of far lines and ellipses.
#pragma once

#include <compare>
#include <cstdint>

namespace kestrune {

// An unsigned 128-bit value in two halves; ordered as the number it stands for.
struct Unsigned128 {
    // A quotient and remainder of such a value by a 64-bit one, each within 64 bits.
    struct Division {
        std::uint64_t quotient = 0;
        std::uint64_t remainder = 0;
    };

    std::uint64_t high = 0;
    std::uint64_t low = 0;
    friend constexpr auto operator<=>(const Unsigned128&, const Unsigned128&) = default;
};

// a x b, exactly.
constexpr Unsigned128 MultiplyWide(std::uint64_t a, std::uint64_t b)
{
    constexpr std::uint64_t kHalf = 0xFFFFFFFF;
    const std::uint64_t lowLow = (a & kHalf) * (b & kHalf);
    const std::uint64_t highLow = (a >> 32) * (b & kHalf);
    const std::uint64_t lowHigh = (a & kHalf) * (b >> 32);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    // The middle 32-bit column sums three values below 2^32: no carry is lost.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & kHalf) + (lowHigh & kHalf);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32), (middle << 32) | (lowLow & kHalf)};
}

// a + b, exactly while the sum stays below 2^128.
constexpr Unsigned128 AddWide(Unsigned128 a, std::uint64_t b)
{
    const std::uint64_t low = a.low + b;
    return {a.high + (low < a.low ? 1 : 0), low};
}

// a / d and a % d for d > 0 and a quotient below 2^64 (a.high < d).
constexpr Unsigned128::Division DivideWide(Unsigned128 a, std::uint64_t d)
{
    if (a.high == 0)
        return {a.low / d, a.low % d};
    // Long division one bit at a time; the remainder stays below d, and a bit shifted out of it
    // means it was at least 2^64 > d, so d is subtracted then too.
    Unsigned128::Division result{0, a.high};
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (result.remainder >> 63) != 0;
        result.remainder = (result.remainder << 1) | ((a.low >> bit) & 1);
        if (carry || result.remainder >= d) {
            result.remainder -= d;
            result.quotient |= std::uint64_t{1} << bit;
        }
    }
    return result;
}

// floor((a b + c) / d) and the remainder, for a, b, c >= 0, d > 0 and a quotient below 2^63.
constexpr Unsigned128::Division MultiplyAddDivide(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d)
{
    return DivideWide(
        AddWide(MultiplyWide(static_cast<std::uint64_t>(a), static_cast<std::uint64_t>(b)), static_cast<std::uint64_t>(c)),
        static_cast<std::uint64_t>(d));
}

// ceil(a b / d) for b >= 0, d > 0, |a| b below 2^126 and a result within 64 bits.
constexpr std::int64_t CeilMultiplyDivide(std::int64_t a, std::int64_t b, std::int64_t d)
{
    if (a >= 0)
        return static_cast<std::int64_t>(MultiplyAddDivide(a, b, d - 1, d).quotient);
    // ceil(-x) = -floor(x); -a cannot overflow for the a the canvas passes (at least -2^62).
    return -static_cast<std::int64_t>(MultiplyAddDivide(-a, b, 0, d).quotient);
}

}  // namespace kestrune
