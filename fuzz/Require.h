#pragma once

#include <cstdio>
#include <cstdlib>

// A broken property is a finding: report it and stop, so the fuzzer keeps the input.
inline void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fputs(what, stderr);
        std::fputc('\n', stderr);
        std::abort();
    }
}
