#include "exact/ExactSystem.h"

#include <algorithm>
#include <numeric>

#include "core/NumberLexeme.h"
#include "exact/ExactNumber.h"

namespace exact {

namespace {

// Reading a cell costs little beside the solve, except for texts of very many digits.
constexpr std::size_t MostDigitsRead = 100000;

// The solve's time grows about as N^2.1 · H^1.4, H being the bits of the integer system it gets
// summed over each equation's longest entry (measured at N = 3 to 20 with numbers from 10^-2400
// to 1 and with long fractions; singular systems, whose ranks are computed too, are the slowest).
// N^3 · H^2 within this bound keeps it under 100 ms: H up to about 22000 bits at N = 20, 63000 at
// N = 10 (bench/exact times the largest system let through).
constexpr double LargestWork = 4e12;

// The cells whose measure is at least half the largest, the largest first.
std::vector<int> Longest(const std::vector<std::size_t>& measure)
{
    std::vector<int> cells(measure.size());
    std::iota(cells.begin(), cells.end(), 0);
    std::stable_sort(cells.begin(), cells.end(), [&](int a, int b) { return measure[a] > measure[b]; });
    const std::size_t largest = measure.empty() ? 0 : measure[cells.front()];
    cells.erase(std::find_if(cells.begin(), cells.end(), [&](int c) { return 2 * measure[c] < largest; }),
                cells.end());
    return cells;
}

void RefuseVeryManyDigits(const std::vector<std::string>& cells)
{
    std::vector<std::size_t> digits(cells.size());
    std::size_t total = 0;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        NumberLexeme lexeme;
        if (ScanNumber(cells[c], lexeme))
            digits[c] = lexeme.integerDigits.size() + lexeme.fractionDigits.size();
        total += digits[c];
    }
    if (total > MostDigitsRead)
        throw ETooLong(Longest(digits));
}

void RefuseLongWork(const RationalMatrix& system, const IntegerMatrix& rows)
{
    const long n = fmpq_mat_nrows(system.get());
    const long cols = fmpq_mat_ncols(system.get());
    double bits = 0;
    for (long i = 0; i < n; ++i) {
        flint_bitcnt_t longest = 0;
        for (long j = 0; j < cols; ++j)
            longest = std::max(longest, fmpz_bits(fmpz_mat_entry(rows.get(), i, j)));
        bits += static_cast<double>(longest);
    }
    if (bits * bits * static_cast<double>(n * n * n) <= LargestWork)
        return;
    std::vector<std::size_t> length(static_cast<std::size_t>(n * cols));
    for (std::size_t c = 0; c < length.size(); ++c) {
        const fmpq* entry = system.at(static_cast<long>(c) / cols, static_cast<long>(c) % cols);
        length[c] = std::max(fmpz_bits(fmpq_numref(entry)), fmpz_bits(fmpq_denref(entry)));
    }
    throw ETooLong(Longest(length));
}

}  // namespace

void ReadBounded(const std::vector<std::string>& cells, RationalMatrix& system, IntegerMatrix& rows)
{
    RefuseVeryManyDigits(cells);
    const long n = fmpq_mat_nrows(system.get());
    const long cols = fmpq_mat_ncols(system.get());
    for (long i = 0; i < n; ++i)
        for (long j = 0; j < cols; ++j)
            fmpq_set(system.at(i, j), CellValue(cells[static_cast<std::size_t>(i * cols + j)]).get());
    IntegerVector scales(n);
    fmpq_mat_get_fmpz_mat_rowwise(rows.get(), scales.get(), system.get());
    RefuseLongWork(system, rows);
}

// The solvers work on the row-scaled integer system.
ExactSystem::ExactSystem(int n, const std::vector<std::string>& cells) : n_(n), system_(n, n + 1)
{
    IntegerMatrix rows(n, n + 1);
    ReadBounded(cells, system_, rows);
    Solve(rows);
}

void ExactSystem::Solve(const IntegerMatrix& rows)
{
    const IntegerWindow a(rows, 0, n_);
    const IntegerWindow b(rows, n_, n_ + 1);
    RationalMatrix x(n_, 1);
    if (fmpq_mat_solve_fmpz_mat(x.get(), a.get(), b.get())) {
        rank_ = n_;
        kind_ = Solutions::One;
        solution_.resize(static_cast<std::size_t>(n_));
        for (int i = 0; i < n_; ++i)
            fmpq_set(solution_[static_cast<std::size_t>(i)].get(), x.at(i, 0));
        return;
    }
    rank_ = static_cast<int>(fmpz_mat_rank(a.get()));
    kind_ = fmpz_mat_rank(rows.get()) > rank_ ? Solutions::None : Solutions::Many;
}

Rational ExactSystem::Residual(int i, const TVector& x) const
{
    Rational result;
    fmpq_set(result.get(), system_.at(i - 1, n_));
    for (int j = 1; j <= n_; ++j)
        fmpq_submul(result.get(), system_.at(i - 1, j - 1), StoredValue(x[j]).get());
    return result;
}

}  // namespace exact
