#include "core/Errors.h"
#include "core/Fpu.h"
#include "core/NumberLexeme.h"
#include "core/NumberText.h"

#include <cstddef>
#include <string>

namespace {

// The parse needs full precision and masked exceptions whatever the caller
// runs with, and must give the caller its control word back, also when it fails.
class ParseUnitSettings {
public:
    ParseUnitSettings()
        : callerWord_(Fpu::ReadControlWord()),
          // Loading the word stalls the unit; the usual caller already runs with it.
          reload_((callerWord_ & Fpu::ControlWordMask) != (Fpu::WorkingControlWord & Fpu::ControlWordMask))
    {
        Fpu::ClearFlags();
        if (reload_)
            Fpu::LoadControlWord(Fpu::WorkingControlWord);
    }
    ~ParseUnitSettings()
    {
        Fpu::ClearFlags();
        if (reload_)
            Fpu::LoadControlWord(callerWord_);
    }
    ParseUnitSettings(const ParseUnitSettings&) = delete;
    ParseUnitSettings& operator=(const ParseUnitSettings&) = delete;

private:
    std::uint16_t callerWord_;
    bool reload_;
};

// Keeps the compiler from moving the arithmetic past the reading of the flags.
inline void Settle(long double& value)
{
    asm volatile("" : "+m"(value));
}

long double DigitValue(char c)
{
    return static_cast<long double>(c - '0');
}

// Far enough below every reachable scale that the result is 0 either way.
constexpr long long ScaleFloor = -100000;

[[noreturn]] void RaiseNotANumber(std::string_view text)
{
    throw EConvertError("'" + std::string(text) + "' is not a valid number");
}

}  // namespace

long double ParseNumber(std::string_view text)
{
    const ParseUnitSettings settings;
    NumberLexeme lexeme;
    if (!ScanNumber(text, lexeme))
        RaiseNotANumber(text);

    long double acc = 0.0L;
    for (const std::string_view digits : {lexeme.integerDigits, lexeme.fractionDigits})
        for (const char digit : digits) {
            acc = acc * 10.0L;
            acc = acc + DigitValue(digit);
        }

    long long scale = lexeme.exponent - static_cast<long long>(lexeme.fractionDigits.size());
    if (scale < ScaleFloor)
        scale = ScaleFloor;
    long double value = ScaleByPowerOfTen(acc, static_cast<int>(scale));
    if (lexeme.negative)
        value = -value;
    Settle(value);
    if (Fpu::ReadStatusWord() & (Fpu::InvalidFlag | Fpu::OverflowFlag))
        RaiseNotANumber(text);
    return value;
}
