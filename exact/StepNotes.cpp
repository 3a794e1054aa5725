#include "exact/StepNotes.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/DecimalMarkScope.h"
#include "core/Errors.h"
#include "core/GaussLib.h"
#include "core/NumberText.h"
#include "core/PivotStrategy.h"
#include "core/StepWords.h"
#include "core/StoredNumber.h"
#include "exact/DecimalText.h"
#include "exact/ExactNotes.h"
#include "exact/ExactNumber.h"
#include "exact/ExactSystem.h"

namespace exact {

// Stands where a count of units would, for a stored value that is not 0 while the exact one is.
const char* const ExactZeroText = "точно 0";

namespace {

constexpr int CellDigits = 15;
constexpr int GrowthDigits = 3;
constexpr int LargeUnitDigits = 2;
constexpr unsigned long LargeUnits = 1'000'000;

bool IsZero(const Rational& value)
{
    return fmpq_is_zero(value.get());
}

// |stored - exact| in units of the last place at the exact value. False, with units 0, when
// the exact value is 0 and the stored one is not: no unit measures that.
bool UnitsOff(const Float48& stored, const Rational& exact, Rational& units)
{
    units = StoredValue(stored);
    // Two zeros count as no difference. Callers here read units only after a true result.
    if (IsZero(exact))
        return IsZero(units);
    fmpq_sub(units.get(), units.get(), exact.get());
    fmpq_abs(units.get(), units.get());
    // UnitAt is a power of two and so never 0, which keeps the division defined. At the exact
    // value 1 the unit is 2^-39, so a stored value 2^-38 away is 2 units off.
    fmpq_div(units.get(), units.get(), UnitAt(exact).get());
    return true;
}

// Both limits belong to the nearer class, and None is kept for exact equality: a difference of a
// tiny part of a unit is already Few.
Distance DistanceOf(const Rational& units)
{
    if (IsZero(units))
        return Distance::None;
    if (fmpq_cmp_ui(units.get(), FewUnits) <= 0)
        return Distance::Few;
    if (fmpq_cmp_ui(units.get(), ManyUnits) <= 0)
        return Distance::Many;
    return Distance::Far;
}

// 0 only for no difference at all; one decimal place below a million units, two significant
// digits and the exponent above.
std::string UnitsText(const Rational& units)
{
    if (IsZero(units))
        return "0";
    if (fmpq_cmp_ui(units.get(), LargeUnits) < 0)
        return OneDecimalText(units);
    // For 1234567 units the whole part has 7 digits, so the exponent is 6, the mantissa 1.234567
    // is cut down to two digits, and E6 follows.
    Integer whole;
    fmpz_fdiv_q(whole.get(), units.num(), units.den());
    const long exponent = static_cast<long>(fmpz_sizeinbase(whole.get(), 10)) - 1;
    Integer power(10);
    fmpz_pow_ui(power.get(), power.get(), static_cast<ulong>(exponent));
    Rational mantissa;
    fmpq_div_fmpz(mantissa.get(), units.get(), power.get());
    // fmpz_sizeinbase may count one digit too many; the mantissa then lies below 1.
    if (fmpq_cmp_ui(mantissa.get(), 1) < 0)
        return DecimalText(units, LargeUnitDigits).text;
    return DecimalText(mantissa, LargeUnitDigits).text + "E" + std::to_string(exponent);
}

// Takes the equation's original number, not its position after exchanges; column n + 1 is the
// right-hand side.
std::string CellName(int n, int row, int col)
{
    std::string name = EquationName(row) + ", ";
    if (col > n)
        return name + "B";
    return name += "K" + std::to_string(col);
}

std::string Digits(const Rational& value)
{
    return DecimalText(value, CellDigits).text;
}

std::string Position(int row, int col)
{
    std::string text = "(";
    return text += EquationName(row) + ", " + UnknownName(col) + ")";
}

// The pivot search over the exact values of a step, through the orders after it.
class ExactCandidates {
public:
    ExactCandidates(const EliminationPath& path, int step, const std::vector<int>& rows, const std::vector<int>& cols)
        : path_(path), step_(step), rows_(rows), cols_(cols)
    {
    }
    void Hold(int i, int j) { fmpq_abs(best_.get(), Cell(i, j)); }
    bool Exceeds(int i, int j) const
    {
        fmpq_abs(magnitude_.get(), Cell(i, j));
        return fmpq_cmp(magnitude_.get(), best_.get()) > 0;
    }
    bool BestIsZero() const { return IsZero(best_); }

private:
    const fmpq* Cell(int i, int j) const
    {
        return path_.Cell(step_, rows_[static_cast<std::size_t>(i - 1)], cols_[static_cast<std::size_t>(j - 1)]).get();
    }

