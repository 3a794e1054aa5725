#pragma once

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/GaussLib.h"
#include "exact/Flint.h"

namespace exact {

enum class Solutions { One, None, Many };

// The exact solve would keep a person waiting at a click: the numbers of the system are too long
// for its size.
class ETooLong : public EError {
public:
    explicit ETooLong(std::vector<int> cells)
        : EError("The numbers are too long for exact arithmetic"), cells_(std::move(cells))
    {
    }
    // The cells with the longest numbers, the longest first, by their index in the texts.
    const std::vector<int>& Cells() const { return cells_; }

private:
    std::vector<int> cells_;
};

// Reads the n x (n + 1) cell texts exactly into system, and gives in rows its row-scaled integer
// form: each equation times the common denominator of its numbers, which changes neither a
// solution nor a rank. Throws EConvertError for a text the number parse would reject, and
// ETooLong when exact work on the system would keep a person waiting at a click: for texts of
// very many digits before they are read, else when the row-scaled system has too many bits, as
// the work grows with them.
void ReadBounded(const std::vector<std::string>& cells, RationalMatrix& system, IntegerMatrix& rows);

// A system of n equations read exactly from its cell texts and solved in rational arithmetic.
class ExactSystem {
public:
    // cells holds the texts row by row: the n coefficients of an equation, then its right-hand
    // side. Throws EConvertError for a text the number parse would reject, ETooLong for a system
    // whose exact solve would take more than about 100 ms.
    ExactSystem(int n, const std::vector<std::string>& cells);

    int Order() const { return n_; }
    // The n x (n + 1) system as typed: A, then B in the last column.
    const RationalMatrix& System() const { return system_; }
    int Rank() const { return rank_; }
    Solutions Kind() const { return kind_; }
    // Unknown i = 1..n; only when Kind() is One.
    const Rational& Solution(int i) const { return solution_[i - 1]; }
    // B[i] - sum over j of A[i][j]·x[j], for the stored x.
    Rational Residual(int i, const TVector& x) const;

private:
    void Solve(const IntegerMatrix& rows);

    int n_;
    RationalMatrix system_;
    int rank_ = 0;
    Solutions kind_ = Solutions::Many;
    std::vector<Rational> solution_;
};

}  // namespace exact
