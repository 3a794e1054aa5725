#include "ladder/PivotScore.h"

#include <cmath>
#include <optional>

#include "core/Errors.h"
#include "exact/DecimalText.h"
#include "exact/ExactSystem.h"
#include "ladder/Figures.h"
#include "ladder/RungSolve.h"

namespace ladder {

namespace {

constexpr PivotStrategy Named[] = {PivotStrategy::Complete, PivotStrategy::Column, PivotStrategy::Rook,
                                   PivotStrategy::None};

struct Measured {
    bool solved = false;
    std::string outcome;
    std::optional<Rational> error, units, growth;
};

Measured Measure(const RungSolve& solve, const Vector& exact, const Rational& norm, const Format& format)
{
    Measured measured{solve.solved, solve.outcome, {}, {}, solve.growth};
    if (!solve.solved)
        return measured;
    measured.error = RelativeError(solve.x, exact, norm);
    measured.units = LargestUnits(solve.x, exact, format);
    return measured;
}

// Less is better: first solved, then the units, then the relative error.
int Compare(const Measured& own, const Measured& par)
{
    if (own.solved != par.solved)
        return own.solved ? -1 : 1;
    if (!own.solved)
        return 0;
    const bool byUnits = own.units && par.units;
    const std::optional<Rational>& a = byUnits ? own.units : own.error;
    const std::optional<Rational>& b = byUnits ? par.units : par.error;
    if (!a || !b)
        return 0;
    const int order = fmpq_cmp(a->get(), b->get());
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string Figure(const Measured& measured, int digits)
{
    if (!measured.solved)
        return measured.outcome;
    if (measured.units)
        return exact::DecimalText(*measured.units, digits).text + " ед.";
    return "погрешность " + (measured.error ? exact::DecimalText(*measured.error, digits).text : std::string(Missing));
}

std::string VerdictOf(Par par, const Measured& ownFigures, const Measured& completeFigures)
{
    // Two figures that differ are shown with as many digits as it takes to see it.
    int digits = 3;
    while (par != Par::Met && digits < 30 && Figure(ownFigures, digits) == Figure(completeFigures, digits))
        ++digits;
    const std::string own = Figure(ownFigures, digits);
    const std::string complete = Figure(completeFigures, digits);
    switch (par) {
    case Par::Beat:
        return "Лучше пара: " + own + " против " + complete + " у полного выбора.";
    case Par::Met:
        return "Вровень с паром: " + own + ", как у полного выбора.";
    case Par::Missed:
        break;
    }
    return "Хуже пара: " + own + " против " + complete + " у полного выбора.";
}

double Approximately(const std::optional<Rational>& value)
{
    return value ? fmpq_get_d(value->get()) : -1;
}

}  // namespace

PivotScore ScorePivots(int n, const std::vector<std::string>& cells, const std::vector<PivotCell>& pivots)
{
    PivotScore score;
    if (pivots.size() != static_cast<std::size_t>(n)) {
        score.failure = "Выбраны не все ведущие элементы: счёт не подсчитан.";
        return score;
    }
    std::optional<exact::ExactSystem> read;
    try {
        read.emplace(n, cells);
    } catch (const exact::ETooLong&) {
        score.failure = "Числа системы слишком длинные для точной арифметики: счёт не подсчитан.";
        return score;
    } catch (const EConvertError& error) {
        score.failure = "Система не прочитана: " + std::string(error.what());
        return score;
    }
    if (read->Kind() != exact::Solutions::One) {
        score.failure = "У системы нет единственного точного решения: счёт не подсчитан.";
        return score;
    }
    const SixBytes stored = StoreAsTheProgram(n, cells);
    if (!stored.fits) {
        score.failure = "Система не помещается в шестибайтовый формат: счёт не подсчитан.";
        return score;
    }
    Vector exact;
    for (int j = 1; j <= n; ++j)
        exact.push_back(read->Solution(j));
    const Rational norm = NormOf(exact);
    const Format& format = FormatOf(Rung::SixByteProgram);
    const double formatDigits = format.precision * std::log10(2.0);

    EliminationTrace trace;
    std::vector<std::pair<std::string, Measured>> measured;
    measured.emplace_back("свой", Measure(SolveAsTheProgram(stored.a, stored.b, n, pivots, trace), exact, norm, format));
    for (PivotStrategy strategy : Named)
        measured.emplace_back(PivotStrategyName(strategy),
                              Measure(SolveAsTheProgram(stored.a, stored.b, n, strategy, trace), exact, norm, format));
    for (const auto& [name, figures] : measured)
        score.rows.push_back({name, Shown(figures.units), figures.solved ? RightDigits(figures.error, formatDigits).text : Missing,
                              Shown(figures.growth)});

    const Measured& own = measured[0].second;
    const Measured& complete = measured[1].second;
    const int order = Compare(own, complete);
    score.par = order < 0 ? Par::Beat : order == 0 ? Par::Met : Par::Missed;
    score.verdict = VerdictOf(score.par, own, complete);
    score.ownUnits = Approximately(own.units);
    score.parUnits = Approximately(complete.units);
    return score;
}

}  // namespace ladder
