#include "core/GaussLib.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "core/Errors.h"
#include "core/Fpu.h"
#include "core/TraceRecorder.h"

const char* const VerdictOk = "->";
const char* const VerdictManySolutions = "Система имеет множество решений.";
const char* const VerdictNoSolution = "Система не имеет решений.";

namespace {

// The elimination spends its time converting between six-byte reals and the
// extended registers. Moving 80-bit values through memory defeats the
// processor's store forwarding and costs more than the arithmetic, so the
// solver converts through double, which holds every six-byte real exactly.
// Both conversions give the same bits as LoadFloat48 and StoreFloat48.

constexpr int DoubleFromFloat48Bias = 1023 - 129;

inline long double Widened(const Float48& value)
{
    const std::uint8_t* b = value.Bytes;
    std::uint32_t low;
    std::memcpy(&low, b + 1, 4);
    const std::uint64_t fraction = std::uint64_t{low} | std::uint64_t{b[5] & 0x7Fu} << 32;
    std::uint64_t bits = (std::uint64_t{b[0]} + DoubleFromFloat48Bias) << 52 | fraction << 13 |
                         std::uint64_t{b[5] & 0x80u} << 56;
    if (b[0] == 0)
        bits = 0;
    double result;
    std::memcpy(&result, &bits, 8);
    return result;
}

// Stores value as StoreFloat48 does and returns what was stored. Every value
// the solver stores is a sum or quotient of six-byte reals, far inside
// double's range, so the conversion to double never overflows or goes
// subnormal.
inline double Narrowed(long double value, Float48& destination)
{
    constexpr std::uint64_t FirstDroppedBit = std::uint64_t{1} << 12;
    const double nearest = static_cast<double>(value);
    std::uint64_t bits;
    std::memcpy(&bits, &nearest, 8);
    // The six-byte rounding looks only at the first dropped bit of the
    // extended significand, so it needs the double truncated, not rounded to
    // nearest. The two differ at or above that bit only when rounding up
    // carried into it, which leaves the bits below it zero.
    if ((bits & (FirstDroppedBit - 1)) == 0 &&
        std::fabs(static_cast<long double>(nearest)) > std::fabs(value))
        --bits;

    // Adding the first dropped bit rounds half away from zero; a carry out of
    // the significand moves into the exponent by itself.
    const std::uint64_t rounded = bits + FirstDroppedBit;
    const int e = static_cast<int>(rounded >> 52 & 0x7FF) - DoubleFromFloat48Bias;
    if (e <= 0) {
        std::memset(destination.Bytes, 0, 6);
        return 0.0;
    }
    if (e >= 256)
        RaiseFloat48Overflow();
    const std::uint64_t packed = static_cast<std::uint64_t>(e) |
                                 (rounded >> 13 & Float48Layout::FractionMask) << 8 |
                                 (rounded >> 63) << 47;
    const auto low = static_cast<std::uint32_t>(packed);
    const auto high = static_cast<std::uint16_t>(packed >> 32);
    std::memcpy(destination.Bytes, &low, 4);
    std::memcpy(destination.Bytes + 4, &high, 2);
    const std::uint64_t storedBits = rounded & ~((FirstDroppedBit << 1) - 1);
    double stored;
    std::memcpy(&stored, &storedBits, 8);
    return stored;
}

// The elimination reads the system through a copy widened to double, which
// holds every six-byte real exactly; each store updates both.
using TWideMatrix = double[MaxOrder + 1][MaxOrder + 1];
using TWideVector = double[MaxOrder + 1];

// The pivot search reads magnitudes from the widened copy, through the current orders.
class WideCandidates {
public:
    WideCandidates(const TWideMatrix& A, const TOrder& RowOrder, const TOrder& ColOrder)
        : A_(A), RowOrder_(RowOrder), ColOrder_(ColOrder)
    {
    }
    void Hold(int i, int j) { best_ = Magnitude(i, j); }
    bool Exceeds(int i, int j) const { return Magnitude(i, j) > best_; }
    double Best() const { return best_; }

private:
    double Magnitude(int i, int j) const { return std::fabs(A_[RowOrder_[i]][ColOrder_[j]]); }

