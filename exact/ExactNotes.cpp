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

Rational InUnits(const Rational& error, const Float48& x)
{
    Rational units;
    fmpq_div(units.get(), error.get(), StoredUnit(x).get());
    return units;
}

std::string WithFraction(const std::string& shown, const std::string& fraction)
{
    return fraction.empty() ? shown : shown + " = " + fraction;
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

std::string ExactValueText(const Rational& exact)
{
    const Decimal value = DecimalText(exact, SolutionDigits);
    return WithFraction(value.whole ? value.text : value.text + Ellipsis, FractionText(exact, FractionDigits));
}

SolutionError ErrorOfSolution(const Rational& exact, const Float48& x)
{
    const Rational stored = StoredValue(x);
    SolutionError result;
    result.error = AbsoluteError(exact, stored);
    result.text = DecimalText(result.error, ErrorDigits).text;
    if (fmpq_is_zero(stored.get()))
        return result;
    result.units = InUnits(result.error, x);
    result.unitsText = OneDecimalText(result.units);
    result.digits = CorrectDigits(exact, stored);
    return result;
}

SolutionFigures FiguresOf(const ExactSystem& system, int i, const Float48& x)
{
    SolutionFigures figures;
    if (system.Kind() != Solutions::One)
        return figures;
    const Rational& exact = system.Solution(i);
    const Decimal value = DecimalText(exact, SolutionDigits);
    figures.value = value.text;
    figures.cut = !value.whole;
    figures.fraction = FractionText(exact, FractionDigits);
    const SolutionError error = ErrorOfSolution(exact, x);
    figures.error = error.text;
    figures.units = error.unitsText;
    figures.rightDigits = error.digits;
    return figures;
}

std::string ShownValue(const SolutionFigures& figures)
{
    return figures.cut ? figures.value + Ellipsis : figures.value;
}

std::string SolutionNote(const SolutionFigures& figures)
{
    if (figures.value.empty())
        return {};
    const std::string text =
        "Точное решение: " + WithFraction(ShownValue(figures), figures.fraction) + "\nОшибка: " + figures.error;
    if (figures.units.empty())
        return text;
    return text + " (" + figures.units + " ед. последнего разряда), верных значащих цифр: " +
           std::to_string(figures.rightDigits);
}

std::string ExactResidual(const ExactSystem& system, int i, const TVector& x)
{
    return DecimalText(system.Residual(i, x), ResidualDigits).text;
}

std::string ResidualNote(const std::string& exactResidual)
{
    return "Точная невязка B \u2212 A\u00b7X: " + exactResidual;
}

std::string LargestErrorUnits(const ExactSystem& system, const TVector& x)
{
    if (system.Kind() != Solutions::One)
        return {};
    Rational largest;
    for (int i = 1; i <= system.Order(); ++i) {
        const Rational units = InUnits(AbsoluteError(system.Solution(i), StoredValue(x[i])), x[i]);
        if (fmpq_cmp(units.get(), largest.get()) > 0)
            largest = units;
    }
    return OneDecimalText(largest);
}

std::string LargestErrorNote(const std::string& units)
{
    if (units.empty())
        return {};
    return "Наибольшая ошибка решения: " + units + " ед. последнего разряда";
}

}  // namespace exact
