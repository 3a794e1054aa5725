/*
 * Pins the exact text that FormatNumber and FormatInteger produce. A table of values, many of them
 * sent through the six-byte store first, is shown under both decimal marks, and further cases
 * round up across a power of ten. DecimalMarkScope sets the mark for its block, so each
 * FormatNumber call here stands inside one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/Float48.h"
#include "core/NumberText.h"
#include "core/DecimalMarkScope.h"

namespace {

// Passes the value through the six-byte format, so the expected text includes the store's
// rounding: 1/3 comes back as 0.333333333333485.
long double Nearest48(long double value)
{
    Float48 f;
    StoreFloat48(value, f);
    return LoadFloat48(f);
}

struct DisplayCase {
    long double value;
    const char* text;
};

const DisplayCase kDisplayCases[] = {
    {0.0L, "0"},
    {100000.0L, "100000"},
    {1.5L, "1.5"},
    {-0.5L, "-0.5"},
    {999999999999.0L, "999999999999"},
    {1e15L, "1E15"},
    {Nearest48(123456789012345.0L), "123456789012352"},
    {Nearest48(1.0L / 3.0L), "0.333333333333485"},
    {Nearest48(2.0L / 3.0L), "0.66666666666697"},
    {Nearest48(0.001L), "0.000999999999999446"},
    {Nearest48(0.0001L), "9.9999999999989E-5"},
    {Nearest48(0.00001L), "9.99999999999612E-6"},
    {Nearest48(-2.5e20L), "-2.49999999999872E20"},
    {std::ldexp(2.0L - std::ldexp(1.0L, -39), 126), "1.70141183460314E38"},
    {std::ldexp(1.0L, -128), "2.93873587705572E-39"},
    {10000000000.03125L, "10000000000.0313"},
    {-10000000000.03125L, "-10000000000.0313"},
    {LoadFloat48(Float48{{0x7E, 0x6F, 0xEC, 0x9B, 0x08, 0x09}}), "0.133821903520357"},
    {Nearest48(0.1L), "0.100000000000023"},
    {123456789012.0L, "123456789012"},
    {1e14L, "100000000000000"},
    {0.25L, "0.25"},
    {-1024.0L, "-1024"},
};

TEST(FormatNumber, ShowsTheTableUnderBothMarks)
{
    for (char mark : {'.', ','}) {
        const DecimalMarkScope scope(mark);
        for (const DisplayCase& c : kDisplayCases) {
            std::string expected = c.text;
            // The table is written with a point; swapping it here lets one text serve both marks.
            std::replace(expected.begin(), expected.end(), '.', mark);
            EXPECT_EQ(FormatNumber(c.value), expected) << "mark '" << mark << "', " << c.text;
        }
    }
}

TEST(FormatNumber, RoundingUpToTheNextPowerOfTenMovesTheExponent)
{
    const DecimalMarkScope scope('.');
    const long double justBelowOne = 1.0L - std::ldexp(1.0L, -40);  // 0.99999999999909...
    EXPECT_EQ(FormatNumber(justBelowOne), "0.999999999999091");
    // Fifteen digits of 999999999999999.9 round up to 10^15, which has sixteen whole digits and so
    // takes the exponent form.
    EXPECT_EQ(FormatNumber(999999999999999.9L), "1E15");
    EXPECT_EQ(FormatNumber(0.00099999999999999999L), "0.001");
    // Here the carry removes an exponent: 9.99...E-5 would need one, but rounding up to 0.0001
    // brings the value back to plain form.
    EXPECT_EQ(FormatNumber(0.000099999999999999999L), "0.0001");
}

TEST(FormatInteger, WritesPlainSignedDecimal)
{
    const std::pair<std::int32_t, const char*> cases[] = {
        {-7, "-7"}, {0, "0"}, {20, "20"}, {1000000, "1000000"},
        {std::numeric_limits<std::int32_t>::max(), "2147483647"},
        {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatInteger(value), text);
}

}  // namespace
