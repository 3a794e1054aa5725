/*
 * Builds 10^k as an exact multi-word integer and rounds its top 64 bits to an extended
 * significand, so that no rounding comes before the last one.
 */
#pragma once

#include <cstdint>
#include <vector>

// The extended value nearest 10^k (k >= 0), found with exact integers:
// Significand x 2^Exponent, the significand's top bit set, ties to even.
struct NearestExtended {
    std::uint64_t Significand;
    int Exponent;
};

inline NearestExtended NearestExtendedPowerOfTen(int k)
{
    std::vector<std::uint32_t> words{1};  // little-endian magnitude of 10^k
    for (int i = 0; i < k; ++i) {
        std::uint64_t carry = 0;
        for (std::uint32_t& w : words) {
            const std::uint64_t product = std::uint64_t{w} * 10 + carry;
            w = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0)
            words.push_back(static_cast<std::uint32_t>(carry));
    }
    auto bit = [&](int index) { return (words[index / 32] >> (index % 32)) & 1u; };

    int length = static_cast<int>(words.size()) * 32;
    while (bit(length - 1) == 0)
        --length;
    const int dropped = length > 64 ? length - 64 : 0;
    std::uint64_t significand = 0;
    for (int i = length - 1; i >= dropped; --i)
        significand = significand << 1 | bit(i);
    // Shorter powers are moved up until the top bit is set: 10 has 4 bits, so it shifts by 60 and
    // the exponent is -60.
    significand <<= 64 - (length - dropped);
    int exponent = length - 64;

    if (dropped > 0 && bit(dropped - 1)) {
        bool belowHalf = false;
        for (int i = 0; i < dropped - 1; ++i)
            belowHalf = belowHalf || bit(i);
        // At least half was dropped: any lower bit makes it more, and an exact tie rounds up only
        // from an odd significand.
        if (belowHalf || (significand & 1)) {
            ++significand;
            // An all-ones significand wraps to 0; 2^64 is written as 2^63 with the exponent one
            // higher.
            if (significand == 0) {
                significand = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
    }
    return {significand, exponent};
}
