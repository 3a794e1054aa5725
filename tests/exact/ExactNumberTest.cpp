#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/Errors.h"
#include "core/Float48.h"
#include "core/Fpu.h"
#include "core/NumberText.h"
#include "exact/ExactNumber.h"
#include "core/DecimalMarkScope.h"
#include "tests/exact/RationalText.h"

namespace {

const std::string TenTo600 = "1" + std::string(600, '0');

struct ReadingCase {
    std::string text;
    // "p/q" in lowest terms, or empty when the text is no number.
    std::string point;
    std::string comma;
};

// The parse's own table of quirks, read exactly.
const ReadingCase kReadingCases[] = {
    {"12", "12", "12"},
    {"  12  ", "12", "12"},
    {"1.5", "3/2", ""},
    {"1,5", "", "3/2"},
    {"-2.5E20", "-250000000000000000000", ""},
    {"1e3", "1000", "1000"},
    {"1E+3", "1000", "1000"},
    {".5", "1/2", ""},
    {",", "", "0"},
    {"1E", "1", "1"},
    {"1E+", "1", "1"},
    {"1e-", "1", "1"},
    {"007", "7", "7"},
    {"+7", "7", "7"},
    {"1,E5", "", "100000"},
    {"-0", "0", "0"},
    {"0.1", "1/10", ""},
    {"1e-20", "1/100000000000000000000", "1/100000000000000000000"},
    {"1.0000000000001", "10000000000001/10000000000000", ""},
    {"2.50E-1", "1/4", ""},
    {"1E0000000005", "100000", "100000"},
    // Beyond the six-byte range the reading is still the number written.
    {"1E600", TenTo600, TenTo600},
    {"-1E-600", "-1/" + TenTo600, "-1/" + TenTo600},
    {"1E5000", "", ""},
    {"0E5000", "", ""},
    {"", "", ""},
    {"   ", "", ""},
    {"+", "", ""},
    {"-", "", ""},
    {"- 5", "", ""},
    {"1 000", "", ""},
    {"1E 5", "", ""},
    {"0x10", "", ""},
    {"1e5x", "", ""},
    {"\t5", "", ""},
};

std::string Reading(const std::string& text)
{
    try {
        return Text(exact::CellValue(text));
    } catch (const EConvertError&) {
        return {};
    }
}

TEST(CellValueTest, ReadsWhatTheParseReadsExactly)
{
    for (const ReadingCase& c : kReadingCases) {
        {
            const DecimalMarkScope mark('.');
            EXPECT_EQ(Reading(c.text), c.point) << '"' << c.text << "\" with a point";
        }
        {
            const DecimalMarkScope mark(',');
            EXPECT_EQ(Reading(c.text), c.comma) << '"' << c.text << "\" with a comma";
        }
    }
}

// The exact reading, rounded to extended, is within one unit of the extended last place of the
// parse's value, for texts of up to 19 digits around the six-byte range. (Far below it, where
// the parse divides by two powers of ten, it can be two units off, as for 67831,87E-60; such a
// value is stored as zero.)
long double RoundToExtended(const exact::Rational& value)
{
    if (fmpq_is_zero(value.get()))
        return 0.0L;
    exact::Rational magnitude;
    fmpq_abs(magnitude.get(), value.get());
    // 2^63 <= magnitude * 2^shift < 2^64.
    long shift = 63 - static_cast<long>(fmpz_bits(magnitude.num())) + static_cast<long>(fmpz_bits(magnitude.den()));
    exact::Rational scaled;
    exact::Integer quotient, remainder, twice;
    for (;;) {
        if (shift >= 0)
            fmpq_mul_2exp(scaled.get(), magnitude.get(), static_cast<flint_bitcnt_t>(shift));
        else
            fmpq_div_2exp(scaled.get(), magnitude.get(), static_cast<flint_bitcnt_t>(-shift));
        fmpz_fdiv_qr(quotient.get(), remainder.get(), scaled.num(), scaled.den());
        const auto bits = fmpz_bits(quotient.get());
        if (bits == 64)
            break;
        shift += bits < 64 ? 1 : -1;
    }
    fmpz_mul_2exp(twice.get(), remainder.get(), 1);
    const int half = fmpz_cmp(twice.get(), scaled.den());
    if (half > 0 || (half == 0 && fmpz_is_odd(quotient.get())))
        fmpz_add_ui(quotient.get(), quotient.get(), 1);
    const auto significand = static_cast<long double>(fmpz_get_ui(quotient.get()));
    const long double rounded = std::ldexp(significand, static_cast<int>(-shift));
    return fmpq_sgn(value.get()) < 0 ? -rounded : rounded;
}

TEST(CellValueTest, RoundedToExtendedItLiesWithinAUnitOfTheParse)
{
    Fpu::Reset();
    std::mt19937_64 random(13);
    std::uniform_int_distribution<int> length(1, 19), digit(0, 9), exponent(-40, 40), form(0, 3);
    for (int n = 0; n < 20000; ++n) {
        const DecimalMarkScope mark(n % 2 ? ',' : '.');
        std::string text = form(random) == 0 ? "-" : "";
        const int digits = length(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += DecimalMark;
            text += static_cast<char>('0' + digit(random));
        }
        if (form(random) != 0)
            text += "E" + std::to_string(exponent(random));
        const long double parsed = ParseNumber(text);
        const long double rounded = RoundToExtended(exact::CellValue(text));
        if (parsed == 0.0L) {
            EXPECT_EQ(rounded, 0.0L) << text;
            continue;
        }
        int e = 0;
        std::frexp(parsed, &e);
        EXPECT_LE(std::fabs(rounded - parsed), std::ldexp(1.0L, e - 64)) << text;
    }
}

Float48 Stored(long double value)
{
    Float48 f{};
    StoreFloat48(value, f);
    return f;
}

TEST(StoredValueTest, IsTheValueTheSixBytesHold)
{
    for (const long double v : {1.0L, -3.75L, 0.1L, 1.0L / 3.0L, 0x1p-128L, 0x1.fffffffffep126L, -1e-20L}) {
        const Float48 f = Stored(v);
        EXPECT_EQ(Text(exact::StoredValue(f)), Text(ExtendedValue(LoadFloat48(f)))) << static_cast<double>(v);
    }
    EXPECT_EQ(Text(exact::StoredValue(Float48{{0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}})), "0");
    EXPECT_EQ(Text(exact::StoredValue(Float48{{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}})),
              "879609302221/8796093022208");
}

// The unit at the exact value, not at a rounded neighbour: just below a power of two it is half
// the unit above it, and near zero it stays the format's smallest step.
TEST(UnitAtTest, IsTheUnitOfTheBinadeOfTheExactValue)
{
    const std::string TwoTo128 = "340282366920938463463374607431768211456";
    const struct {
        std::string x;
        std::string unit;
    } cases[] = {
        {"1", "1/549755813888"},                          // 2^-39
        {"-3/2", "1/549755813888"},
        {"99999999999999999/100000000000000000", "1/1099511627776"},  // 2^-40
        {"1/3", "1/2199023255552"},                       // 2^-41
        {"1000000000000000000000000000000000000000000000000000000000000",
         "1461501637330902918203684832716283019655932542976"},  // 10^60: 2^160
        {"1/" + TwoTo128, "1/187072209578355573530071658587684226515959365500928"},  // 2^-167
        {"1/" + TwoTo128 + "1", "1/" + TwoTo128},  // below the smallest stored number
        {"0", "1/" + TwoTo128},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(exact::UnitAt(FromText(c.x.c_str()))), c.unit) << c.x;
}

}  // namespace
