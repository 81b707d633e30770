// The fuzzers' assertion: a finding stops the run with what was expected.
#pragma once

// Prints "check failed: what" and aborts, so that libFuzzer keeps the input, when condition is false.
void Check(bool condition, const char* what);
