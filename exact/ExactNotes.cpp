#include "exact/ExactNotes.h"

#include "exact/DecimalText.h"
#include "exact/ExactNumber.h"

namespace exact {

namespace {

constexpr int SolutionDigits = 30;
constexpr int ErrorDigits = 3;
constexpr int ResidualDigits = 15;
constexpr int ShownDigits = 15;
constexpr int FractionDigits = 12;
const char* const Ellipsis = "\u2026";

Rational AbsoluteError(const Rational& exact, const Rational& x)
{
    Rational error;
    fmpq_sub(error.get(), exact.get(), x.get());
    fmpq_abs(error.get(), error.get());
    return error;
}

// The error in units of the last place at the exact value, as accuracy tables measure it: the
// same error counts the same on either side of a power of two, and a stored value far off the
// exact one is not measured by its own tiny unit.
Rational InUnits(const Rational& error, const Rational& exact)
{
    Rational units;
    fmpq_div(units.get(), error.get(), UnitAt(exact).get());
    return units;
}

// Where the digits of a cut value stop: before its exponent, not after it.
std::string MarkCut(std::string text)
{
    const std::size_t exponent = text.find('E');
    text.insert(exponent == std::string::npos ? text.size() : exponent, Ellipsis);
    return text;
}

}  // namespace

int CorrectDigits(const Rational& exact, const Rational& x)
{
    Rational scaled = AbsoluteError(exact, x);
    Rational magnitude;
    fmpq_abs(magnitude.get(), x.get());
    // Every step multiplies by 10, so the largest d that passes is found going up.
    int digits = -1;
    for (int d = 0; d <= ShownDigits && fmpq_cmp(scaled.get(), magnitude.get()) <= 0; ++d) {
        digits = d;
        fmpq_mul_ui(scaled.get(), scaled.get(), 10);
    }
    return digits < 0 ? 0 : digits;
}

std::string VerdictNote(const ExactSystem& system)
{
    std::string text = "Точная арифметика: ранг матрицы " + std::to_string(system.Rank()) + " из " +
                       std::to_string(system.Order()) + ". ";
    switch (system.Kind()) {
    case Solutions::One:
        return text + "Система имеет единственное решение.";
    case Solutions::None:
        return text + "Система не имеет решений.";
    case Solutions::Many:
        break;
    }
    return text + "Система имеет множество решений.";
}

std::string TooLongNote()
{
    return "Точная арифметика: в системе есть слишком длинные числа, точное решение не ищется.";
}

std::string SolutionNote(const ExactSystem& system, int i, const Float48& x)
{
    if (system.Kind() != Solutions::One)
        return {};
    const Rational& exact = system.Solution(i);
    const Decimal value = DecimalText(exact, SolutionDigits);
    std::string text = "Точное решение: " + (value.whole ? value.text : MarkCut(value.text));
    const std::string fraction = FractionText(exact, FractionDigits);
    if (!fraction.empty())
        text += " = " + fraction;

    const Rational stored = StoredValue(x);
    const Rational error = AbsoluteError(exact, stored);
    text += "\nОшибка: " + DecimalText(error, ErrorDigits).text;
    if (fmpq_is_zero(exact.get()))
        return text;
    return text + " (" + OneDecimalText(InUnits(error, exact)) +
           " ед. последнего разряда), верных значащих цифр: " + std::to_string(CorrectDigits(exact, stored));
}

std::string ResidualNote(const ExactSystem& system, int i, const TVector& x)
{
    return "Точная невязка B \u2212 A\u00b7X: " + DecimalText(system.Residual(i, x), ResidualDigits).text;
}

std::string LargestErrorNote(const ExactSystem& system, const TVector& x)
{
    if (system.Kind() != Solutions::One)
        return {};
    // An unknown that is exactly 0 has no last place to measure in; its error counts alone.
    Rational largestUnits, largestAtZero;
    bool anyNonZero = false;
    for (int i = 1; i <= system.Order(); ++i) {
        const Rational& exact = system.Solution(i);
        const Rational error = AbsoluteError(exact, StoredValue(x[i]));
        const bool atZero = fmpq_is_zero(exact.get());
        anyNonZero = anyNonZero || !atZero;
        const Rational measure = atZero ? error : InUnits(error, exact);
        Rational& largest = atZero ? largestAtZero : largestUnits;
        if (fmpq_cmp(measure.get(), largest.get()) > 0)
            largest = measure;
    }
    std::string text = "Наибольшая ошибка решения: ";
    if (!anyNonZero)
        return text + DecimalText(largestAtZero, ErrorDigits).text;
    text += OneDecimalText(largestUnits) + " ед. последнего разряда";
    if (!fmpq_is_zero(largestAtZero.get()))
        text += ", у неизвестных, равных точно 0: " + DecimalText(largestAtZero, ErrorDigits).text;
    return text;
}

std::string SolutionValue(const ExactSystem& system, int i)
{
    if (system.Kind() != Solutions::One)
        return {};
    return DecimalText(system.Solution(i), SolutionDigits).text;
}

}  // namespace exact