    const EliminationPath& path_;
    int step_;
    const std::vector<int>& rows_;
    const std::vector<int>& cols_;
    Rational best_;
    mutable Rational magnitude_;
};

// The pivot the strategy would take at position k among the exact values after `step`, searched
// as the six-byte solve searches its stored values.
struct Choice {
    int row = 0;
    int col = 0;
    bool allZero = true;
};

Choice ChoosePivot(PivotStrategy strategy, const EliminationPath& path, int step, int k, const std::vector<int>& rows,
                   const std::vector<int>& cols)
{
    ExactCandidates candidates(path, step, rows, cols);
    int r = k;
    int s = k;
    WithStrategy(strategy, [&](auto chosen) { SearchPivot<chosen()>(k, path.Order(), candidates, r, s); });
    return {rows[static_cast<std::size_t>(r - 1)], cols[static_cast<std::size_t>(s - 1)], candidates.BestIsZero()};
}

std::string InCells(int count)
{
    // Russian takes the singular after 1, 21 or 101, but not after 11 or 111.
    const bool one = count % 10 == 1 && count % 100 != 11;
    return "в " + std::to_string(count) + (one ? " ячейке" : " ячейках");
}

}  // namespace

StepNotes::StepNotes(const EliminationTrace& trace, const std::vector<std::string>& cells, StepNotes* earlier)
    : mark_(DecimalMark),
      trace_(trace),
      lastStep_(static_cast<int>(trace.Steps.size()) + (trace.Unknowns.empty() ? 0 : 1)),
      cells_(cells)
{
    for (int k = 1; k <= trace_.N; ++k)
        identity_.push_back(k);
    const int kept = earlier != nullptr ? SharedSteps(*earlier) : -1;
    if (kept >= 0) {
        path_.emplace(std::move(*earlier->path_), kept, trace_);
        earlier->path_.reset();
        MeasureSteps(earlier, kept);
        return;
    }
    try {
        path_.emplace(trace_, cells);
    } catch (const ETooLong&) {
        exactMissing_ = "Точных значений нет: в системе есть слишком длинные числа.";
    } catch (const EConvertError&) {
        exactMissing_ = "Точных значений нет: текст ячейки больше не читается как число.";
    }
    MeasureSteps(nullptr, -1);
}

// How many steps the earlier notes measured that this trace shares with theirs: the same typed
// system read with the same decimal mark, the same pivots. The solver stores the same bits on the
// same pivots, so those steps are the same. -1 when nothing can be taken over.
int StepNotes::SharedSteps(const StepNotes& earlier) const
{
    if (!earlier.path_ || earlier.mark_ != mark_ || earlier.trace_.N != trace_.N || earlier.cells_ != cells_)
        return -1;
    const int measured = std::min(earlier.path_->Reached(), static_cast<int>(earlier.trace_.Steps.size()));
    int kept = 0;
    while (kept < measured && kept < static_cast<int>(trace_.Steps.size())) {
        const EliminationStep& mine = trace_.Steps[static_cast<std::size_t>(kept)];
        const EliminationStep& theirs = earlier.trace_.Steps[static_cast<std::size_t>(kept)];
        if (mine.Row != theirs.Row || mine.Col != theirs.Col || mine.RowOrder != theirs.RowOrder ||
            mine.ColOrder != theirs.ColOrder)
            break;
        ++kept;
    }
    return kept;
}

const std::vector<int>& StepNotes::RowOrder(int step) const
{
    if (step == 0 || trace_.Steps.empty())
        return identity_;
    // The substitution step lies one past the recorded steps, so it is clamped to the order the
    // last elimination step left.
    return trace_.Steps[static_cast<std::size_t>(std::min<int>(step, static_cast<int>(trace_.Steps.size())) - 1)].RowOrder;
}

const std::vector<int>& StepNotes::ColOrder(int step) const
{
    if (step == 0 || trace_.Steps.empty())
        return identity_;
    return trace_.Steps[static_cast<std::size_t>(std::min<int>(step, static_cast<int>(trace_.Steps.size())) - 1)].ColOrder;
}

// The range check lets callers pass step 0 or the substitution step, which have no pivot, and get
// false.
bool StepNotes::IsZeroPivot(int step) const
{
    return step >= 1 && step <= static_cast<int>(trace_.Steps.size()) &&
           IsZero(trace_.Steps[static_cast<std::size_t>(step - 1)].Pivot);
}

// To be asked before reading exact cells or unknowns of a step, as the path may be absent or end
// early. The substitution has its own condition, since it needs the exact unknowns and not a
// further matrix.
bool StepNotes::HasExact(int step) const
{
    if (!path_)
        return false;
    if (IsSubstitution(step))
        return path_->Substituted();
    return step <= path_->Reached();
}

// Unlike RowOrder and ColOrder this does not clamp: step must be between 0 and the number of
// recorded steps, so the substitution step has no cells to ask for.
const Float48& StepNotes::Stored(int step, int row, int col) const
{
    const std::size_t index = static_cast<std::size_t>(EliminationTrace::Index(trace_.N, row, col));
    if (step == 0)
        return trace_.System[index];
    return trace_.Steps[static_cast<std::size_t>(step - 1)].Cells[index];
}

const Float48* StepNotes::LargestCoefficient(int step, int from) const
{
    const Float48* largest = nullptr;
    // Starting below 0 lets an all-zero part still return one of its cells; null comes back only
    // when from is past N. The right-hand sides are left out, and from is a position, not an
    // original number.
    long double magnitude = -1;
    for (int i = from; i <= trace_.N; ++i)
        for (int j = from; j <= trace_.N; ++j) {
            const Float48& value = Stored(step, RowOrder(step)[static_cast<std::size_t>(i - 1)],
                                          ColOrder(step)[static_cast<std::size_t>(j - 1)]);
            if (std::fabs(LoadFloat48(value)) > magnitude) {
                magnitude = std::fabs(LoadFloat48(value));
                largest = &value;
            }
        }
    return largest;
}

// The largest magnitude in the part still to eliminate over the largest in the stored matrix.
// The part still to eliminate after a step lies below and right of its pivot; after a step
// that found no pivot, it is the part it found all zero.
bool StepNotes::GrowthOf(int step, Rational& growth) const
{
    if (IsSubstitution(step))
        return false;
    const Float48* base = LargestCoefficient(0, 1);
    // With N = 3, a step 2 that has a pivot leaves position 3 alone, while a step 2 without one
    // still leaves positions 2 and 3. After step 3 nothing is left and the result is false. Step 0
    // takes the whole matrix, which gives growth 1 unless it is all zero.
    const int from = step == 0 || IsZeroPivot(step) ? std::max(step, 1) : step + 1;
    const Float48* top = from <= trace_.N ? LargestCoefficient(step, from) : nullptr;
    // An all-zero starting matrix would make the quotient below a division by zero.
    if (base == nullptr || IsZero(*base) || top == nullptr)
        return false;
    fmpq_div(growth.get(), StoredValue(*top).get(), StoredValue(*base).get());
    fmpq_abs(growth.get(), growth.get());
    return true;
}

// Steps up to `kept` are taken over from earlier notes, when there are some.
void StepNotes::MeasureSteps(StepNotes* earlier, int kept)
{
    const int n = trace_.N;
    const auto count = static_cast<std::size_t>(lastStep_ + 1);
    growth_.assign(count, 0.0);
    largest_.assign(count, 0.0);
    largestOf_.resize(count);
    Rational growth;
    for (int step = 0; step <= lastStep_; ++step)
        if (GrowthOf(step, growth))
            growth_[static_cast<std::size_t>(step)] = fmpq_get_d(growth.get());
    if (!path_)
        return;

    // A step changes only the rows from its pivot's position on; the others keep what they had.
    std::vector<Largest> rows(static_cast<std::size_t>(n + 1));
    Rational units;
    const int measured = std::min(path_->Reached(), static_cast<int>(trace_.Steps.size()));
    rowsAfter_.resize(static_cast<std::size_t>(measured + 1));
    int first = 0;
    if (earlier != nullptr) {
        for (int step = 0; step <= kept; ++step) {
            const auto s = static_cast<std::size_t>(step);
            largestOf_[s] = std::move(earlier->largestOf_[s]);
            largest_[s] = earlier->largest_[s];
            rowsAfter_[s] = std::move(earlier->rowsAfter_[s]);
        }
        rows = rowsAfter_[static_cast<std::size_t>(kept)];
        first = kept + 1;
    }
    for (int step = first; step <= measured; ++step) {
        const int from = step == 0 ? 1 : IsZeroPivot(step) ? n + 1 : step;
        for (int p = from; p <= n; ++p) {
            const int row = RowOrder(step)[static_cast<std::size_t>(p - 1)];
            Largest& largest = rows[static_cast<std::size_t>(row)];
            largest = {};
            for (int col = 1; col <= n + 1; ++col) {
                if (!UnitsOff(Stored(step, row, col), path_->Cell(step, row, col), units)) {
                    ++largest.exactZeros;
                } else if (fmpq_cmp(units.get(), largest.units.get()) > 0) {
                    largest.units = units;
                    largest.row = row;
                    largest.col = col;
                }
            }
        }
        Largest& largest = largestOf_[static_cast<std::size_t>(step)];
        for (int row = 1; row <= n; ++row) {
            const Largest& ofRow = rows[static_cast<std::size_t>(row)];
            largest.exactZeros += ofRow.exactZeros;
            if (fmpq_cmp(ofRow.units.get(), largest.units.get()) > 0) {
                largest.units = ofRow.units;
                largest.row = ofRow.row;
                largest.col = ofRow.col;
            }
        }
        largest_[static_cast<std::size_t>(step)] = fmpq_get_d(largest.units.get());
        rowsAfter_[static_cast<std::size_t>(step)] = rows;
    }
    MeasureSubstitution();
}

// Records only the unknown's column and leaves row unset, which is why DifferenceWords tests col
// for this step. An unknown whose exact value is 0 has no units and so does not take part.
void StepNotes::MeasureSubstitution()
{
    if (!IsSubstitution(lastStep_) || !path_->Substituted())
        return;
    Largest& largest = largestOf_[static_cast<std::size_t>(lastStep_)];
    for (int col = 1; col <= trace_.N; ++col) {
        const SolutionError error = ErrorOfSolution(path_->Unknown(col), trace_.Unknowns[static_cast<std::size_t>(col - 1)]);
        if (fmpq_cmp(error.units.get(), largest.units.get()) > 0) {
            largest.units = error.units;
            largest.col = col;
        }
    }
    largest_[static_cast<std::size_t>(lastStep_)] = fmpq_get_d(largest.units.get());
}

std::vector<StepCell> StepNotes::Cells(int step) const
{
    const DecimalMarkScope mark(mark_);
    const int n = trace_.N;
    const bool exact = HasExact(step);
    std::vector<StepCell> cells;
    // Cells go row by row in the original order: with n = 3 there are 12, and equation 2, column 1
    // is at index 4.
    cells.reserve(static_cast<std::size_t>(n * (n + 1)));
    Rational units;
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n + 1; ++col) {
            StepCell& cell = cells.emplace_back();
            const Float48& stored = Stored(step, row, col);
            cell.stored = StoredText(stored);
            // Without an exact path at this step only the stored text is filled in; the other
            // fields keep their defaults.
            if (!exact)
                continue;
            const Rational& value = path_->Cell(step, row, col);
            cell.exact = Digits(value);
            if (UnitsOff(stored, value, units)) {
                cell.difference = UnitsText(units);
                cell.distance = DistanceOf(units);
            } else {
                cell.difference = ExactZeroText;
                // No count of units exists to classify here, so a remainder in place of an exact 0
                // is put in the farthest class.
                cell.distance = Distance::Far;
            }
        }
    return cells;
}

