#include "exact/ExactSystem.h"

#include "exact/ExactNumber.h"

namespace exact {

ExactSystem::ExactSystem(int n, const std::vector<std::string>& cells) : n_(n), system_(n, n + 1)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= n; ++j) {
            fmpq* entry = system_.at(i, j);
            fmpq_set(entry, CellValue(cells[static_cast<std::size_t>(i * (n + 1) + j)]).get());
            if (fmpz_bits(fmpq_numref(entry)) > LongestExactBits || fmpz_bits(fmpq_denref(entry)) > LongestExactBits)
                throw ETooLong();
        }

    // Scaling an equation by the common denominator of its row changes neither the solution
    // nor a rank, and leaves integers for the solvers.
    IntegerMatrix rows(n, n + 1);
    IntegerVector scales(n);
    fmpq_mat_get_fmpz_mat_rowwise(rows.get(), scales.get(), system_.get());
    const IntegerWindow a(rows, 0, n);
    const IntegerWindow b(rows, n, n + 1);

    RationalMatrix x(n, 1);
    if (fmpq_mat_solve_fmpz_mat(x.get(), a.get(), b.get())) {
        rank_ = n;
        kind_ = Solutions::One;
        solution_.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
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