    const TWideMatrix& A_;
    const TOrder& RowOrder_;
    const TOrder& ColOrder_;
    double best_ = 0;
};

// Returns whether a non-zero pivot was found and brought to position (k, k).
template <PivotStrategy Strategy>
bool SelectPivot(int k, const TWideMatrix& A, const TWideVector& B, int N, TOrder& RowOrder,
                 TOrder& ColOrder, std::string& Verdict)
{
    WideCandidates candidates(A, RowOrder, ColOrder);
    int r = k;
    int s = k;
    SearchPivot<Strategy>(k, N, candidates, r, s);
    std::swap(RowOrder[k], RowOrder[r]);
    std::swap(ColOrder[k], ColOrder[s]);

    if (candidates.Best() != 0) {
        Verdict = VerdictOk;
        return true;
    }
    if constexpr (Strategy != PivotStrategy::Complete) {
        Verdict = ZeroPivotVerdict(k);
        return false;
    }
    // With no coefficient left, any remaining equation whose right-hand side is
    // non-zero reads 0 = b: the system is contradictory, not underdetermined.
    for (int i = k; i <= N; ++i) {
        if (B[RowOrder[i]] != 0) {
            Verdict = VerdictNoSolution;
            return false;
        }
    }
    Verdict = VerdictManySolutions;
    return false;
}

template <PivotStrategy Strategy>
struct StrategyPivots {
    int Steps(int N) const { return N; }
    bool Select(int k, const TWideMatrix& A, const TWideVector& B, int N, TOrder& RowOrder, TOrder& ColOrder,
                std::string& Verdict) const
    {
        return SelectPivot<Strategy>(k, A, B, N, RowOrder, ColOrder, Verdict);
    }
};

// Where an equation or unknown stands among positions k..N of an order; 0 when it is not there.
int PositionAmong(const TOrder& order, int item, int k, int N)
{
    for (int i = k; i <= N; ++i)
        if (order[i] == item)
            return i;
    return 0;
}

// The pivots a person chose, one per step.
struct ChosenPivots {
    const std::vector<PivotCell>& Chosen;

