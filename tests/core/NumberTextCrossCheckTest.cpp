// Checks the six-byte store and the display text on many random values
// against slow references that share no code with the program: the store
// through frexp and floor instead of bit operations, the display through
// integer-only emulation of every extended rounding step it goes through.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "core/Errors.h"
#include "core/Float48.h"
#include "core/NumberText.h"
#include "core/DecimalMarkScope.h"
#include "tests/core/ExactPowers.h"

namespace {

using u128 = unsigned __int128;

// Gives the value that six bytes should hold for x: 0 when it is too small, nullopt when it is too
// large. It works on the magnitude and puts the sign back last, so halves round away from zero.
std::optional<long double> ReferenceStore(long double x)
{
    if (x == 0.0L)
        return 0.0L;
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent);  // [0.5, 1)
    // The scaled fraction lies in [2^39, 2^40), so its whole part is exactly the forty bits that
    // the format keeps. Rounding may give 2^40 itself, which needs no special case because ldexp
    // carries it into the next power of two.
    const long double scaled = std::ldexp(fraction, 40);
    const long double lower = std::floor(scaled);
    const long double kept = scaled - lower >= 0.5L ? lower + 1.0L : lower;
    const long double magnitude = std::ldexp(kept, exponent - 40);
    // The range is tested after rounding: a value just below 2^127 can round up to it and
    // overflow, and one just below 2^-128 can round up to it and survive.
    if (magnitude >= std::ldexp(1.0L, 127))
        return std::nullopt;
    if (magnitude < std::ldexp(1.0L, -128))
        return 0.0L;
    return std::signbit(x) ? -magnitude : magnitude;
}

// A positive extended value Significand x 2^Exponent, the significand's top bit set.
struct Soft {
    std::uint64_t Significand;
    int Exponent;
};

// Number of bits up to the highest one set; 0 for m = 0.
int BitLength(u128 m)
{
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high != 0 ? 128 - std::countl_zero(high) : 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

// m x 2^exponent to 64 bits, ties to even; `sticky` tells of non-zero bits below m.
Soft Round64(u128 m, int exponent, bool sticky = false)
{
    const int length = BitLength(m);
    // A short value is only shifted up until its top bit is set, which is exact, so sticky plays
    // no part.
    if (length <= 64)
        return {static_cast<std::uint64_t>(m) << (64 - length), exponent - (64 - length)};
    int dropped = length - 64;
    u128 kept = m >> dropped;
    const u128 rest = m & ((u128{1} << dropped) - 1);
    const u128 half = u128{1} << (dropped - 1);
    // With sticky set, an apparent tie is really above half and rounds up. A true tie rounds up
    // only when the kept value is odd.
    if (rest > half || (rest == half && (sticky || (kept & 1))))
        ++kept;
    // Rounding up 64 one-bits gives 2^64, one bit too long; halving it and raising the exponent by
    // one keeps the value.
    if (kept >> 64) {
        kept >>= 1;
        ++dropped;
    }
    return {static_cast<std::uint64_t>(kept), exponent + dropped};
}

Soft Multiply(Soft a, Soft b)
{
    // The product of two 64-bit significands fits 128 bits exactly, so the result is rounded just
    // once.
    return Round64(u128{a.Significand} * b.Significand, a.Exponent + b.Exponent);
}

// Long division, one quotient bit per turn. Both significands have the top bit set, so the ratio
// lies between 1/2 and 2 and 66 turns give at least 65 quotient bits. Round64 then has at least
// one bit below the kept 64, and a non-zero remainder passed as sticky settles whether a half is
// exact.
Soft Divide(Soft a, Soft b)
{
    u128 remainder = a.Significand;
    u128 quotient = 0;
    for (int i = 0; i < 66; ++i) {
        quotient <<= 1;
        if (remainder >= b.Significand) {
            remainder -= b.Significand;
            quotient |= 1;
        }
        remainder <<= 1;
    }
    // The first turn yields the units bit and the 65 after it yield fraction bits, hence the 65
    // taken off the exponent.
    return Round64(quotient, a.Exponent - b.Exponent - 65, remainder != 0);
}

// Rounds to a whole number with ties to even: 2.5 gives 2 and 3.5 gives 4.
u128 RoundToInteger(Soft x)
{
    if (x.Exponent >= 0)
        return u128{x.Significand} << x.Exponent;
    const int dropped = -x.Exponent;
    // More than 64 dropped bits means x is below 1/2, which rounds to 0. This also keeps the
    // shifts below within the width of the type.
    if (dropped > 64)
        return 0;
    const u128 m = x.Significand;
    u128 kept = m >> dropped;
    const u128 rest = m & ((u128{1} << dropped) - 1);
    const u128 half = u128{1} << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1)))
        ++kept;
    return kept;
}

