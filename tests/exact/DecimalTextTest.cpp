/*
 * Pins the texts made from exact rational numbers: decimals rounded to a number of significant
 * digits, decimals cut before "…", short fractions, and the count of correct digits. The tables
 * write a value as "p/q", which FromText turns into a rational, beside the result expected. The
 * decimal mark is shared state, so the tests that compare decimal text hold a DecimalMarkScope
 * while they run.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "exact/DecimalText.h"
#include "exact/ExactNotes.h"
#include "core/DecimalMarkScope.h"
#include "tests/exact/RationalText.h"

namespace {

struct DecimalCase {
    const char* value;
    // Significant digits, not decimal places: the zeros that lead 0.00967… are not counted.
    int digits;
    const char* text;
    // True when the text is the value itself, with nothing rounded away.
    bool whole;
};

// The layout is chosen after rounding: 999999999999999.96 to 15 digits carries into 10^15 and is
// shown as 1E15, while 999999999999999 stays plain.
const DecimalCase kDecimalCases[] = {
    {"0", 30, "0", true},
    {"1/8", 30, "0.125", true},
    {"1/3", 30, "0.333333333333333333333333333333", false},
    {"-2/3", 30, "-0.666666666666666666666666666667", false},
    {"1/1000", 30, "0.001", true},
    {"1/20000", 30, "5E-5", true},
    {"1000000000000000", 30, "1E15", true},
    {"999999999999999", 30, "999999999999999", true},
    {"123456789012345678", 15, "1.23456789012346E17", false},
    {"99999999999999996/100", 15, "1E15", false},
    {"1/8", 2, "0.12", false},   // a tie goes to the even digit
    {"3/8", 2, "0.38", false},
    {"-15000000000000000000/1549999999999999999993", 30, "-0.00967741935483870967746305931322", false},
    {"100000000000000000000000000000000000001/100", 30, "1E36", false},
};

TEST(DecimalTextTest, RoundsCorrectlyAndLaysOutAsTheShownNumbers)
{
    const DecimalMarkScope mark('.');
    for (const DecimalCase& c : kDecimalCases) {
        const exact::Decimal decimal = exact::DecimalText(FromText(c.value), c.digits);
        EXPECT_EQ(decimal.text, c.text) << c.value;
        EXPECT_EQ(decimal.whole, c.whole) << c.value;
    }
}

TEST(DecimalTextTest, UsesTheDecimalMark)
{
    const DecimalMarkScope mark(',');
    EXPECT_EQ(exact::DecimalText(FromText("-7/4"), 30).text, "-1,75");
    // 347/20 is 17.35, a tie, which goes to the even digit 4.
    EXPECT_EQ(exact::OneDecimalText(FromText("347/20")), "17,4");
}

TEST(DecimalTextTest, OneDecimalAndFractions)
{
    const DecimalMarkScope mark('.');
    EXPECT_EQ(exact::OneDecimalText(FromText("1/25")), "0.0");
    EXPECT_EQ(exact::OneDecimalText(FromText("138")), "138.0");
    // A number laid out with an exponent gets no ".0" added.
    EXPECT_EQ(exact::OneDecimalText(FromText("10000000000000000")), "1E16");
    EXPECT_EQ(exact::FractionText(FromText("-4927/7120"), 12), "-4927/7120");
    // A whole number has no fraction to show.
    EXPECT_EQ(exact::FractionText(FromText("5"), 12), "");
    // The denominator 10^12 has 13 digits, over the limit of 12, so nothing is shown. The
    // numerator below has 12 and passes, its minus sign not counted.
    EXPECT_EQ(exact::FractionText(FromText("1/1000000000000"), 12), "");
    EXPECT_EQ(exact::FractionText(FromText("-999999999999/100000000000"), 12), "-999999999999/100000000000");
}

// A value shown to 30 digits with "…" after them is shown by its first 30 digits, cut: "0.8…"
// would promise digits after 0.8 of a value below it. One that ends within 30 digits is whole.
TEST(ExactValueTextTest, CutsTheDigitsBeforeTheMarkOfMore)
{
    const DecimalMarkScope mark('.');
    // -2/3 ends in 6 here, where DecimalText rounds it up to 7. Zeros at the end of the cut digits
    // are dropped, as in "1…E37", and a fraction with long parts is left out.
    const std::pair<const char*, const char*> cases[] = {
        {"7999999999999999999999999999999/10000000000000000000000000000000", "0.799999999999999999999999999999…"},
        {"-2/3", "-0.666666666666666666666666666666… = -2/3"},
        {"1/3", "0.333333333333333333333333333333… = 1/3"},
        {"-15000000000000000000/1549999999999999999993", "-0.00967741935483870967746305931321…"},
        {"99999999999999999999999999999999/1000000000000000000000000000000000000000", "9.99999999999999999999999999999…E-8"},
        {"1000000000000000000000000000000000000001/100", "1…E37"},
        {"1/8", "0.125 = 1/8"},
        {"4/5", "0.8 = 4/5"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(exact::ExactValueText(FromText(value)), text) << value;

    // The figures of the report and the copy of exact values carry the same digits.
    const DecimalMarkScope comma(',');
    // The cell is read under the comma set above. The stored solution is zero, which does not
    // matter to the exact figures checked here.
    const exact::SolutionFigures x = exact::FiguresOf(
        exact::ExactSystem(1, {"1", "0,79999999999999999999999999999990000001"}), 1, Float48{});
    EXPECT_EQ(x.value, "0,799999999999999999999999999999");
    EXPECT_EQ(x.shown, "0,799999999999999999999999999999…");
    EXPECT_TRUE(x.cut);
}

struct DigitsCase {
    const char* exact;
    const char* stored;
    int digits;
};

// The largest d <= 15 with |exact - stored| * 10^d <= |stored|; the bound itself counts.
const DigitsCase kDigitsCases[] = {
    {"1", "1", 15},
    {"1", "1001/1000", 3},
    {"11/10", "1", 1},
    {"3", "1", 0},
    {"-1", "1", 0},
    {"1/3", "1/3", 15},
    {"100000000000000001/100000000000000000", "1", 15},
};

// For 1 against 1001/1000 the error is 0.001: times 10^3 it is 1, within 1.001, and times 10^4 it
// is 10, so 3 digits are right. 11/10 against 1 meets the bound with equality at d = 1. In the
// last case the error of 10^-17 would allow 17 digits, and the cap gives 15. Where even d = 0
// fails, as for 3 against 1, the answer is 0.
TEST(CorrectDigitsTest, IsDecidedExactly)
{
    for (const DigitsCase& c : kDigitsCases)
        EXPECT_EQ(exact::CorrectDigits(FromText(c.exact), FromText(c.stored)), c.digits)
            << c.exact << " against " << c.stored;
}

}  // namespace
