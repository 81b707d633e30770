// A clock stopped at one second, which the game reads while it lives.
#pragma once

#include "Random.h"

#include <cstdint>

class FixedClock final : public kestrune::Clock {
public:
    // Installs itself as the clock the game reads, until it goes.
    explicit FixedClock(std::int64_t seconds);
    ~FixedClock() override;

    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;

    std::int64_t NowSeconds() const override { return m_seconds; }

private:
    std::int64_t m_seconds;
    const kestrune::Clock* m_previous;
};
