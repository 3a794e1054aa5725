#pragma once

#include <cstdint>

// The x87 unit computes every long double operation. It runs with 64-bit
// precision, rounding to nearest and all exceptions masked; faults are found
// afterwards in its status flags and turned into typed errors.
namespace Fpu {

constexpr std::uint16_t WorkingControlWord = 0x133F;

// Bits that carry meaning; bit 6 is reserved and reads back as 1.
constexpr std::uint16_t ControlWordMask = 0x1F3F;

constexpr std::uint16_t InvalidFlag = 0x01;
constexpr std::uint16_t ZeroDivideFlag = 0x04;
constexpr std::uint16_t OverflowFlag = 0x08;
constexpr std::uint16_t FaultFlags = InvalidFlag | ZeroDivideFlag | OverflowFlag;
constexpr std::uint16_t AllFlags = 0x3F;

inline std::uint16_t ReadControlWord()
{
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

inline void LoadControlWord(std::uint16_t word)
{
    asm volatile("fldcw %0" : : "m"(word));
}

inline std::uint16_t ReadStatusWord()
{
    std::uint16_t word;
    asm volatile("fnstsw %0" : "=m"(word));
    return word;
}

inline void ClearFlags()
{
    asm volatile("fnclex");
}

// Resets the unit and loads the working control word: at start-up and after a fault.
void Reset();

// Throws EInvalidOp, EZeroDivide or EOverflow when the matching flag is set,
// resetting the unit first; does nothing otherwise.
void RaiseFaults();

}  // namespace Fpu
