#include "core/PivotGame.h"

#include <cmath>

#include "core/PivotPath.h"

namespace {

// The search of a strategy over the held cells, through the current orders.
class HeldCandidates {
public:
    HeldCandidates(const std::vector<Float48>& cells, const std::vector<int>& rows, const std::vector<int>& cols,
                   int n)
        : cells_(cells), rows_(rows), cols_(cols), n_(n)
    {
    }
    void Hold(int i, int j) { best_ = Magnitude(i, j); }
    bool Exceeds(int i, int j) const { return Magnitude(i, j) > best_; }

private:
    // Widening is exact, so the comparison is the solver's own.
    long double Magnitude(int i, int j) const
    {
        const int row = rows_[static_cast<std::size_t>(i - 1)];
        const int col = cols_[static_cast<std::size_t>(j - 1)];
        return std::fabs(LoadFloat48(cells_[static_cast<std::size_t>(EliminationTrace::Index(n_, row, col))]));
    }

    const std::vector<Float48>& cells_;
    const std::vector<int>& rows_;
    const std::vector<int>& cols_;
    int n_;
    long double best_ = 0;
};

}  // namespace

PivotGame::PivotGame(const TMatrix& a, const TVector& b, int n) : a_(a), b_(b), n_(n)
{
    for (int i = 1; i <= n; ++i)
        natural_.push_back(i);
    Replay();
}

int PivotGame::NextStep() const
{
    return static_cast<int>(pivots_.size()) + 1;
}

bool PivotGame::Over() const
{
    return NextStep() > n_ || trace_.Steps.size() < pivots_.size();
}

const std::vector<int>& PivotGame::Rows() const
{
    return trace_.Steps.empty() ? natural_ : trace_.Steps.back().RowOrder;
}

const std::vector<int>& PivotGame::Cols() const
{
    return trace_.Steps.empty() ? natural_ : trace_.Steps.back().ColOrder;
}

const std::vector<Float48>& PivotGame::HeldCells() const
{
    return trace_.Steps.empty() ? trace_.System : trace_.Steps.back().Cells;
}

const Float48& PivotGame::Held(int row, int col) const
{
    return HeldCells()[static_cast<std::size_t>(EliminationTrace::Index(n_, row, col))];
}

bool PivotGame::IsCandidate(int row, int col) const
{
    if (Over())
        return false;
    const int k = NextStep();
    bool rowLeft = false;
    bool colLeft = false;
    for (int p = k; p <= n_; ++p) {
        rowLeft = rowLeft || Rows()[static_cast<std::size_t>(p - 1)] == row;
        colLeft = colLeft || Cols()[static_cast<std::size_t>(p - 1)] == col;
    }
    return rowLeft && colLeft;
}

bool PivotGame::Stuck() const
{
    if (Over())
        return false;
    for (int p = NextStep(); p <= n_; ++p)
        for (int q = NextStep(); q <= n_; ++q)
            if (!IsZero(Held(Rows()[static_cast<std::size_t>(p - 1)], Cols()[static_cast<std::size_t>(q - 1)])))
                return false;
    return true;
}

PivotGame::Choice PivotGame::Choose(int row, int col)
{
    if (!IsCandidate(row, col))
        return Choice::Outside;
    if (IsZero(Held(row, col)))
        return Choice::Zero;
    pivots_.push_back({row, col});
    Replay();
    return Choice::Taken;
}

bool PivotGame::TakeBack()
{
    if (pivots_.empty())
        return false;
    pivots_.pop_back();
    Replay();
    return true;
}

void PivotGame::Restart()
{
    pivots_.clear();
    Replay();
}

std::optional<PivotCell> PivotGame::Hint(PivotStrategy strategy) const
{
    if (Over())
        return std::nullopt;
    const int k = NextStep();
    HeldCandidates candidates(HeldCells(), Rows(), Cols(), n_);
    int r = k;
    int s = k;
    WithStrategy(strategy, [&](auto chosen) { SearchPivot<chosen()>(k, n_, candidates, r, s); });
    return PivotCell{Rows()[static_cast<std::size_t>(r - 1)], Cols()[static_cast<std::size_t>(s - 1)]};
}

void PivotGame::Replay()
{
    trace_ = RecordPath(a_, b_, n_, pivots_);
}