std::string StepNotes::CellTip(int step, int row, int col) const
{
    const DecimalMarkScope mark(mark_);
    const Float48& stored = Stored(step, row, col);
    std::string tip = "Шестибайтовое: " + StoredText(stored);
    // The tip shrinks to the stored value when there is nothing exact to compare it with.
    if (!HasExact(step))
        return tip;
    const Rational& value = path_->Cell(step, row, col);
    tip += "\nТочное: " + ExactValueText(value);
    Rational units;
    if (!UnitsOff(stored, value, units))
        return tip + "\nРазница: точное значение 0, а шестибайтовое — нет";
    return tip + "\nРазница: " + UnitsText(units) + " ед. последнего разряда";
}

std::vector<SubstitutedUnknown> StepNotes::Substitution() const
{
    const DecimalMarkScope mark(mark_);
    std::vector<SubstitutedUnknown> unknowns;
    if (!IsSubstitution(lastStep_))
        return unknowns;
    const std::vector<int>& order = ColOrder(lastStep_);
    const bool exact = HasExact(lastStep_);
    // Goes from the last position to the first, the order in which back substitution finds the
    // unknowns: a column order of 2, 1, 3 lists unknown 3, then 1, then 2.
    for (int p = trace_.N; p >= 1; --p) {
        SubstitutedUnknown& unknown = unknowns.emplace_back();
        unknown.col = order[static_cast<std::size_t>(p - 1)];
        const Float48& stored = trace_.Unknowns[static_cast<std::size_t>(unknown.col - 1)];
        unknown.stored = StoredText(stored);
        if (!exact)
            continue;
        const Rational& value = path_->Unknown(unknown.col);
        unknown.exact = Digits(value);
        unknown.exactTip = ExactValueText(value);
        const SolutionError error = ErrorOfSolution(value, stored);
        unknown.error = error.text;
        unknown.units = error.unitsText;
        if (!error.unitsText.empty())
            unknown.digits = std::to_string(error.digits);
        // An empty unitsText means the exact value is 0. The error itself then decides: none at
        // all is None, any other is Far.
        unknown.distance = error.unitsText.empty() ? (IsZero(error.error) ? Distance::None : Distance::Far)
                                                   : DistanceOf(error.units);
    }
    return unknowns;
}

