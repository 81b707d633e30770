// The fuzzers' assertion.
#include "FuzzCheck.h"

#include <cstdio>
#include <cstdlib>

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        // Abort is reached only after the message is printed, so the log names the failed check.
        std::abort();
    }
}
