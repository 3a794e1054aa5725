/*
 * Compares ScaleByPowerOfTen bit for bit with independently computed powers of ten, first one
 * table entry at a time, then for exponents that combine the tables and for those at the limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/NumberText.h"
#include "tests/core/ExactPowers.h"

namespace {

long double ToLongDouble(const NearestExtended& n)
{
    // The 64-bit significand fits a long double exactly, so the conversion adds no rounding.
    return std::ldexp(static_cast<long double>(n.Significand), n.Exponent);
}

// With x = 1 and k an index of one table, every other factor is the exact 1,
// so the result is that table's entry itself.
TEST(PowersOfTen, EveryTableEntryIsTheNearestExtendedValue)
{
    std::vector<int> entries;
    for (int k = 0; k < 32; ++k)
        entries.push_back(k);
    for (int k = 32; k <= 480; k += 32)
        entries.push_back(k);
    for (int k = 512; k <= 4608; k += 512)
        entries.push_back(k);

    for (int k : entries)
        EXPECT_EQ(ScaleByPowerOfTen(1.0L, k), ToLongDouble(NearestExtendedPowerOfTen(k))) << "10^" << k;
}

TEST(PowersOfTen, CombinesTheTablesInOrderAndStopsAtTheLimit)
{
    const long double p7 = ToLongDouble(NearestExtendedPowerOfTen(7));
    const long double p96 = ToLongDouble(NearestExtendedPowerOfTen(96));
    const long double p1024 = ToLongDouble(NearestExtendedPowerOfTen(1024));
    const long double x = 3.0L / 7.0L;

    EXPECT_EQ(ScaleByPowerOfTen(x, 0), x);
    // 1127 splits into 7 + 96 + 1024. Each product is rounded, so the factors must be applied in
    // this order for exact equality.
    EXPECT_EQ(ScaleByPowerOfTen(x, 1127), x * p7 * p96 * p1024);
    EXPECT_EQ(ScaleByPowerOfTen(x, -1127), x / p7 / p96 / p1024);
    EXPECT_EQ(ScaleByPowerOfTen(x, -5120), 0.0L);
    // The large x keeps the result near 10^-4819, within extended range; with x = 3/7 it would
    // underflow to zero even without a limit.
    EXPECT_GT(ScaleByPowerOfTen(1e300L, -5119), 0.0L);
    EXPECT_EQ(ScaleByPowerOfTen(x, 5120), std::numeric_limits<long double>::infinity());
}

}  // namespace