// Where the exact elimination on the same path would do otherwise than the six-byte one did:
// take another pivot by the same rule, find a pivot where the six-byte one found none, find none
// where the six-byte one did, or read the right-hand sides otherwise. Pivots chosen by hand follow
// no rule, so only the exact value under the chosen one can part the paths.
std::string StepNotes::PartingWords(int step) const
{
    if (!path_ || step == 0)
        return {};
    if (path_->StoppedAt() != 0 && step > path_->StoppedAt())
        return "Точного пути дальше нет: на шаге " + std::to_string(path_->StoppedAt()) +
               " точное значение на месте ведущего элемента равно 0.";
    if (IsSubstitution(step))
        return {};
    const EliminationStep& six = trace_.Steps[static_cast<std::size_t>(step - 1)];
    const int before = step - 1;
    const auto value = [&](int row, int col) { return Digits(path_->Cell(before, row, col)); };
    const bool exactZero = IsZero(path_->Cell(before, six.Row, six.Col));
    const std::string zeroUnder = "Точное значение на месте ведущего элемента равно 0, а шестибайтовое — " +
                                  StoredText(six.Pivot) + ": это остаток округления. ";

    if (!trace_.Strategy) {
        if (IsZero(six.Pivot) || !exactZero)
            return {};
        return zeroUnder + "На этом пути точное исключение обрывается.";
    }
    const PivotStrategy strategy = *trace_.Strategy;
    const Choice exact = ChoosePivot(strategy, *path_, before, step, RowOrder(before), ColOrder(before));

    if (IsZero(six.Pivot)) {
        // A zero pivot of the other rules only ends the path: whether the system has solutions is not asked.
        if (strategy != PivotStrategy::Complete)
            return exact.allZero ? std::string()
                                 : "Шестибайтовый ведущий элемент равен 0, а точная арифметика по тому же правилу "
                                   "взяла бы ведущим " + value(exact.row, exact.col) + " " +
                                       Position(exact.row, exact.col) +
                                       ". Шестибайтовое решение на этом останавливается, точное пошло бы дальше.";
        if (!exact.allZero)
            return "Шестибайтовые коэффициенты оставшейся части все равны нулю, а точные на этом пути — нет: "
                   "например, " + value(exact.row, exact.col) + " " + Position(exact.row, exact.col) +
                   ". Шестибайтовое решение на этом останавливается, точное пошло бы дальше.";
        int nonZero = 0;
        for (int p = step; p <= trace_.N && nonZero == 0; ++p) {
            const int row = six.RowOrder[static_cast<std::size_t>(p - 1)];
            if (!IsZero(path_->Cell(before, row, trace_.N + 1)))
                nonZero = row;
        }
        if ((nonZero != 0) == (trace_.Verdict == VerdictNoSolution))
            return {};
        if (nonZero != 0)
            return "Точные коэффициенты здесь тоже все равны нулю, но точная правая часть уравнения " +
                   std::to_string(nonZero) + " — " + value(nonZero, trace_.N + 1) +
                   ": точная система на этом пути не имеет решений.";
        return "Точные коэффициенты здесь тоже все равны нулю, и точные правые части оставшихся уравнений — "
               "тоже: точная система на этом пути имеет множество решений. Шестибайтовые правые части "
               "отличны от нуля только из-за округления.";
    }

    if (exactZero) {
        if (exact.allZero && strategy == PivotStrategy::Complete)
            return zeroUnder + "Точные коэффициенты оставшейся части все равны нулю: точная система на этом пути "
                               "вырождена, а шестибайтовое решение продолжается.";
        if (exact.allZero)
            return zeroUnder + "Точная арифметика по тому же правилу тоже нашла бы здесь только 0: на этом пути "
                               "точное исключение обрывается, а шестибайтовое продолжается.";
        return zeroUnder + "Точная арифметика взяла бы ведущим " + value(exact.row, exact.col) + " " +
               Position(exact.row, exact.col) + "; на этом пути точное исключение обрывается.";
    }
    if (exact.row == six.Row && exact.col == six.Col)
        return {};
    Rational taken;
    Rational chosen;
    fmpq_abs(taken.get(), path_->Cell(before, exact.row, exact.col).get());
    fmpq_abs(chosen.get(), path_->Cell(before, six.Row, six.Col).get());
    // The rook's search follows a path of its own: a comparison turned by rounding can end it at a
    // smaller element.
    if (fmpq_cmp(taken.get(), chosen.get()) <= 0)
        return "В точной арифметике то же правило привело бы к элементу " + value(exact.row, exact.col) + " " +
               Position(exact.row, exact.col) + ", а не к выбранному " + value(six.Row, six.Col) +
               ": округление изменило сравнения на пути поиска.";
    const bool tie = std::fabs(LoadFloat48(Stored(before, exact.row, exact.col))) == std::fabs(LoadFloat48(six.Pivot));
    return "В точной арифметике ведущим здесь стал бы элемент " + value(exact.row, exact.col) + " " +
           Position(exact.row, exact.col) + ": по модулю он больше точного значения выбранного, " +
           value(six.Row, six.Col) + (tie ? ". В шестибайтовом формате их модули равны." :
                                            ". Округление поменяло их местами.");
}

