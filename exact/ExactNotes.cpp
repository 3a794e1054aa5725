#include "exact/ExactNotes.h"

#include <string_view>

#include "core/NumberLexeme.h"
#include "core/StoredNumber.h"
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
constexpr std::size_t MostNamed = 4;
constexpr std::size_t MostStoredLines = 6;
constexpr std::size_t LongestTypedText = 30;

// "K2 ур-я 1", or "B ур-я 3" for a right-hand side; index into the texts row by row.
std::string CellName(int index, int n)
{
    const int row = index / (n + 1) + 1;
    const int col = index % (n + 1) + 1;
    std::string name = col == n + 1 ? "B" : "K";
    if (col <= n)
        name += std::to_string(col);
    name += " ур-я ";
    name += std::to_string(row);
    return name;
}

// A cell's text as typed, without its spaces and cut when long.
std::string TypedText(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    const std::string trimmed = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    return trimmed.size() <= LongestTypedText ? trimmed : trimmed.substr(0, LongestTypedText) + Ellipsis;
}

// What storing a number that is not 0 does to it when it does not keep a value near itself:
// it becomes 0, or it does not fit; empty otherwise and for a text that is no number.
std::string StoredAs(const std::string& text)
{
    NumberLexeme lexeme;
    if (!ScanNumber(text, lexeme))
        return {};
    const auto nonZero = [](std::string_view digits) { return digits.find_first_not_of('0') != std::string_view::npos; };
    if (!nonZero(lexeme.integerDigits) && !nonZero(lexeme.fractionDigits))
        return {};
    Float48 stored{};
    if (!StoreCellText(text, stored))
        return " не помещается в шестибайтовый формат";
    return IsZero(stored) ? " хранится как 0" : std::string();
}

// Whether x would not store: its magnitude rounds to 2^127 or more.
bool BeyondStoredRange(const Rational& x)
{
    Rational magnitude;
    fmpq_abs(magnitude.get(), x.get());
    // The largest stored number is 2^127 - 2^87; half a unit above it rounds up and away.
    Rational limit;
    fmpq_set_si(limit.get(), 1, 1);
    fmpq_mul_2exp(limit.get(), limit.get(), 127);
    Rational half;
    fmpq_set_si(half.get(), 1, 1);
    fmpq_mul_2exp(half.get(), half.get(), 86);
    fmpq_sub(limit.get(), limit.get(), half.get());
    return fmpq_cmp(magnitude.get(), limit.get()) >= 0;
}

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

std::string WithFraction(const std::string& shown, const std::string& fraction)
{
    return fraction.empty() ? shown : shown + " = " + fraction;
}

// A value to `digits` significant digits, cut, with "…" where they stop when more follow: before
// its exponent, not after it. The digits are the value's own, so that "0.8…" never stands for a
// value below 0.8.
Decimal CutText(const Rational& value, int digits)
{
    Decimal cut = LeadingDigits(value, digits);
    if (cut.whole)
        return cut;
    const std::size_t exponent = cut.text.find('E');
    cut.text.insert(exponent == std::string::npos ? cut.text.size() : exponent, Ellipsis);
    return cut;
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

std::string TooLongNote(const std::vector<int>& cells, int n)
{
    std::string names;
    const std::size_t named = cells.size() <= MostNamed ? cells.size() : MostNamed - 1;
    for (std::size_t c = 0; c < named; ++c)
        names += (c > 0 ? ", " : "") + CellName(cells[c], n);
    const std::string many = cells.size() == 1 ? "число в ячейке " + names + " слишком длинное"
                             : named == cells.size()
                                 ? "числа в ячейках " + names + " слишком длинные"
                                 : "числа в ячейках " + names + " и других (всего " + std::to_string(cells.size()) +
                                       ") слишком длинные";
    return "Точная арифметика: точное решение не ищется: " + many + ", с " +
           (cells.size() == 1 ? "ним" : "ними") + " оно заняло бы больше десятой доли секунды.";
}

std::string OutOfRangeNote(const ExactSystem& system)
{
    if (system.Kind() != Solutions::One)
        return {};
    std::string text;
    for (int i = 1; i <= system.Order(); ++i) {
        const Rational& x = system.Solution(i);
        if (!BeyondStoredRange(x))
            continue;
        if (!text.empty())
            text += '\n';
        text += 'X';
        text += std::to_string(i);
        text += " = ";
        text += CutText(x, ShownDigits).text;
        text += " не помещается в шестибайтовый формат";
    }
    return text;
}

std::string StoredCellsNote(int n, const std::vector<std::string>& cells)
{
    std::vector<std::string> lines;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::string what = StoredAs(cells[c]);
        if (!what.empty())
            lines.push_back(CellName(static_cast<int>(c), n) + ": " + TypedText(cells[c]) + what);
    }
    std::string text;
    const std::size_t shown = lines.size() <= MostStoredLines ? lines.size() : MostStoredLines - 1;
    for (std::size_t l = 0; l < shown; ++l)
        text += (l > 0 ? "\n" : "") + lines[l];
    if (shown < lines.size())
        text += "\nВсего таких ячеек: " + std::to_string(lines.size());
    return text;
}

std::string ExactValueText(const Rational& exact)
{
    return WithFraction(CutText(exact, SolutionDigits).text, FractionText(exact, FractionDigits));
}

SolutionError ErrorOfSolution(const Rational& exact, const Float48& x)
{
    const Rational stored = StoredValue(x);
    SolutionError result;
    result.error = AbsoluteError(exact, stored);
    result.text = DecimalText(result.error, ErrorDigits).text;
    if (fmpq_is_zero(exact.get()))
        return result;
    result.units = InUnits(result.error, exact);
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
    const Decimal shown = CutText(exact, SolutionDigits);
    figures.value = LeadingDigits(exact, SolutionDigits).text;
    figures.cut = !shown.whole;
    figures.shown = shown.text;
    figures.fraction = FractionText(exact, FractionDigits);
    const SolutionError error = ErrorOfSolution(exact, x);
    figures.error = error.text;
    figures.units = error.unitsText;
    figures.rightDigits = error.digits;
    return figures;
}

std::string SolutionNote(const SolutionFigures& figures)
{
    if (figures.value.empty())
        return {};
    const std::string text =
        "Точное решение: " + WithFraction(figures.shown, figures.fraction) + "\nОшибка: " + figures.error;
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

std::string LargestError(const ExactSystem& system, const TVector& x)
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
    if (!anyNonZero)
        return DecimalText(largestAtZero, ErrorDigits).text;
    std::string text = OneDecimalText(largestUnits) + " ед. последнего разряда";
    if (!fmpq_is_zero(largestAtZero.get()))
        text += ", у неизвестных, равных точно 0: " + DecimalText(largestAtZero, ErrorDigits).text;
    return text;
}

std::string LargestErrorNote(const std::string& largest)
{
    if (largest.empty())
        return {};
    return "Наибольшая ошибка решения: " + largest;
}

}  // namespace exact
