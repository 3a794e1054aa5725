#include "core/Errors.h"
#include "core/Fpu.h"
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

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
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
    const std::size_t end = text.size();
    std::size_t i = 0;

    while (i < end && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    const std::size_t mantissaStart = i;
    long double acc = 0.0L;
    while (i < end && IsDigit(text[i])) {
        acc = acc * 10.0L;
        acc = acc + DigitValue(text[i]);
        ++i;
    }
    long long fractionDigits = 0;
    if (i < end && text[i] == DecimalMark) {
        ++i;
        while (i < end && IsDigit(text[i])) {
            acc = acc * 10.0L;
            acc = acc + DigitValue(text[i]);
            ++fractionDigits;
            ++i;
        }
    }
    if (i == mantissaStart)
        RaiseNotANumber(text);

    int exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        while (i < end && IsDigit(text[i]) && exponent < 500) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    while (i < end && text[i] == ' ')
        ++i;
    if (i != end)
        RaiseNotANumber(text);

    long long scale = exponent - fractionDigits;
    if (scale < ScaleFloor)
        scale = ScaleFloor;
    long double value = ScaleByPowerOfTen(acc, static_cast<int>(scale));
    if (negative)
        value = -value;
    Settle(value);
    if (Fpu::ReadStatusWord() & (Fpu::InvalidFlag | Fpu::OverflowFlag))
        RaiseNotANumber(text);
    return value;
}
