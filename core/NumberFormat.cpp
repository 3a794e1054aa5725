/*
 * Turns extended values and 32-bit integers into decimal text. FormatNumber reduces a magnitude to
 * at most 15 digits and a decimal exponent, then LayOutDigits chooses between fixed and exponent
 * notation. The digit path relies on the 80-bit extended layout, and AppendUnsigned serves both
 * FormatInteger and the exponent's digits.
 */
#include "core/NumberText.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint64_t TenTo15 = 1'000'000'000'000'000;
constexpr long double TenTo18 = 1e18L;
constexpr int ExtendedBias = 16383;

// Nearest integer, ties to even, under the unit's rounding setting.
inline long double RoundToInteger(long double x)
{
    asm("frndint" : "+t"(x));
    return x;
}

int BinaryExponent(long double value)
{
    // The last two bytes of the 80-bit format hold the sign bit and a biased 15-bit exponent, so
    // 1000 gives 9.
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return (signAndExponent & 0x7FFF) - ExtendedBias;
}

// Up to 15 significant digits d1 d2 ... and E, meaning 0.d1d2... x 10^E.
struct DecimalDigits {
    char digits[15];
    int count;
    int exponent;
};

// The magnitude must be above zero, or the trimming loop would run past the front of the array.
// For 1234.5 the binary exponent 10 gives the estimate 4, scaling by 10^14 gives
// 123450000000000000, and the result is digits 12345 with exponent 4.
DecimalDigits ToDecimalDigits(long double magnitude)
{
    DecimalDigits result;
    // 19728 / 65536 stands in for log10(2); the shift rounds down for negative exponents too.
    int exponent = (BinaryExponent(magnitude) * 19728 >> 16) + 1;
    long double scaled = RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - exponent));
    // The estimate can be one too low: 10 gets exponent 1 and scales to 10^18, so a digit is
    // divided off and the exponent becomes 2.
    if (scaled >= TenTo18) {
        scaled = scaled / 10.0L;
        ++exponent;
    }
    // The division above can leave a fraction, which the cast alone would cut off.
    const auto eighteen = static_cast<std::uint64_t>(RoundToInteger(scaled));

    std::uint64_t fifteen = eighteen / 1000;
    // The sixteenth digit alone decides the rounding; fifteen nines carry over to 10^15, which
    // becomes 10^14 with the exponent one higher.
    if (eighteen / 100 % 10 >= 5) {
        ++fifteen;
        if (fifteen == TenTo15) {
            fifteen = TenTo15 / 10;
            ++exponent;
        }
    }
    for (int i = 14; i >= 0; --i) {
        result.digits[i] = static_cast<char>('0' + fifteen % 10);
        fifteen /= 10;
    }
    result.count = 15;
    while (result.digits[result.count - 1] == '0')
        --result.count;
    result.exponent = exponent;
    return result;
}

void AppendUnsigned(std::string& text, std::uint32_t value)
{
    char buffer[10];
    int length = 0;
    do {
        buffer[length++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (length > 0)
        text += buffer[--length];
}

}  // namespace

std::string FormatNumber(long double value)
{
    if (value == 0.0L)
        return "0";
    const DecimalDigits d = ToDecimalDigits(std::fabs(value));
    return LayOutDigits(value < 0.0L, std::string_view(d.digits, static_cast<std::size_t>(d.count)),
                        d.exponent);
}

std::string LayOutDigits(bool negative, std::string_view digits, int e)
{
    std::string text;
    text.reserve(digits.size() + 9);
    if (negative)
        text += '-';
    if (e >= -3 && e <= 0) {
        text += '0';
        text += DecimalMark;
        text.append(static_cast<std::size_t>(-e), '0');
        text += digits;
    } else if (e >= 1 && e <= 15) {
        const auto whole = static_cast<std::size_t>(e);
        if (digits.size() <= whole) {
            text += digits;
            text.append(whole - digits.size(), '0');
        } else {
            text += digits.substr(0, whole);
            text += DecimalMark;
            text += digits.substr(whole);
        }
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += DecimalMark;
            text += digits.substr(1);
        }
        // One digit stands before the mark, hence e - 1: digits 15 with e = 16 end in E15, without
        // a plus sign.
        text += 'E';
        if (e - 1 < 0)
            text += '-';
        AppendUnsigned(text, static_cast<std::uint32_t>(std::abs(e - 1)));
    }
    return text;
}

std::string FormatInteger(std::int32_t value)
{
    std::string text;
    if (value < 0)
        text += '-';
    // Widened first, because -2147483648 has no positive counterpart in 32 bits.
    const std::int64_t wide = value;
    AppendUnsigned(text, static_cast<std::uint32_t>(wide < 0 ? -wide : wide));
    return text;
}