Soft FromInteger(u128 n)
{
    return Round64(n, 0);
}

// Only the exponents filled here hold a power: 0 to 31, multiples of 32 up to 480 and multiples of
// 512 up to 4608. Other entries stay zero, so the caller must split its exponent into these parts.
Soft Power(int k)
{
    static const auto table = [] {
        std::array<Soft, 4609> powers{};
        auto fill = [&](int p) {
            const NearestExtended n = NearestExtendedPowerOfTen(p);
            powers[static_cast<std::size_t>(p)] = {n.Significand, n.Exponent};
        };
        for (int p = 0; p < 32; ++p)
            fill(p);
        for (int p = 32; p <= 480; p += 32)
            fill(p);
        for (int p = 512; p <= 4608; p += 512)
            fill(p);
        return powers;
    }();
    return table[static_cast<std::size_t>(k)];
}

// C++ division truncates toward zero, while the decimal exponent estimate needs the floor: -128 *
// 19728 / 65536 is -38.5, which must give -39 and not -38. The divisor is taken to be positive.
int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Builds the expected text for six stored bytes: scale to an 18-digit integer, round to 15 digits,
// then place the mark or the exponent. Rounding after each scaling step is part of the result, so
// those steps must keep their order.
std::string ModelFormat(const Float48& f, char mark)
{
    const std::uint8_t* b = f.Bytes;
    // A zero first byte means zero whatever the other bytes hold, so even a set sign bit gives no
    // minus.
    if (b[0] == 0)
        return "0";
    std::uint64_t fraction = b[5] & 0x7Fu;
    for (int i = 4; i >= 1; --i)
        fraction = fraction << 8 | b[i];
    // The 39 stored fraction bits go right below the implied leading 1. A first byte of 129 with a
    // zero fraction gives 2^63 x 2^-63 = 1.
    Soft s{std::uint64_t{1} << 63 | fraction << 24, b[0] - 129 - 63};

    // e estimates how many digits stand before the mark, using 19728/65536 as log10(2). It looks
    // only at the binary exponent, so it can be one too low: 12 has first byte 132, which gives e
    // = 1 instead of 2.
    int e = FloorDiv((b[0] - 129) * 19728, 65536) + 1;
    const int k = 18 - e;
    const int a = std::abs(k);
    auto apply = [&](int power) { s = k > 0 ? Multiply(s, Power(power)) : Divide(s, Power(power)); };
    // Units go first, then multiples of 32, then of 512, each with its own rounding. For six-byte
    // values k runs from -20 to 56, and 56 is applied as 10^24 and then 10^32.
    apply(a % 32);
    if (a / 32 % 16 != 0)
        apply(a / 32 % 16 * 32);
    if (a / 512 != 0)
        apply(a / 512 * 512);
    u128 n = RoundToInteger(s);
    // Nineteen digits mean that e was one too low. 12 scales to 1.2 x 10^18, so it is divided by
    // 10 and e becomes 2.
    if (n >= u128{1'000'000'000'000'000'000ULL}) {
        n = RoundToInteger(Divide(FromInteger(n), FromInteger(10)));
        ++e;
    }

    std::string digits;
    for (u128 rest = n; rest != 0; rest /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
    // Only the 16th digit decides, and 5 rounds up; the 17th and 18th are ignored.
    const bool roundUp = digits.at(15) >= '5';
    digits.resize(15);
    if (roundUp) {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        // All fifteen digits were nines, so the carry leaves a single 1 one decimal place higher.
        if (i < 0) {
            digits = "1";
            ++e;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const std::string sign = (b[5] & 0x80) ? "-" : "";
    // Plain form covers 0.0001 (e = -3) up to fifteen whole digits (e = 15). Exponent form has one
    // digit before the mark, hence e - 1 below.
    if (e < -3 || e > 15) {
        const std::string tail = digits.size() > 1 ? mark + digits.substr(1) : "";
        return sign + digits[0] + tail + "E" + std::to_string(e - 1);
    }
    // For 0.001 e is -2, so two zeros stand between the mark and the digit 1.
    if (e <= 0)
        return sign + "0" + mark + std::string(static_cast<std::size_t>(-e), '0') + digits;
    const auto whole = static_cast<std::size_t>(e);
    // Trailing zeros were removed above, so whole numbers get them back: 100000 has the digit 1
    // and e = 6, and five zeros are added.
    if (digits.size() <= whole)
        return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + mark + digits.substr(whole);
}

std::string Hex(const Float48& f)
{
    std::ostringstream out;
    out << std::hex;
    for (std::uint8_t b : f.Bytes)
        out << ' ' << static_cast<int>(b);
    return out.str();
}

Float48 Stored(long double x)
{
    Float48 f;
    StoreFloat48(x, f);
    return f;
}

TEST(CrossCheck, StoreMatchesTheNearestSixByteValue)
{
    std::mt19937_64 random(48);
    int mismatches = 0;
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t significand = random() | std::uint64_t{1} << 63;
        switch (i % 4) {
        // Forty of the 64 bits are kept, so low 24 bits of 0x800000 are exactly half a unit. The
        // next case, all ones, lies just above half and must round up.
        case 0: significand = (significand & ~std::uint64_t{0xFFFFFF}) | 0x800000; break;  // a tie
        case 1: significand |= 0xFFFFFF; break;
        default: break;
        }
        // Exponents run from -136 to 133, past both ends of the six-byte range, so underflow and
        // overflow occur too.
        const int exponent = static_cast<int>(random() % 270) - 136;
        long double x = std::ldexp(static_cast<long double>(significand), exponent - 63);
        if (random() & 1)
            x = -x;

        const std::optional<long double> expected = ReferenceStore(x);
        Float48 f{{1, 2, 3, 4, 5, 6}};
        bool overflowed = false;
        try {
            StoreFloat48(x, f);
        } catch (const EOverflow&) {
            overflowed = true;
        }
        // A zero result must also have zero first and last bytes, since comparing loaded values
        // would not reveal a leftover sign bit.
        const bool ok = expected ? !overflowed && LoadFloat48(f) == *expected &&
                                       (*expected != 0.0L || (f.Bytes[0] | f.Bytes[5]) == 0)
                                 : overflowed;
        // Each mismatch is counted, but only the first five are printed.
        if (!ok && ++mismatches <= 5)
            ADD_FAILURE() << "store of significand " << std::hex << significand << std::dec
                          << " x 2^" << exponent - 63;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(CrossCheck, DisplayMatchesTheExactModelAndReadsBack)
{
    std::mt19937_64 random(15);
    // These whole parts stay below 2^34, so with five fraction bits they fit the forty kept bits
    // and are stored without rounding. An odd multiple such as 10000000000.03125 has a 5 as its
    // 16th and last digit.
    std::uniform_int_distribution<std::uint64_t> wholePart(10'000'000'000ULL, 17'000'000'000ULL);
    int mismatches = 0;
    for (int i = 0; i < 150000; ++i) {
        Float48 f;
        if (i % 3 == 0) {
            // Eleven whole digits and a multiple of 1/32 put a tie in the 16th digit.
            const long double x = static_cast<long double>(wholePart(random)) +
                                  static_cast<long double>(random() % 32) / 32.0L;
            f = Stored((random() & 1) ? -x : x);
        } else {
            const std::uint64_t bits = random();
            for (int j = 0; j < 6; ++j)
                f.Bytes[j] = static_cast<std::uint8_t>(bits >> (8 * j));
            // A zero first byte would be shown as 0, and the other random bytes could not be read
            // back.
            if (f.Bytes[0] == 0)
                f.Bytes[0] = 1;
        }
        const char mark = (i & 1) ? ',' : '.';
        const DecimalMarkScope scope(mark);
        const std::string text = FormatNumber(LoadFloat48(f));
        const std::string expected = ModelFormat(f, mark);
        bool readsBack = false;
        // An EError from the parse or the store leaves readsBack false, so it counts as a mismatch
        // and the loop goes on.
        try {
            const Float48 back = Stored(ParseNumber(text));
            readsBack = std::equal(std::begin(back.Bytes), std::end(back.Bytes), std::begin(f.Bytes));
        } catch (const EError&) {
        }
        if ((text != expected || !readsBack) && ++mismatches <= 5)
            ADD_FAILURE() << "bytes" << Hex(f) << ": shown " << text << ", model " << expected
                          << (readsBack ? "" : ", does not read back");
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
