/*
 * Checks the arithmetic of the number formats against results obtained another way: the built-in
 * floating types for four IEEE formats, known quotients for bfloat16, and StoreFloat48 for the
 * six-byte format. Each test rounds operands into Reals of one Arithmetic, runs an operation and
 * compares the exact rational value of the result, so no tolerance is involved. The operation
 * returns whether its result is finite, and a value is compared only when it is. Fixed seeds let a
 * failing trial be run again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "core/Errors.h"
#include "core/Float48.h"
#include "ladder/Formats.h"
#include "tests/exact/RationalText.h"

namespace {

using ladder::Arithmetic;
using ladder::Real;
using ladder::Rung;

// Hardware arithmetic in a format: IEEE binary16, binary32, binary64 and x87 extended round every
// product, quotient and difference once, to nearest with ties to even, with subnormal numbers.
template <class T>
struct Hardware;

// The primary template has no body, so a type without a specialization does not compile; long
// double needs none, because RandomNumber builds it without Bits. Bits must be as wide as the
// type, since that many bytes are copied out of it.
template <>
struct Hardware<_Float16> {
    static constexpr Rung rung = Rung::Half;
    using Bits = std::uint16_t;
};
template <>
struct Hardware<float> {
    static constexpr Rung rung = Rung::Single;
    using Bits = std::uint32_t;
};
template <>
struct Hardware<double> {
    static constexpr Rung rung = Rung::Double;
    using Bits = std::uint64_t;
};

// Finite numbers of every binade, subnormal ones included, from random bits.
template <class T>
T RandomNumber(std::mt19937_64& random)
{
    if constexpr (std::is_same_v<T, long double>) {
        // These are the exponents of the leading bit: 2^-16445 is the smallest subnormal number,
        // and a significand below 2 times 2^16383 is still finite.
        std::uniform_int_distribution<int> exponent(-16445, 16383);
        std::uniform_int_distribution<std::uint64_t> bits;
        // The forced top bit puts the integer in [2^63, 2^64), so the result lies in [2^e,
        // 2^(e+1)) for the exponent e drawn. Near the bottom of the range ldexp rounds away the
        // bits that a subnormal number cannot hold.
        const long double x = std::ldexp(static_cast<long double>(bits(random) | (std::uint64_t{1} << 63)), exponent(random) - 63);
        return bits(random) % 2 ? -x : x;
    } else {
        using Bits = typename Hardware<T>::Bits;
        // Drawn again until the bits are neither an infinity nor a NaN, which have no rational
        // value.
        for (;;) {
            const auto bits = static_cast<Bits>(random());
            T x;
            std::memcpy(&x, &bits, sizeof x);
            if (std::isfinite(static_cast<long double>(x)))
                return x;
        }
    }
}

// The narrower types widen to long double without rounding, so this one conversion serves all
// four.
ladder::Rational ValueOf(long double x)
{
    return ExtendedValue(x);
}

// T and rung must name the same format, or the results differ by their rounding alone.
template <class T>
void CrossCheck(Rung rung)
{
    std::mt19937_64 random(27);
    const Arithmetic arithmetic(rung);
    Real a = arithmetic.Zero(), b = arithmetic.Zero(), r = arithmetic.Zero();
    for (int trial = 0; trial < 6000; ++trial) {
        const T x = RandomNumber<T>(random);
        // Close operands too, so that differences cancel.
        const T y = trial % 4 == 0 ? static_cast<T>(x * static_cast<T>(1.0009765625)) : RandomNumber<T>(random);
        // The operands are numbers of the format already, so Round must accept them; a false here
        // would mean it sees an overflow.
        ASSERT_TRUE(arithmetic.Round(a, ValueOf(static_cast<long double>(x))));
        ASSERT_TRUE(arithmetic.Round(b, ValueOf(static_cast<long double>(y))));
        const int operation = trial % 3;
        // A zero divisor leaves no rational quotient to compare with.
        if (operation == 2 && y == 0)
            continue;
        // The cast and the volatile store bring the result to T's own precision, without extra
        // bits kept in a wider register.
        volatile T expected = operation == 0 ? static_cast<T>(x * y) : operation == 1 ? static_cast<T>(x - y) : static_cast<T>(x / y);
        const bool finite = operation == 0   ? arithmetic.Multiply(r, a, b)
                            : operation == 1 ? arithmetic.Subtract(r, a, b)
                                             : arithmetic.Divide(r, a, b);
        const long double wide = expected;
        SCOPED_TRACE(::testing::Message() << "trial " << trial << ": " << static_cast<long double>(x) << " op"
                                          << operation << " " << static_cast<long double>(y));
        // Overflow must be reported just where the hardware gives an infinity; a result that
        // underflows still counts as finite.
        ASSERT_EQ(finite, std::isfinite(wide));
        if (finite) {
            // Rationals have one zero, so the sign of a zero result is not compared.
            ASSERT_TRUE(fmpq_equal(ladder::ExactValue(r.get()).get(), ValueOf(wide).get()));
        }
    }
}

TEST(LadderFormats, IeeeFormatsAgreeWithTheHardware)
{
    CrossCheck<_Float16>(Rung::Half);
    CrossCheck<float>(Rung::Single);
    CrossCheck<double>(Rung::Double);
    CrossCheck<long double>(Rung::Extended);
}

// bfloat16 has binary32's range with 8 bits: hand-known results.
TEST(LadderFormats, BFloat16)
{
    struct Case {
        const char* a;
        const char* b;
        const char* quotient;  // empty: beyond the largest finite value
    };
    // For 1/3, 512/3 is 170.67, which rounds to the 8-bit integer 171. The smallest subnormal
    // number is 2^-133, so 2^-134 lies halfway between it and 0.
    const Case cases[] = {
        {"1", "3", "171/512"},                                       // 0.333984375
        {"1", "-3", "-171/512"},
        {"1", "85070591730234615865843651857942052864", "1/85070591730234615865843651857942052864"},  // 2^-126
        {"1/85070591730234615865843651857942052864", "128", "1/10889035741470030830827987437816582766592"},  // 2^-133
        {"1/85070591730234615865843651857942052864", "256", "0"},  // half the smallest: ties to even
        {"170141183460469231731687303715884105728", "1/2", ""},    // 2^128
    };
    const Arithmetic arithmetic(Rung::BFloat16);
    for (const Case& c : cases) {
        Real a = arithmetic.Zero(), b = arithmetic.Zero(), r = arithmetic.Zero();
        ASSERT_TRUE(arithmetic.Round(a, FromText(c.a)));
        ASSERT_TRUE(arithmetic.Round(b, FromText(c.b)));
        const bool finite = arithmetic.Divide(r, a, b);
        EXPECT_EQ(finite, *c.quotient != '\0') << c.a << " / " << c.b;
        if (finite) {
            EXPECT_EQ(Text(ladder::ExactValue(r.get())), c.quotient) << c.a << " / " << c.b;
        }
    }
}

// The six-byte rounding of every operation agrees with the program's store where the extended
// result is exact, so that the store rounds once: products of a 24-bit factor, differences of
// near exponents. Ties go away from zero, results below 2^-128 to 0, from 2^127 on overflow.
TEST(LadderFormats, SixBytesEachOperationAgreeWithTheStore)
{
    std::mt19937_64 random(28);
    // Reaches a little past both ends of the six-byte range, so that products and differences also
    // fall outside it.
    std::uniform_int_distribution<int> exponent(-130, 128);
    // Two 40-bit significands at most 20 binades apart span 60 bits, and a carry adds one, so the
    // difference fits the 64 bits of extended precision.
    std::uniform_int_distribution<int> near(-20, 20);
    std::uniform_int_distribution<std::uint64_t> bits;
    const Arithmetic arithmetic(Rung::SixByteEach);
    Real a = arithmetic.Zero(), b = arithmetic.Zero(), r = arithmetic.Zero();
    int flushed = 0, overflowed = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        const int e = exponent(random);
        // The shift binds tighter than the bitwise or: this is a 40-bit integer with its top bit
        // set, scaled into [2^e, 2^(e+1)).
        const long double x = std::ldexp(static_cast<long double>(bits(random) >> 24 | std::uint64_t{1} << 39), e - 39) *
                              (bits(random) % 2 ? -1 : 1);
        const bool product = trial % 2 == 0;
        // A factor of 24 bits times one of 40 gives at most 64 bits, which extended precision
        // holds exactly. The low bit is set so that the factor is never 0.
        const long double y = product ? std::ldexp(static_cast<long double>(bits(random) >> 40 | 1), exponent(random) / 2 - 24)
                                      : std::ldexp(static_cast<long double>(bits(random) >> 24 | std::uint64_t{1} << 39), e + near(random) - 39);
        Float48 xs{}, ys{};
        // Operands outside the six-byte range are skipped, since the store would turn them into 0
        // or throw.
        if (std::fabs(x) >= std::ldexp(1.0L, 127) || std::fabs(x) < std::ldexp(1.0L, -128) ||
            std::fabs(y) >= std::ldexp(1.0L, 127) || std::fabs(y) < std::ldexp(1.0L, -128))
            continue;
        StoreFloat48(x, xs);
        StoreFloat48(y, ys);
        ASSERT_TRUE(arithmetic.Round(a, ValueOf(LoadFloat48(xs))));
        ASSERT_TRUE(arithmetic.Round(b, ValueOf(LoadFloat48(ys))));
        const long double exact = product ? LoadFloat48(xs) * LoadFloat48(ys) : LoadFloat48(xs) - LoadFloat48(ys);
        const bool finite = product ? arithmetic.Multiply(r, a, b) : arithmetic.Subtract(r, a, b);
        Float48 stored{};
        bool storeOverflowed = false;
        try {
            StoreFloat48(exact, stored);
        } catch (const EOverflow&) {
            // The store reports overflow by throwing and the Arithmetic by returning false; the
            // flag makes the two comparable.
            storeOverflowed = true;
        }
        SCOPED_TRACE(::testing::Message() << "trial " << trial);
        ASSERT_EQ(finite, !storeOverflowed);
        overflowed += storeOverflowed;
        if (finite) {
            ASSERT_EQ(Text(ladder::ExactValue(r.get())), Text(ValueOf(LoadFloat48(stored))));
            // Operands that cancel to an exact 0 are left out, so this counts only results too
            // small to store.
            flushed += IsZero(stored) && exact != 0;
        }
    }
    // Without these counts the test could pass with ranges that never reach either end of the
    // format.
    EXPECT_GT(flushed, 10);
    EXPECT_GT(overflowed, 10);
}

}  // namespace
