/*
 * Fills an EliminationTrace while the solver runs. Started resets it, then each step goes
 * PivotChosen, its multipliers, StepDone, with k counting up by one from 1, because Multiplier and
 * StepDone write to the slot at done_, which PivotChosen must have filled. Only StepDone advances
 * done_.
 */
#include "core/TraceRecorder.h"

#include <algorithm>

namespace {

void CopyCells(const TMatrix& A, const TVector& B, int N, std::vector<Float48>& cells)
{
    // Row by row, B after its coefficients: for N = 2, A11 A12 B1 A21 A22 B2.
    cells.resize(static_cast<std::size_t>(N * (N + 1)));
    auto cell = cells.begin();
    for (int i = 1; i <= N; ++i) {
        cell = std::copy(&A[i][1], &A[i][1] + N, cell);
        *cell++ = B[i];
    }
}

// Where `item` stands in positions k..N of the order, counted from 1.
int PositionOf(const std::vector<int>& order, int item, int k)
{
    const auto found = std::find(order.begin() + (k - 1), order.end(), item);
    return static_cast<int>(found - order.begin()) + 1;
}

}  // namespace

TraceRecorder::~TraceRecorder()
{
    // Drops a step that an error cut short and those left over from a longer earlier solve.
    trace_.Steps.resize(static_cast<std::size_t>(done_));
}

// The steps of an earlier solve are written over, so that their storage serves again.
void TraceRecorder::Started(const TMatrix& A, const TVector& B, int N)
{
    trace_.N = N;
    trace_.Unknowns.clear();
    trace_.Verdict.clear();
    CopyCells(A, B, N, trace_.System);
}

void TraceRecorder::PivotChosen(int k, const TOrder& RowOrder, const TOrder& ColOrder, const TMatrix& A)
{
    const int n = trace_.N;
    if (trace_.Steps.size() < static_cast<std::size_t>(k))
        trace_.Steps.emplace_back();
    EliminationStep& step = trace_.Steps[static_cast<std::size_t>(k - 1)];
    step.RowOrder.assign(RowOrder.Items + 1, RowOrder.Items + n + 1);
    step.ColOrder.assign(ColOrder.Items + 1, ColOrder.Items + n + 1);
    step.Row = step.RowOrder[k - 1];
    step.Col = step.ColOrder[k - 1];
    step.Pivot = A[step.Row][step.Col];
    // The exchange put the equation and unknown that stood at k where the pivot's came from.
    const int rowBefore = k == 1 ? k : trace_.Steps[static_cast<std::size_t>(k - 2)].RowOrder[k - 1];
    const int colBefore = k == 1 ? k : trace_.Steps[static_cast<std::size_t>(k - 2)].ColOrder[k - 1];
    // When the order 1 2 3 becomes 3 2 1 at k = 1, rowBefore is 1, now found at 3, so RowFrom is
    // 3; without an exchange it is k.
    step.RowFrom = PositionOf(step.RowOrder, rowBefore, k);
    step.ColFrom = PositionOf(step.ColOrder, colBefore, k);
    // The slot may be a reused one, and Multiplier only appends.
    step.Multipliers.clear();
}

void TraceRecorder::Multiplier(const Float48& f)
{
    trace_.Steps[static_cast<std::size_t>(done_)].Multipliers.push_back(f);
}

void TraceRecorder::StepDone(const TMatrix& A, const TVector& B)
{
    CopyCells(A, B, trace_.N, trace_.Steps[static_cast<std::size_t>(done_)].Cells);
    ++done_;
}

void TraceRecorder::Substituted(const TVector& X)
{
    trace_.Unknowns.assign(&X[1], &X[1] + trace_.N);
}

void TraceRecorder::Returned(const std::string& Verdict)
{
    trace_.Verdict = Verdict;
}
