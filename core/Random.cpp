// The shared pseudo-random generator, on the standard library's srand and rand, and its clock.
#include "Random.h"

#include <cstdlib>
#include <ctime>

namespace kestrune {

namespace {

class SystemClock final : public Clock {
public:
    std::int64_t NowSeconds() const override { return static_cast<std::int64_t>(std::time(nullptr)); }
};

const SystemClock kSystemClock;
const Clock* g_clock = &kSystemClock;

}  // namespace

const Clock& Clock::System()
{
    return kSystemClock;
}

const Clock& CurrentClock()
{
    return *g_clock;
}

void UseClock(const Clock* clock)
{
    g_clock = clock ? clock : &kSystemClock;
}

void SeedFromClock()
{
    std::srand(static_cast<unsigned>(CurrentClock().NowSeconds()));
}

int RandomBelow(int a)
{
    if (a == 0)
        return 0;
    return std::rand() % a;
}

}  // namespace kestrune
