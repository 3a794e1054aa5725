#include "exact/EliminationPath.h"

#include <utility>

#include "exact/ExactSystem.h"

namespace exact {

namespace {

std::size_t StepSize(int n)
{
    return static_cast<std::size_t>(n * (n + 1));
}

}  // namespace

EliminationPath::EliminationPath(const EliminationTrace& trace, const std::vector<std::string>& cells)
    : n_(trace.N)
{
    // The path does the work of the exact solve again, on numbers of the same length, and is held
    // to the same bound.
    RationalMatrix system(n_, n_ + 1);
    IntegerMatrix rows(n_, n_ + 1);
    ReadBounded(cells, system, rows);
    cells_.reserve(StepSize(n_) * (trace.Steps.size() + 1));
    cells_.resize(StepSize(n_));
    for (int i = 0; i < n_; ++i)
        for (int j = 0; j <= n_; ++j)
            fmpq_set(cells_[static_cast<std::size_t>(i * (n_ + 1) + j)].get(), system.at(i, j));
    EliminateFrom(trace, 1);
}

EliminationPath::EliminationPath(EliminationPath&& earlier, int keep, const EliminationTrace& trace)
    : n_(earlier.n_), reached_(keep), cells_(std::move(earlier.cells_))
{
    cells_.resize(StepSize(n_) * static_cast<std::size_t>(keep + 1));
    cells_.reserve(StepSize(n_) * (trace.Steps.size() + 1));
    EliminateFrom(trace, keep + 1);
}

void EliminationPath::EliminateFrom(const EliminationTrace& trace, int first)
{
    for (int k = first; k <= static_cast<int>(trace.Steps.size()); ++k) {
        if (!Eliminate(trace, k)) {
            stoppedAt_ = k;
            return;
        }
        reached_ = k;
    }
    if (!trace.Unknowns.empty() && reached_ == n_)
        Substitute(trace.Steps.back());
}

const Rational& EliminationPath::Cell(int step, int row, int col) const
{
    return cells_[StepSize(n_) * static_cast<std::size_t>(step) +
                  static_cast<std::size_t>(EliminationTrace::Index(n_, row, col))];
}

Rational& EliminationPath::At(int step, int row, int col)
{
    return const_cast<Rational&>(std::as_const(*this).Cell(step, row, col));
}

// Step k of the six-byte solve on the exact values: the same pivot position, the pivot row
// divided by the pivot, the pivot row times each equation's factor subtracted from it. A step
// where the six-byte solve found no pivot eliminates nothing. False when the exact value at
// the pivot position is 0.
bool EliminationPath::Eliminate(const EliminationTrace& trace, int k)
{
    const EliminationStep& step = trace.Steps[static_cast<std::size_t>(k - 1)];
    const std::size_t size = StepSize(n_);
    for (std::size_t c = 0; c < size; ++c)
        cells_.push_back(cells_[cells_.size() - size]);
    if (IsZero(step.Pivot))
        return true;
    const Rational pivot = At(k, step.Row, step.Col);
    if (fmpq_is_zero(pivot.get())) {
        cells_.resize(cells_.size() - size);
        return false;
    }

    const auto column = [&](int position) { return step.ColOrder[static_cast<std::size_t>(position - 1)]; };
    for (int j = k; j <= n_; ++j) {
        fmpq* cell = At(k, step.Row, column(j)).get();
        fmpq_div(cell, cell, pivot.get());
    }
    fmpq* pivotB = At(k, step.Row, n_ + 1).get();
    fmpq_div(pivotB, pivotB, pivot.get());

    for (int i = k + 1; i <= n_; ++i) {
        const int row = step.RowOrder[static_cast<std::size_t>(i - 1)];
        const Rational f = At(k, row, step.Col);
        for (int j = k; j <= n_; ++j)
            fmpq_submul(At(k, row, column(j)).get(), At(k, step.Row, column(j)).get(), f.get());
        fmpq_submul(At(k, row, n_ + 1).get(), pivotB, f.get());
    }
    return true;
}

// Back substitution through the last step's orders: the unknown at each position, from the
// last up, is its equation's right-hand side less the unknowns already found times their
// coefficients.
void EliminationPath::Substitute(const EliminationStep& last)
{
    unknowns_.resize(static_cast<std::size_t>(n_));
    for (int i = n_; i >= 1; --i) {
        const int row = last.RowOrder[static_cast<std::size_t>(i - 1)];
        Rational& x = unknowns_[static_cast<std::size_t>(last.ColOrder[static_cast<std::size_t>(i - 1)] - 1)];
        x = Cell(reached_, row, n_ + 1);
        for (int j = i + 1; j <= n_; ++j) {
            const int col = last.ColOrder[static_cast<std::size_t>(j - 1)];
            fmpq_submul(x.get(), Cell(reached_, row, col).get(), Unknown(col).get());
        }
    }
}

}  // namespace exact
