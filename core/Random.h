#pragma once

#include <cstdint>

// The auto-fill's generator of random integers.

extern std::uint32_t RandomSeed;

// Seeds from the milliseconds since midnight UTC.
void SeedRandom();

// A number in 0 .. n-1 for n >= 1; advances the state by one step.
std::int32_t RandomBelow(std::int32_t n);