    int Steps(int N) const { return std::min(N, static_cast<int>(Chosen.size())); }
    bool Select(int k, const TWideMatrix& A, const TWideVector&, int N, TOrder& RowOrder, TOrder& ColOrder,
                std::string& Verdict) const
    {
        const PivotCell& pivot = Chosen[static_cast<std::size_t>(k - 1)];
        const int r = PositionAmong(RowOrder, pivot.Row, k, N);
        const int s = PositionAmong(ColOrder, pivot.Col, k, N);
        if (r == 0 || s == 0)
            throw std::invalid_argument("the pivot is outside the part still to eliminate");
        std::swap(RowOrder[k], RowOrder[r]);
        std::swap(ColOrder[k], ColOrder[s]);
        if (A[RowOrder[k]][ColOrder[k]] == 0) {
            Verdict = ZeroPivotVerdict(k);
            return false;
        }
        Verdict = VerdictOk;
        return true;
    }
};

// Eliminates as many steps as the pivots give; an elimination cut short leaves Verdict empty.
template <class Pivots, class Recorder>
void EliminateForward(TMatrix& A, TVector& B, TWideMatrix& AWide, TWideVector& BWide, int N,
                      TOrder& RowOrder, TOrder& ColOrder, std::string& Verdict, const Pivots& pivots,
                      Recorder& record)
{
    std::uint8_t col[MaxOrder + 1];

    const int steps = pivots.Steps(N);
    for (int k = 1; k <= steps; ++k) {
        const bool found = pivots.Select(k, AWide, BWide, N, RowOrder, ColOrder, Verdict);
        record.PivotChosen(k, RowOrder, ColOrder, A);
        if (!found) {
            record.StepDone(A, B);
            return;
        }
        for (int j = k; j <= N; ++j)
            col[j] = ColOrder[j];

        const int rK = RowOrder[k];
        TVector& rowK = A[rK];
        double* wideK = AWide[rK];
        const long double p = wideK[col[k]];
        for (int j = k; j <= N; ++j) {
            const int c = col[j];
            wideK[c] = Narrowed(wideK[c] / p, rowK[c]);
        }
        BWide[rK] = Narrowed(BWide[rK] / p, B[rK]);
        const long double bPivot = BWide[rK];

        for (int i = k + 1; i <= N; ++i) {
            const int rI = RowOrder[i];
            TVector& rowI = A[rI];
            double* wideI = AWide[rI];
            const long double f = wideI[col[k]];
            record.Multiplier(rowI[col[k]]);
            // The pivot row holds exactly 1 here, so f - 1 * f is exactly zero.
            std::memset(rowI[col[k]].Bytes, 0, 6);
            wideI[col[k]] = 0;
            for (int j = k + 1; j <= N; ++j) {
                const int c = col[j];
                wideI[c] = Narrowed(wideI[c] - wideK[c] * f, rowI[c]);
            }
            BWide[rI] = Narrowed(BWide[rI] - bPivot * f, B[rI]);
        }
        record.StepDone(A, B);
    }
    if (steps < N)
        Verdict.clear();
}

void SubstituteBack(const TVector& B, const TWideMatrix& AWide, const TWideVector& BWide, int N,
                    TVector& X, TWideVector& XWide, const TOrder& RowOrder, const TOrder& ColOrder)
{
    for (int i = N; i >= 1; --i) {
        const double* row = AWide[RowOrder[i]];
        const int c = ColOrder[i];
        X[c] = B[RowOrder[i]];
        double unknown = BWide[RowOrder[i]];
        for (int j = i + 1; j <= N; ++j) {
            const int cj = ColOrder[j];
            unknown = Narrowed(unknown - static_cast<long double>(row[cj]) * XWide[cj], X[c]);
        }
        XWide[c] = unknown;
    }
}

// Each stored partial sum waits for the previous one, so two equations are
// summed side by side to overlap their chains. Should the second overflow,
// the first still gets its residual before the error leaves, as it would one
// equation at a time.
void ComputeResiduals(const TMatrix& ASaved, const TVector& BSaved, const TWideVector& X, TVector& R,
                      int N)
{
    int i = 1;
    for (; i < N; i += 2) {
        const TVector& row = ASaved[i];
        const TVector& next = ASaved[i + 1];
        Float48 s{};
        Float48 sNext{};
        long double sum = 0;
        long double sumNext = 0;
        bool nextOverflowed = false;
        for (int j = 1; j <= N; ++j) {
            sum = Narrowed(sum + Widened(row[j]) * X[j], s);
            try {
                sumNext = Narrowed(sumNext + Widened(next[j]) * X[j], sNext);
            } catch (const EOverflow&) {
                nextOverflowed = true;
            }
        }
        Narrowed(Widened(BSaved[i]) - sum, R[i]);
        if (nextOverflowed)
            RaiseFloat48Overflow();
        Narrowed(Widened(BSaved[i + 1]) - sumNext, R[i + 1]);
    }
    if (i == N) {
        Float48 s{};
        long double sum = 0;
        for (int j = 1; j <= N; ++j)
            sum = Narrowed(sum + Widened(ASaved[N][j]) * X[j], s);
        Narrowed(Widened(BSaved[N]) - sum, R[N]);
    }
}

template <class Pivots, class Recorder>
void Solve(TMatrix& A, TVector& B, TVector& X, TVector& R, std::uint8_t N, std::string& Verdict,
           const Pivots& pivots, Recorder& record)
{
    Fpu::ClearFlags();
    record.Started(A, B, N);

    TOrder RowOrder;
    TOrder ColOrder;
    for (int k = 1; k <= N; ++k) {
        RowOrder[k] = static_cast<std::uint8_t>(k);
        ColOrder[k] = static_cast<std::uint8_t>(k);
    }

    // Only rows and columns 1..N are ever read back, so only they are saved.
    TMatrix ASaved;
    TVector BSaved;
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j)
            ASaved[i][j] = A[i][j];
        BSaved[i] = B[i];
    }

    TWideMatrix AWide;
    TWideVector BWide;
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j)
            AWide[i][j] = static_cast<double>(Widened(A[i][j]));
        BWide[i] = static_cast<double>(Widened(B[i]));
    }

    EliminateForward(A, B, AWide, BWide, N, RowOrder, ColOrder, Verdict, pivots, record);
    if (Verdict == VerdictOk) {
        TWideVector XWide;
        SubstituteBack(B, AWide, BWide, N, X, XWide, RowOrder, ColOrder);
        record.Substituted(X);
        ComputeResiduals(ASaved, BSaved, XWide, R, N);
    }

    Fpu::RaiseFaults();
    record.Returned(Verdict);
}

}  // namespace

void SolveGauss(TMatrix& A, TVector& B, TVector& X, TVector& R, std::uint8_t N,
                std::string& Verdict)
{
    NoRecorder record;
    Solve(A, B, X, R, N, Verdict, StrategyPivots<PivotStrategy::Complete>{}, record);
}

void SolveGauss(TMatrix& A, TVector& B, TVector& X, TVector& R, std::uint8_t N,
                std::string& Verdict, EliminationTrace& Trace, PivotStrategy Strategy)
{
    Trace.Strategy = Strategy;
    TraceRecorder record(Trace);
    WithStrategy(Strategy, [&](auto strategy) { Solve(A, B, X, R, N, Verdict, StrategyPivots<strategy()>{}, record); });
}

void SolveGauss(TMatrix& A, TVector& B, TVector& X, TVector& R, std::uint8_t N,
                std::string& Verdict, EliminationTrace& Trace, const std::vector<PivotCell>& Pivots)
{
    Trace.Strategy = std::nullopt;
    TraceRecorder record(Trace);
    Solve(A, B, X, R, N, Verdict, ChosenPivots{Pivots}, record);
}
