#include "core/PivotPath.h"

#include "core/Errors.h"

namespace {

template <class Pivots>
EliminationTrace Record(const TMatrix& a, const TVector& b, int n, const Pivots& pivots)
{
    TMatrix work = a;
    TVector right = b;
    TVector x{};
    TVector r{};
    std::string verdict;
    EliminationTrace trace;
    try {
        SolveGauss(work, right, x, r, static_cast<std::uint8_t>(n), verdict, trace, pivots);
    } catch (const EOverflow&) {
        // The trace says where: the window tells it as it tells the designed solve's.
    }
    return trace;
}

}  // namespace

EliminationTrace RecordPath(const TMatrix& a, const TVector& b, int n, PivotStrategy strategy)
{
    return Record(a, b, n, strategy);
}

EliminationTrace RecordPath(const TMatrix& a, const TVector& b, int n, const std::vector<PivotCell>& pivots)
{
    return Record(a, b, n, pivots);
}

void ReceivedSystem(const EliminationTrace& trace, TMatrix& a, TVector& b)
{
    const int n = trace.N;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            a[i][j] = trace.System[static_cast<std::size_t>(EliminationTrace::Index(n, i, j))];
        b[i] = trace.System[static_cast<std::size_t>(EliminationTrace::Index(n, i, n + 1))];
    }
}
