#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

// A property every input must keep. A broken one is reported on standard
// error and aborts, which libFuzzer records as a crash with its input.
inline void FuzzCheck(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}