StepFigures StepNotes::Figures(int step) const
{
    // DifferenceWords and PartingWords open no scope of their own, so this one has to cover both
    // calls.
    const DecimalMarkScope mark(mark_);
    StepFigures figures;
    Rational growth;
    if (!IsSubstitution(step))
        figures.growth = "Рост элементов: " +
                         (GrowthOf(step, growth) ? DecimalText(growth, GrowthDigits).text : std::string("— (оставшейся части нет)"));
    figures.difference = DifferenceWords(step);
    figures.parting = PartingWords(step);
    return figures;
}

std::string StepNotes::DifferenceWords(int step) const
{
    // The causes are told apart: no exact path at all gives the reason kept by the constructor,
    // while a path that does not reach this step gets a general sentence.
    if (!path_)
        return exactMissing_;
    if (!HasExact(step))
        return "Точных значений на этом шаге нет.";
    const Largest& largest = largestOf_[static_cast<std::size_t>(step)];
    std::string text;
    if (IsSubstitution(step)) {
        if (largest.col != 0)
            text = "Наибольшая ошибка решения: " + OneDecimalText(largest.units) + " ед. последнего разряда (" +
                   UnknownName(largest.col) + ")";
        else
            text = "Наибольшая ошибка решения: 0";
    } else if (largest.row != 0) {
        text = "Наибольшая разница с точным значением: " + UnitsText(largest.units) + " ед. последнего разряда (" +
               CellName(trace_.N, largest.row, largest.col) + ")";
    } else if (largest.exactZeros == 0) {
        return "Разницы с точными значениями нет: все шестибайтовые значения точные.";
    } else {
        text = "Разница с точными значениями";
    }
    if (largest.exactZeros > 0 && !IsSubstitution(step))
        text += "; " + InCells(largest.exactZeros) + " точное значение 0, а шестибайтовое — нет";
    return text + ".";
}

}  // namespace exact
