// The stopped clock of the tests.
#include "FixedClock.h"

FixedClock::FixedClock(std::int64_t seconds)
    : m_seconds(seconds)
    , m_previous(&kestrune::CurrentClock())
{
    kestrune::UseClock(this);
}

FixedClock::~FixedClock()
{
    kestrune::UseClock(m_previous);
}
