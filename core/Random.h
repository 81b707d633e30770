// The shared pseudo-random generator and the clock that seeds it: board creation and the explosion
// drawing both use them.
#pragma once

#include <cstdint>

namespace kestrune {

// Where the game reads the time. The program reads the calendar; a test installs a clock of its
// own, so what follows the second (a board's mines, the explosion's rays) does not race the clock.
class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since the epoch, as std::time counts them.
    virtual std::int64_t NowSeconds() const = 0;

    // The calendar's clock, which the program reads.
    static const Clock& System();
};

// The clock SeedFromClock reads: Clock::System() unless UseClock installed another.
const Clock& CurrentClock();
// Makes clock the one read from now on, for the whole process, as the generator it seeds is the
// whole process's; nullptr restores the system's. The caller keeps it alive while installed.
void UseClock(const Clock* clock);

// Seeds the standard generator with the current clock's time in whole seconds.
void SeedFromClock();

// The generator's next value modulo a; 0 for a == 0, without drawing. Never negative for a > 0.
int RandomBelow(int a);

}  // namespace kestrune
