/*
 * A linear congruential generator whose whole state is RandomSeed, so equal seeds repeat the same
 * sequence.
 */
#include "core/Random.h"

#include <chrono>

std::uint32_t RandomSeed = 0;

void SeedRandom()
{
    using namespace std::chrono;
    const auto now = floor<milliseconds>(system_clock::now());
    const auto sinceMidnight = now - floor<days>(now);
    RandomSeed = static_cast<std::uint32_t>(sinceMidnight.count());
}

std::int32_t RandomBelow(std::int32_t n)
{
    RandomSeed = RandomSeed * 134775813u + 1u;
    // The product's high half scales the state: 2^31 with n = 10 gives 5.
    return static_cast<std::int32_t>(std::uint64_t{RandomSeed} * static_cast<std::uint32_t>(n) >> 32);
}
