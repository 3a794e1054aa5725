#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 80-bit extended type");

// The six-byte real: byte 0 the exponent biased by 129 (0 means zero),
// bytes 1..5 a 39-bit fraction under a hidden 1, the sign in bit 7 of byte 5.
struct Float48 {
    std::uint8_t Bytes[6];
};

static_assert(sizeof(Float48) == 6);
static_assert(std::is_trivially_copyable_v<Float48>);

namespace Float48Layout {
constexpr int ExponentOffset = 16254;  // extended bias 16383 minus 129
constexpr int DroppedBits = 24;        // of the 64-bit extended significand
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t KeptCarry = std::uint64_t{1} << 40;
constexpr std::uint64_t KeptIntegerBit = std::uint64_t{1} << 39;
constexpr std::uint64_t FractionMask = KeptIntegerBit - 1;
}  // namespace Float48Layout

[[noreturn]] void RaiseFloat48Overflow();

inline long double LoadFloat48(const Float48& value)
{
    using namespace Float48Layout;
    const std::uint8_t* b = value.Bytes;
    if (b[0] == 0)
        return 0.0L;
    const std::uint64_t fraction = std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 |
                                   std::uint64_t{b[3]} << 16 | std::uint64_t{b[4]} << 24 |
                                   std::uint64_t{b[5] & 0x7Fu} << 32;
    const std::uint64_t significand = IntegerBit | fraction << DroppedBits;
    const std::uint16_t signAndExponent =
        static_cast<std::uint16_t>((b[5] & 0x80u) << 8 | (b[0] + ExponentOffset));
    long double result = 0.0L;
    std::memcpy(&result, &significand, 8);
    std::memcpy(reinterpret_cast<char*>(&result) + 8, &signAndExponent, 2);
    return result;
}

// Zero is the one value whose exponent byte is 0.
inline bool IsZero(const Float48& value)
{
    return value.Bytes[0] == 0;
}

// Rounds half away from zero on the first dropped bit, flushes below 2^-128 to
// six zero bytes, and raises EOverflow at 2^127 and above, leaving the
// destination untouched.
inline void StoreFloat48(long double value, Float48& destination)
{
    using namespace Float48Layout;
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &value, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);

    int exponent = signAndExponent & 0x7FFF;
    if (exponent == 0x7FFF)
        RaiseFloat48Overflow();
    std::uint64_t kept = (significand >> DroppedBits) + (significand >> (DroppedBits - 1) & 1);
    if (kept & KeptCarry) {
        kept = KeptIntegerBit;
        ++exponent;
    }
    const int e = exponent - ExponentOffset;
    if (e <= 0) {
        std::memset(destination.Bytes, 0, 6);
        return;
    }
    if (e >= 256)
        RaiseFloat48Overflow();
    const std::uint64_t fraction = kept & FractionMask;
    std::uint8_t* b = destination.Bytes;
    b[0] = static_cast<std::uint8_t>(e);
    b[1] = static_cast<std::uint8_t>(fraction);
    b[2] = static_cast<std::uint8_t>(fraction >> 8);
    b[3] = static_cast<std::uint8_t>(fraction >> 16);
    b[4] = static_cast<std::uint8_t>(fraction >> 24);
    b[5] = static_cast<std::uint8_t>(fraction >> 32 | (signAndExponent & 0x8000u) >> 8);
}
