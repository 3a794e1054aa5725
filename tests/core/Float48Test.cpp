/*
 * Checks the six-byte real format at its edges: the bytes a value is stored as, the way back, and
 * a store that does not fit. One table of values and bytes serves both directions. Its rows show
 * the layout: the first byte is the exponent plus 129, with 0 there meaning zero, and the last
 * byte has the sign above the leading fraction bits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/Errors.h"
#include "core/Float48.h"

namespace {

using Bytes = std::array<std::uint8_t, 6>;

Bytes Stored(long double value)
{
    Float48 f{};
    StoreFloat48(value, f);
    Bytes b;
    std::copy(std::begin(f.Bytes), std::end(f.Bytes), b.begin());
    return b;
}

Float48 FromBytes(const Bytes& b)
{
    Float48 f;
    std::copy(b.begin(), b.end(), f.Bytes);
    return f;
}

struct StoreCase {
    const char* name;
    long double value;
    Bytes bytes;
};

// -3.75 is -1.875·2^1: the exponent byte is 129 + 1 = 0x82, and the sign bit followed by the
// fraction 0.875, binary 111, makes 0xF0 of the last byte. The fraction has 39 bits, so 1 + 2^-40
// is a tie.
const StoreCase kStoreCases[] = {
    {"zero", 0.0L, {0x00, 0, 0, 0, 0, 0}},
    {"negative zero", -0.0L, {0x00, 0, 0, 0, 0, 0}},
    {"one", 1.0L, {0x81, 0, 0, 0, 0, 0}},
    {"minus one", -1.0L, {0x81, 0, 0, 0, 0, 0x80}},
    {"half", 0.5L, {0x80, 0, 0, 0, 0, 0}},
    {"ten", 10.0L, {0x84, 0, 0, 0, 0, 0x20}},
    {"minus 3.75", -3.75L, {0x82, 0, 0, 0, 0, 0xF0}},
    {"100000", 100000.0L, {0x91, 0, 0, 0, 0x50, 0x43}},
    {"one third", 1.0L / 3.0L, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
    {"one tenth", 1.0L / 10.0L, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
    {"tie rounds away from zero", 1.0L + std::ldexp(1.0L, -40), {0x81, 1, 0, 0, 0, 0}},
    {"negative tie", -(1.0L + std::ldexp(1.0L, -40)), {0x81, 1, 0, 0, 0, 0x80}},
    {"just below a tie", 1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -63), {0x81, 0, 0, 0, 0, 0}},
    {"largest", std::ldexp(2.0L - std::ldexp(1.0L, -39), 126), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
    {"smallest", std::ldexp(1.0L, -128), {0x01, 0, 0, 0, 0, 0}},
    {"rounds up to the smallest", std::ldexp(2.0L - std::ldexp(1.0L, -41), -129), {0x01, 0, 0, 0, 0, 0}},
    {"below the smallest", std::ldexp(1.0L, -129), {0x00, 0, 0, 0, 0, 0}},
    {"negative below the smallest", -std::ldexp(1.0L, -130), {0x00, 0, 0, 0, 0, 0}},
    {"extended denormal", std::numeric_limits<long double>::denorm_min(), {0x00, 0, 0, 0, 0, 0}},
};

TEST(Float48, StoresTheDocumentedBytes)
{
    for (const StoreCase& c : kStoreCases)
        EXPECT_EQ(Stored(c.value), c.bytes) << c.name;
}

TEST(Float48, LoadIsExactAndStoreGivesTheSameBytesBack)
{
    for (const StoreCase& c : kStoreCases) {
        // The trip starts from the bytes, since the value in the table may have lost bits when
        // stored, as 1/3 does.
        const long double loaded = LoadFloat48(FromBytes(c.bytes));
        EXPECT_EQ(Stored(loaded), c.bytes) << c.name;
    }
    EXPECT_EQ(LoadFloat48(FromBytes({0x81, 0, 0, 0, 0, 0x80})), -1.0L);
    // With its hidden leading one, 0x2A becomes 0xAA; the 40-bit integer is scaled by 2^(127 − 129
    // − 39) = 2^-41.
    EXPECT_EQ(LoadFloat48(FromBytes({0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A})),
              std::ldexp(0xAAAAAAAAABLL * 1.0L, -41));
}

TEST(Float48, ZeroExponentReadsAsZeroWhateverTheRest)
{
    const long double value = LoadFloat48(FromBytes({0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}));
    EXPECT_EQ(value, 0.0L);
    // The comparison above takes -0 for 0, and the sign bit in 0x9A is set.
    EXPECT_FALSE(std::signbit(value));
}

TEST(Float48, OverflowRaisesAndLeavesTheDestination)
{
    const long double tooLarge[] = {
        std::ldexp(1.0L, 127),
        -std::ldexp(1.0L, 127),
        std::ldexp(2.0L - std::ldexp(1.0L, -40), 126),  // rounds up to 2^127
        1.8e38L,
        std::numeric_limits<long double>::infinity(),
        std::numeric_limits<long double>::quiet_NaN(),
    };
    for (long double value : tooLarge) {
        // Distinct bytes, so that even a partly written destination shows.
        Float48 f{{0x81, 1, 2, 3, 4, 5}};
        try {
            StoreFloat48(value, f);
            ADD_FAILURE() << "no overflow for " << static_cast<double>(value);
        } catch (const EOverflow& e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
        EXPECT_EQ(Bytes(std::to_array(f.Bytes)), (Bytes{0x81, 1, 2, 3, 4, 5}));
    }
    // 1e38 is below 2^127, about 1.7e38, so it must still fit.
    EXPECT_NO_THROW(Stored(1e38L));
}

}  // namespace
