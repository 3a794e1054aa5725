/*
 * Splits number text into sign, digit runs and exponent in one pass from left to right, computing
 * no value but the exponent's. The digit runs are views into the caller's text, which must outlive
 * the lexeme. After a false return the lexeme may be partly filled.
 */
#include "core/NumberLexeme.h"

#include <cstddef>

#include "core/NumberText.h"

namespace {

constexpr int ExponentStop = 500;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool ScanNumber(std::string_view text, NumberLexeme& lexeme)
{
    const std::size_t end = text.size();
    std::size_t i = 0;

    while (i < end && text[i] == ' ')
        ++i;
    lexeme.negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        lexeme.negative = text[i] == '-';
        ++i;
    }

    const std::size_t mantissaStart = i;
    while (i < end && IsDigit(text[i]))
        ++i;
    lexeme.integerDigits = text.substr(mantissaStart, i - mantissaStart);
    lexeme.fractionDigits = {};
    if (i < end && text[i] == DecimalMark) {
        const std::size_t fractionStart = ++i;
        while (i < end && IsDigit(text[i]))
            ++i;
        lexeme.fractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    // A lone mark has moved i and passes with both digit runs empty; a lone sign has not and
    // fails.
    if (i == mantissaStart)
        return false;

    int exponent = 0;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        // The bound is tested before a digit is added, so 499 can still grow to 4999, while E5000
        // stops at 500 and its last 0 fails the end test.
        while (i < end && IsDigit(text[i]) && exponent < ExponentStop) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    lexeme.exponent = exponent;

    while (i < end && text[i] == ' ')
        ++i;
    return i == end;
}
