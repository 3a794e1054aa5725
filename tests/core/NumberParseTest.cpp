/*
 * Checks which texts ParseNumber accepts, which it rejects with EConvertError, and what state it
 * leaves in the floating-point unit. Check runs one text under one mark and adds a six-byte store
 * when the expected outcome lies there. The fixture loads a chosen control word before a test, and
 * its tests confirm after a parse, good or failed, that the word is back and the flags are clear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Errors.h"
#include "core/Float48.h"
#include "core/Fpu.h"
#include "core/NumberText.h"
#include "core/DecimalMarkScope.h"

namespace {

// A parse can succeed and its value still not fit six bytes: 1E600 is a valid extended number, but
// storing it throws EOverflow, while 1E-600 stores as zero.
enum class Outcome { Value, Fails, StoreOverflows, StoresZero };

struct Expected {
    Outcome outcome;
    long double value = 0.0L;
};

constexpr Expected Fails{Outcome::Fails};
constexpr Expected Is(long double v)
{
    return {Outcome::Value, v};
}

struct ParseCase {
    std::string text;
    Expected point;
    Expected comma;
};

// Both the written exponent and the value are limited: 0E4999 reads as 0 but 0E5000 fails, and
// 1E4999 fails because the result is beyond extended range. An exponent letter without digits, as
// in 1E+, counts as no exponent.
const ParseCase kParseCases[] = {
    {"12", Is(12), Is(12)},
    {"  12  ", Is(12), Is(12)},
    {"1.5", Is(1.5L), Fails},
    {"1,5", Fails, Is(1.5L)},
    {"-2.5E20", Is(-2.5e20L), Fails},
    {"1e3", Is(1000), Is(1000)},
    {"1E+3", Is(1000), Is(1000)},
    {".5", Is(0.5L), Fails},
    {",", Fails, Is(0)},
    {".", Is(0), Fails},
    {"1E", Is(1), Is(1)},
    {"1E+", Is(1), Is(1)},
    {"1e-", Is(1), Is(1)},
    {"007", Is(7), Is(7)},
    {"+7", Is(7), Is(7)},
    {"1,E5", Fails, Is(100000)},
    {"-0", Is(0), Is(0)},
    {"1.5.", Fails, Fails},
    {"", Fails, Fails},
    {"   ", Fails, Fails},
    {"+", Fails, Fails},
    {"-", Fails, Fails},
    {"E5", Fails, Fails},
    {"- 5", Fails, Fails},
    {"1 000", Fails, Fails},
    {"1E 5", Fails, Fails},
    {"0x10", Fails, Fails},
    {"1e5x", Fails, Fails},
    {"\t5", Fails, Fails},
    {"1E600", {Outcome::StoreOverflows}, {Outcome::StoreOverflows}},
    {"1E-600", {Outcome::StoresZero}, {Outcome::StoresZero}},
    {"1E5000", Fails, Fails},
    {"0E5000", Fails, Fails},
    {"1E4999", Fails, Fails},
    {"0E4999", Is(0), Is(0)},
    {"1E-4999", {Outcome::StoresZero}, {Outcome::StoresZero}},
    {std::string(5000, '9'), Fails, Fails},
    {"0." + std::string(6000, '0') + "1", Is(0), Fails},
};

void Check(const std::string& text, const Expected& expected, char mark)
{
    const DecimalMarkScope scope(mark);
    const std::string where = "'" + text.substr(0, 40) + "' under '" + mark + "'";
    long double value;
    try {
        value = ParseNumber(text);
    } catch (const EConvertError&) {
        EXPECT_EQ(expected.outcome, Outcome::Fails) << where << " failed";
        // ParseNumber threw, so value was never set and must not be read below.
        return;
    }
    ASSERT_NE(expected.outcome, Outcome::Fails) << where << " parsed as " << static_cast<double>(value);

    Float48 stored{};
    switch (expected.outcome) {
    case Outcome::Value:
        // Zero compares equal to minus zero, so the sign is not seen here; the test of "-0" below
        // looks at the stored bytes instead.
        EXPECT_EQ(value, expected.value) << where;
        break;
    case Outcome::StoreOverflows:
        EXPECT_THROW(StoreFloat48(value, stored), EOverflow) << where;
        break;
    case Outcome::StoresZero:
        StoreFloat48(value, stored);
        EXPECT_EQ(stored.Bytes[0], 0) << where;
        break;
    case Outcome::Fails:
        break;
    }
}

TEST(ParseNumber, ReadsTheTableUnderBothMarks)
{
    for (const ParseCase& c : kParseCases) {
        Check(c.text, c.point, '.');
        Check(c.text, c.comma, ',');
    }
}

TEST(ParseNumber, MinusZeroStoresAsSixZeroBytes)
{
    // Non-zero filler shows that the store writes all six bytes.
    Float48 stored{{1, 2, 3, 4, 5, 6}};
    StoreFloat48(ParseNumber("-0"), stored);
    for (std::uint8_t b : stored.Bytes)
        EXPECT_EQ(b, 0);
}

// Saves the control word found at the start and puts it back in TearDown, so a test that changes
// the precision does not disturb later ones.
class ParseNumberUnit : public ::testing::Test {
protected:
    // Double precision, so a parse that kept the caller's word would lose bits.
    static constexpr std::uint16_t DoublePrecisionWord = 0x027F;

    void SetUp() override
    {
        saved_ = Fpu::ReadControlWord();
        UseCallerWord(DoublePrecisionWord);
    }
    void TearDown() override
    {
        // The flags go first: a standing flag that the restored word unmasks would trap at a later
        // floating-point instruction.
        Fpu::ClearFlags();
        Fpu::LoadControlWord(saved_);
    }

    void UseCallerWord(std::uint16_t word)
    {
        callerWord_ = word;
        Fpu::LoadControlWord(word);
    }

    static void RaiseStaleFlags()
    {
        // volatile keeps both operations at run time: the square exceeds the extended range and
        // raises overflow, and 0/0 raises invalid.
        volatile long double huge = 1e4900L;
        volatile long double zero = 0.0L;
        huge = huge * huge;
        zero = zero / zero;
    }

    void ExpectCallerStateBack() const
    {
        EXPECT_EQ(Fpu::ReadControlWord() & Fpu::ControlWordMask, callerWord_ & Fpu::ControlWordMask);
        EXPECT_EQ(Fpu::ReadStatusWord() & Fpu::AllFlags, 0);
    }

private:
    std::uint16_t saved_ = 0;
    std::uint16_t callerWord_ = 0;
};

TEST_F(ParseNumberUnit, ComputesInFullPrecisionAndRestoresTheCaller)
{
    const DecimalMarkScope scope('.');
    // 2^63 - 1 needs 63 bits, so in the caller's 53-bit precision it would round to 2^63.
    EXPECT_EQ(ParseNumber("9223372036854775807"), static_cast<long double>(9223372036854775807ULL));
    ExpectCallerStateBack();
    EXPECT_EQ(ParseNumber("0.1"), 0.1L);
    ExpectCallerStateBack();
}

TEST_F(ParseNumberUnit, RestoresTheCallerWhenItFails)
{
    const DecimalMarkScope scope('.');
    for (const char* text : {"1E4999", "1x"}) {
        EXPECT_THROW(ParseNumber(text), EConvertError) << text;
        ExpectCallerStateBack();
    }
}

TEST_F(ParseNumberUnit, IgnoresFlagsLeftByEarlierWorkAndClearsItsOwn)
{
    const DecimalMarkScope scope('.');
    for (std::uint16_t word : {DoublePrecisionWord, Fpu::WorkingControlWord}) {
        UseCallerWord(word);
        RaiseStaleFlags();
        // Unless flags really stand at this point, the parse below would prove nothing.
        ASSERT_NE(Fpu::ReadStatusWord() & (Fpu::InvalidFlag | Fpu::OverflowFlag), 0);
        EXPECT_EQ(ParseNumber("12"), 12.0L);
        ExpectCallerStateBack();
        EXPECT_THROW(ParseNumber("1E4999"), EConvertError);
        ExpectCallerStateBack();
    }
}

}  // namespace
