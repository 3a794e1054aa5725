#include <cmath>

#include "core/PivotPath.h"
#include "core/StoredNumber.h"
#include "exact/ExactNumber.h"
#include "ladder/RungSolve.h"

namespace ladder {

namespace {

long double Magnitude(const Float48& value)
{
    return std::fabs(LoadFloat48(value));
}

// Positions from..n go through the order vectors to the cells' own places. largest is the value to
// beat: an empty range returns it unchanged, and a tie keeps the earlier cell.
const Float48* LargestOf(const std::vector<Float48>& cells, const std::vector<int>& rows,
                         const std::vector<int>& cols, int from, int n, const Float48* largest)
{
    for (int i = from; i <= n; ++i)
        for (int j = from; j <= n; ++j) {
            const Float48& cell =
                cells[static_cast<std::size_t>(EliminationTrace::Index(n, rows[static_cast<std::size_t>(i - 1)],
                                                                       cols[static_cast<std::size_t>(j - 1)]))];
            if (Magnitude(cell) > Magnitude(*largest))
                largest = &cell;
        }
    return largest;
}

// The growth over the steps the trace recorded, as the step window measures it.
std::optional<Rational> GrowthOf(const EliminationTrace& trace)
{
    const int n = trace.N;
    std::vector<int> natural(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        natural[static_cast<std::size_t>(i)] = i + 1;
    const Float48* base = LargestOf(trace.System, natural, natural, 1, n, &trace.System[0]);
    const Float48* top = base;
    for (std::size_t k = 1; k <= trace.Steps.size(); ++k) {
        const EliminationStep& step = trace.Steps[k - 1];
        // After step k the part still to eliminate starts at k + 1, so step n adds nothing.
        // Starting from base keeps the growth at 1 or more.
        top = LargestOf(step.Cells, step.RowOrder, step.ColOrder, static_cast<int>(k) + 1, n, top);
    }
    if (IsZero(*base))
        return std::nullopt;
    Rational growth;
    fmpq_div(growth.get(), exact::StoredValue(*top).get(), exact::StoredValue(*base).get());
    // The two cells keep their signs: −6 over 4 must give 1.5.
    fmpq_abs(growth.get(), growth.get());
    return growth;
}

template <class Pivots>
RungSolve Solve(const TMatrix& a, const TVector& b, int n, const Pivots& pivots, EliminationTrace& trace)
{
    trace = RecordPath(a, b, n, pivots);
    RungSolve result;
    // A trace without a verdict was ended by an overflow. One of the residuals, which come after
    // the unknowns, leaves the solution whole.
    const std::string verdict = trace.Finished() ? trace.Verdict : VerdictOk;
    if (!trace.Finished() && trace.Unknowns.empty())
        result.outcome = trace.Steps.size() == static_cast<std::size_t>(n)
                             ? "переполнение при обратной подстановке"
                             : "переполнение на шаге " + std::to_string(trace.Steps.size() + 1);
    result.growth = GrowthOf(trace);
    if (!result.outcome.empty())
        return result;
    if (verdict == VerdictOk) {
        result.outcome = Solved;
        result.solved = true;
        for (std::size_t j = 0; j < trace.Unknowns.size(); ++j)
            result.x.push_back(exact::StoredValue(trace.Unknowns[j]));
    } else if (verdict == VerdictNoSolution) {
        result.outcome = "нет решений";
    } else if (verdict == VerdictManySolutions) {
        result.outcome = "бесконечно много решений";
    } else {
        result.outcome = verdict;
    }
    return result;
}

}  // namespace

SixBytes StoreAsTheProgram(int n, const std::vector<std::string>& cells)
{
    SixBytes stored;
    for (int i = 1; i <= n && stored.fits; ++i) {
        for (int j = 1; j <= n + 1 && stored.fits; ++j)
            stored.fits = StoreCellText(cells[static_cast<std::size_t>((i - 1) * (n + 1) + j - 1)],
                                        j <= n ? stored.a[i][j] : stored.b[i]);
    }
    return stored;
}

RungSolve SolveAsTheProgram(const TMatrix& a, const TVector& b, int n, PivotStrategy strategy, EliminationTrace& trace)
{
    return Solve(a, b, n, strategy, trace);
}

RungSolve SolveAsTheProgram(const TMatrix& a, const TVector& b, int n, const std::vector<PivotCell>& pivots,
                            EliminationTrace& trace)
{
    return Solve(a, b, n, pivots, trace);
}

}  // namespace ladder
