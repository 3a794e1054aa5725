/*
 * Solves a linear system by elimination with pivoting, computing through the Arithmetic it is
 * handed, and reports an outcome text, the unknowns and the growth factor. The coefficients and
 * right-hand side are copied into a System, whose row and column orders are exchanged instead of
 * its cells. Each step searches a pivot, scales its row to a leading 1 and clears the column
 * below; back substitution then runs from the last row up. A failed arithmetic check leaves both
 * phases by exception, and its text becomes the outcome.
 */
#include <algorithm>
#include <numeric>

#include "ladder/RungSolve.h"

namespace ladder {

namespace {

// Ends a solve where the format cannot hold a result.
struct Overflowed {
    std::string where;
};

class System {
public:
    // Both orders have n + 1 entries so that positions count from 1; entry 0 is unused.
    System(const std::vector<Real>& stored, int n) : cells_(stored), n_(n), rows_(n + 1), cols_(n + 1)
    {
        std::iota(rows_.begin(), rows_.end(), 0);
        std::iota(cols_.begin(), cols_.end(), 0);
    }

    // Through the orders, positions from 1; column n + 1 is the right-hand side.
    Real& At(int i, int j) { return cells_[Index(rows_[i], j <= n_ ? cols_[j] : j)]; }
    std::vector<int>& Rows() { return rows_; }
    std::vector<int>& Cols() { return cols_; }
    // The stored, unmoved cell of equation i and unknown j.
    const Real& Cell(int i, int j) const { return cells_[Index(i, j)]; }

private:
    // Row-major, n + 1 cells to a row: with n = 3, row 2 and column 4 give 1 * 4 + 3 = 7.
    std::size_t Index(int row, int col) const { return static_cast<std::size_t>((row - 1) * (n_ + 1) + col - 1); }

    std::vector<Real> cells_;
    int n_;
    std::vector<int> rows_;
    std::vector<int> cols_;
};

class Candidates {
public:
    explicit Candidates(System& system) : system_(system) {}
    // Keeps a pointer into the system's cells, not a copy, so the cell must not be overwritten
    // while the search compares against it.
    void Hold(int i, int j) { held_ = &system_.At(i, j); }
    // Strictly greater, so a candidate of equal magnitude does not exceed the held one.
    bool Exceeds(int i, int j) { return mpfr_cmpabs(system_.At(i, j).get(), held_->get()) > 0; }
    const Real& Held() const { return *held_; }

private:
    System& system_;
    const Real* held_ = nullptr;
};

// The largest magnitude among positions from..n.
void Largest(System& system, int from, int n, Real& largest)
{
    // The value passed in takes part as the starting maximum, so repeated calls accumulate. The
    // right-hand side is left out, and an empty range changes nothing.
    for (int i = from; i <= n; ++i)
        for (int j = from; j <= n; ++j)
            if (mpfr_cmpabs(system.At(i, j).get(), largest.get()) > 0)
                mpfr_abs(largest.get(), system.At(i, j).get(), MPFR_RNDN);
}

void Check(bool finite, const std::string& where)
{
    if (!finite)
        throw Overflowed{where};
}

}  // namespace

RungSolve Eliminate(const Arithmetic& arithmetic, const std::vector<Real>& stored, int n, PivotStrategy strategy)
{
    System s(stored, n);
    RungSolve result;
    Real base = arithmetic.Zero();
    // Measured before elimination overwrites the cells; it is the denominator of the growth
    // factor.
    Largest(s, 1, n, base);
    Real top(base);
    Real product = arithmetic.Zero();
    try {
        for (int k = 1; k <= n; ++k) {
            const std::string step = "переполнение на шаге " + std::to_string(k);
            Candidates candidates(s);
            int r = k;
            int c = k;
            WithStrategy(strategy, [&](auto rule) { SearchPivot<rule()>(k, n, candidates, r, c); });
            std::swap(s.Rows()[k], s.Rows()[r]);
            std::swap(s.Cols()[k], s.Cols()[c]);
            if (mpfr_zero_p(s.At(k, k).get())) {
                if (strategy != PivotStrategy::Complete) {
                    result.outcome = ZeroPivotVerdict(k);
                } else {
                    bool contradiction = false;
                    // The remaining coefficients count as all 0 here, so each row left reads 0 =
                    // right-hand side, and one nonzero right-hand side rules out a solution.
                    for (int i = k; i <= n; ++i)
                        contradiction = contradiction || !mpfr_zero_p(s.At(i, n + 1).get());
                    result.outcome = contradiction ? "нет решений" : "бесконечно много решений";
                }
                break;
            }
            // A copy, because the first division turns the pivot cell itself into 1 while the rest
            // of the row still needs the old value.
            const Real pivot(s.At(k, k));
            for (int j = k; j <= n + 1; ++j)
                Check(arithmetic.Divide(s.At(k, j), s.At(k, j), pivot), step);
            for (int i = k + 1; i <= n; ++i) {
                // Copied before its cell is cleared. With f = 3, a pivot row cell of 2 turns a 4
                // in this row into 4 - 2 * 3 = -2.
                const Real f(s.At(i, k));
                // The pivot row holds exactly 1 here, so f - 1 * f is exactly 0.
                mpfr_set_zero(s.At(i, k).get(), 1);
                for (int j = k + 1; j <= n + 1; ++j) {
                    Check(arithmetic.Multiply(product, s.At(k, j), f), step);
                    Check(arithmetic.Subtract(s.At(i, j), s.At(i, j), product), step);
                }
            }
            Largest(s, k + 1, n, top);
        }
        if (result.outcome.empty()) {
            std::vector<Real> x(static_cast<std::size_t>(n + 1), arithmetic.Zero());
            const std::string back = "переполнение при обратной подстановке";
            for (int i = n; i >= 1; --i) {
                // Indexed by the unknown's own number, not its position, which undoes the column
                // exchanges. No division follows, as the pivots are already 1.
                Real& unknown = x[static_cast<std::size_t>(s.Cols()[i])];
                mpfr_set(unknown.get(), s.At(i, n + 1).get(), MPFR_RNDN);
                for (int j = i + 1; j <= n; ++j) {
                    Check(arithmetic.Multiply(product, s.At(i, j), x[static_cast<std::size_t>(s.Cols()[j])]), back);
                    Check(arithmetic.Subtract(unknown, unknown, product), back);
                }
            }
            result.outcome = Solved;
            result.solved = true;
            for (int j = 1; j <= n; ++j)
                result.x.push_back(ExactValue(x[static_cast<std::size_t>(j)].get()));
        }
    } catch (const Overflowed& overflow) {
        result.outcome = overflow.where;
    }
    // A matrix of zeros has no growth factor, as the quotient would divide by 0. After an
    // overflow, top covers the completed steps only.
    if (!mpfr_zero_p(base.get())) {
        result.growth.emplace();
        fmpq_div(result.growth->get(), ExactValue(top.get()).get(), ExactValue(base.get()).get());
    }
    return result;
}

}  // namespace ladder
