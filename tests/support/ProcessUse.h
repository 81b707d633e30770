// What this process has used so far, as Linux reports it: for tests that bound memory or work instead of time.
#pragma once

#include <string>

// A memory figure in KiB from /proc/self/status: "VmRSS" now, or "VmHWM", the resident peak since
// the last ResetPeakResidentKb(); "VmSize" and "VmPeak" for the address space, whose peak never
// resets. 0 when the field is missing.
long StatusKb(const std::string& field);

// Lowers the resident peak to the current use, so that the next reading shows what came after.
void ResetPeakResidentKb();

// The bytes this process has read so far, from files, pipes and devices alike.
long long BytesRead();
