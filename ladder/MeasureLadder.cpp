#include "ladder/MeasureLadder.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/Errors.h"
#include "exact/DecimalText.h"
#include "exact/ExactNumber.h"
#include "exact/ExactSystem.h"
#include "ladder/Figures.h"
#include "ladder/RungSolve.h"

namespace ladder {

namespace {

constexpr const char* DoesNotFit = "не помещается";
// Enough for the textbook's κ to read as it is printed there (Wilson's 4488).
constexpr int KappaDigits = 6;

// Gives a bare matrix entry the owning type that Arithmetic::Round takes.
Rational Copy(const fmpq* value)
{
    Rational copy;
    fmpq_set(copy.get(), value);
    return copy;
}

// The typed system and what the figures measure against.
struct Typed {
    // A reference, not a copy: the matrix it is bound to must outlive this struct.
    const RationalMatrix& system;
    IntegerMatrix rows;
    // Empty unless the typed system has exactly one solution; the figures that need it then stay
    // empty too.
    std::optional<Vector> solution;
    Rational solutionNorm;
};

// The exact solution of an n x (n + 1) system; none when its matrix is singular.
std::optional<Vector> SolveExactly(const RationalMatrix& system, int n)
{
    IntegerMatrix rows(n, n + 1);
    IntegerVector scales(n);
    // Each row, right-hand side included, is multiplied by the common denominator of its entries,
    // which leaves the solution unchanged: 1/2, 1 | 1/4 becomes 2, 4 | 1. The multipliers in
    // scales are not used afterwards.
    fmpq_mat_get_fmpz_mat_rowwise(rows.get(), scales.get(), system.get());
    const IntegerWindow a(rows, 0, n);
    const IntegerWindow b(rows, n, n + 1);
    RationalMatrix x(n, 1);
    if (!fmpq_mat_solve_fmpz_mat(x.get(), a.get(), b.get()))
        return std::nullopt;
    Vector solution(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j)
        fmpq_set(solution[static_cast<std::size_t>(j)].get(), x.at(j, 0));
    return solution;
}

// κ∞ = ‖A‖∞ · ‖A⁻¹‖∞; none for a singular matrix.
std::optional<Rational> ConditionNumber(const RationalMatrix& system, int n)
{
    // The right-hand side is left out, since the inverse needs a square matrix.
    RationalMatrix a(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            fmpq_set(a.at(i, j), system.at(i, j));
    RationalMatrix inverse(n, n);
    if (!fmpq_mat_inv(inverse.get(), a.get()))
        return std::nullopt;
    // The largest row sum of magnitudes: rows (1, −2) and (3, 4) have sums 3 and 7, so the norm is
    // 7.
    const auto norm = [n](const RationalMatrix& m) {
        Rational largest, sum, magnitude;
        for (int i = 0; i < n; ++i) {
            fmpq_zero(sum.get());
            for (int j = 0; j < n; ++j) {
                fmpq_abs(magnitude.get(), m.at(i, j));
                fmpq_add(sum.get(), sum.get(), magnitude.get());
            }
            if (fmpq_cmp(sum.get(), largest.get()) > 0)
                fmpq_set(largest.get(), sum.get());
        }
        return largest;
    };
    Rational kappa = norm(a);
    fmpq_mul(kappa.get(), kappa.get(), norm(inverse).get());
    return kappa;
}

// The system as a format stores it, exactly, and its exact solution.
struct Stored {
    // When false, cells may be only partly filled, and neither exact nor solution is worked out.
    bool fits = true;
    std::vector<Real> cells;
    RationalMatrix exact;
    // May be empty although the typed system has a solution, because rounding can make a matrix
    // singular: rows (1, 1) and (1, 1 + 2^-30) become equal in 24 bits.
    std::optional<Vector> solution;
    explicit Stored(int n) : exact(n, n + 1) {}
};

// Needs all n(n + 1) cells, so it is called only when the system fits. The flat index splits by
// the row length: for n = 3, cell 6 is row 1, column 2, both from 0.
void StoreExactly(Stored& stored, int n)
{
    for (int c = 0; c < n * (n + 1); ++c)
        fmpq_set(stored.exact.at(c / (n + 1), c % (n + 1)), ExactValue(stored.cells[static_cast<std::size_t>(c)].get()).get());
    stored.solution = SolveExactly(stored.exact, n);
}

struct Cell {
    RungSolve solve;
    // error runs from the typed system's solution to the computed one; storing and elimination are
    // its two legs, which meet at the exact solution of the stored system.
    std::optional<Rational> error, storing, elimination, units, backward;
};

Cell Measure(RungSolve solve, const Typed& typed, const Stored& stored, const Format& format)
{
    Cell cell{std::move(solve), {}, {}, {}, {}, {}};
    // Set before the check for a solve, because the tooltip of a failed solve shows it as well.
    if (typed.solution && stored.solution)
        cell.storing = RelativeError(*stored.solution, *typed.solution, typed.solutionNorm);
    if (!cell.solve.solved)
        return cell;
    const Vector& x = cell.solve.x;
    // Needs no exact solution, so a format that solves a singular typed system still gets this
    // figure.
    cell.backward = BackwardError(typed.rows.get(), x, format.precision);
    if (!typed.solution)
        return cell;
    cell.error = RelativeError(x, *typed.solution, typed.solutionNorm);
    // Divided by the norm of the typed solution, like the other two errors, so that error is at
    // most storing + elimination. With a typed solution of 1, a stored one of 1.01 and a computed
    // 1.03, they are 0.03, 0.01 and 0.02.
    if (stored.solution)
        cell.elimination = RelativeError(x, *stored.solution, typed.solutionNorm);
    cell.units = LargestUnits(x, *typed.solution, format);
    return cell;
}

std::string Tooltip(const LadderRung& rung, PivotStrategy strategy, const Cell& cell, const LadderCell& shown)
{
    std::string text = rung.name + ", " + PivotStrategyName(strategy) + ": " + cell.solve.outcome + ".";
    if (!cell.solve.solved) {
        if (cell.storing)
            text += "\nПогрешность хранения системы: " + Shown(cell.storing) + ".";
        return text;
    }
    text += "\nВерных цифр: " + shown.digitsText + " из " + rung.formatDigitsText + " (прогноз " + rung.predictionText + ").";
    // Missing when the typed system has no single solution, or when that solution is zero and x is
    // not. If only the stored system is singular, the line appears with dashes for its two parts.
    if (cell.error)
        text += "\nОтносительная погрешность ‖x − x*‖∞/‖x*‖∞: " + Shown(cell.error) + ";\nпри хранении системы " +
                Shown(cell.storing) + ", при исключении " + Shown(cell.elimination) + ".";
    if (cell.units)
        text += "\nНаибольшая ошибка неизвестного: " + Shown(cell.units) + " ед. последнего разряда.";
    text += "\nРост элементов: " + Shown(cell.solve.growth) + ".";
    text += "\nОбратная погрешность (Эттли — Прагер): " + Shown(cell.backward) + " u, u = 2^−" +
            std::to_string(rung.precision) + ".";
    return text;
}

std::string CopyLine(const LadderRung& rung, PivotStrategy strategy, const Cell& cell, const LadderCell& shown)
{
    // The order must match the columns of CopyHeader.
    const std::string fields[] = {
        rung.name,
        PivotStrategyName(strategy),
        rung.formatDigitsText,
        shown.digitsText,
        rung.predictionText,
        Shown(cell.error),
        Shown(cell.storing),
        Shown(cell.elimination),
        Shown(cell.units),
        Shown(cell.solve.growth),
        Shown(cell.backward),
        cell.solve.outcome,
    };
    std::string line;
    // The tab depends on the line having text already, so the first field, the format's name, must
    // not be empty.
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line + "\n";
}

constexpr const char* CopyHeader =
    "Формат\tВыбор ведущего\tЗнаков в формате\tВерных цифр\tПрогноз\tПогрешность\tХранение\tИсключение\t"
    "Ед. последнего разряда\tРост\tОбратная погрешность, u\tИтог\n";

}  // namespace

Ladder MeasureLadder(int n, const std::vector<std::string>& cells)
{
    Ladder ladder;
    // Declared outside the try block because typed.system refers to its matrix until the end.
    std::optional<exact::ExactSystem> read;
    try {
        read.emplace(n, cells);
    } catch (const exact::ETooLong&) {
        ladder.failure = "Числа системы слишком длинные для точной арифметики: сравнение форматов не построено.";
        return ladder;
    } catch (const EConvertError& error) {
        ladder.failure = "Система не прочитана: " + std::string(error.what());
        return ladder;
    }
    Typed typed{read->System(), IntegerMatrix(n, n + 1), std::nullopt, {}};
    IntegerVector scales(n);
    fmpq_mat_get_fmpz_mat_rowwise(typed.rows.get(), scales.get(), typed.system.get());
    if (read->Kind() == exact::Solutions::One) {
        typed.solution.emplace();
        for (int j = 1; j <= n; ++j)
            typed.solution->push_back(read->Solution(j));
        typed.solutionNorm = NormOf(*typed.solution);
    }

    const std::optional<Rational> kappa = ConditionNumber(typed.system, n);
    // Infinity for a singular matrix brings every prediction down to 0 through the max below.
    const double lgKappa = kappa ? Lg(*kappa) : HUGE_VAL;
    ladder.kappa = kappa ? exact::DecimalText(*kappa, KappaDigits).text : "∞";
    ladder.rule = "ожидается около p·lg2 − lg κ верных цифр, lg κ = " +
                  (kappa ? OneDecimal(std::max(0.0, lgKappa)) : std::string("∞"));
    ladder.copy = "Число обусловленности κ∞\t" + ladder.kappa + "\n" + CopyHeader;

    const SixBytes sixBytes = StoreAsTheProgram(n, cells);
    // Reused by each of the program's solves; a RungSolve keeps its own values and does not point
    // into it.
    EliminationTrace trace;
    for (Rung r : Rungs) {
        const Format& format = FormatOf(r);
        LadderRung& rung = ladder.rungs.emplace_back();
        rung.name = format.name;
        rung.precision = format.precision;
        // 24 bits make 7.2 digits; with κ = 4488, whose lg is about 3.7, the prediction is about
        // 3.6.
        rung.formatDigits = format.precision * std::log10(2.0);
        rung.prediction = std::max(0.0, rung.formatDigits - lgKappa);
        rung.formatDigitsText = OneDecimal(rung.formatDigits);
        rung.predictionText = OneDecimal(rung.prediction);

        Stored stored(n);
        std::vector<RungSolve> solves;
        {
            // Lives only in this block: its destructor restores MPFR's exponent range before the
            // figures below use MPFR through Lg and OneDecimal.
            const Arithmetic arithmetic(r);
            if (format.sixByte) {
                stored.fits = sixBytes.fits;
                // The values are six-byte numbers already, so rounding them to the same format
                // changes nothing and its result is not looked at.
                for (int i = 1; i <= n && stored.fits; ++i)
                    for (int j = 1; j <= n + 1; ++j)
                        arithmetic.Round(stored.cells.emplace_back(arithmetic.Zero()),
                                         exact::StoredValue(j <= n ? sixBytes.a[i][j] : sixBytes.b[i]));
            } else {
                for (int c = 0; c < n * (n + 1) && stored.fits; ++c)
                    stored.fits = arithmetic.Round(stored.cells.emplace_back(arithmetic.Zero()),
                                                   Copy(typed.system.at(c / (n + 1), c % (n + 1))));
            }
            // Adds one solve per strategy in the order of PivotStrategies, which the loop over s
            // relies on. The program's rung starts from the six-byte arrays, the others from
            // stored.cells.
            if (stored.fits)
                for (PivotStrategy strategy : PivotStrategies)
                    solves.push_back(r == Rung::SixByteProgram
                                         ? SolveAsTheProgram(sixBytes.a, sixBytes.b, n, strategy, trace)
                                         : Eliminate(arithmetic, stored.cells, n, strategy));
        }
        if (stored.fits)
            StoreExactly(stored, n);
        for (int s = 0; s < StrategyCount; ++s) {
            const PivotStrategy strategy = PivotStrategies[s];
            RungSolve solve;
            // Without a fit, solves is empty and must not be indexed.
            if (stored.fits)
                solve = std::move(solves[static_cast<std::size_t>(s)]);
            else
                solve.outcome = DoesNotFit;
            const Cell cell = Measure(std::move(solve), typed, stored, format);
            LadderCell& shown = rung.cells[s];
            shown.outcome = cell.solve.outcome;
            shown.solved = cell.solve.solved;
            const Digits digits = RightDigits(cell.error, rung.formatDigits);
            shown.digitsText = cell.solve.solved ? digits.text : Missing;
            shown.digits = cell.solve.solved ? digits.value : -1;
            // Half of the format's digits give 0.5. The cap is needed because a lucky small error
            // can show more digits than the format has.
            shown.shade = shown.digits < 0 ? 0 : std::min(1.0, shown.digits / rung.formatDigits);
            // Reads shown.digitsText, so the digits must be filled in first.
            shown.tooltip = Tooltip(rung, strategy, cell, shown);
            ladder.copy += CopyLine(rung, strategy, cell, shown);
        }
    }
    return ladder;
}

}  // namespace ladder
