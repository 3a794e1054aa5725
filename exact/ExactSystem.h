#pragma once

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/GaussLib.h"
#include "exact/Flint.h"

namespace exact {

enum class Solutions { One, None, Many };

// A cell whose exact value needs more than this many bits above or below the fraction bar makes
// the exact solve too slow to run at a click; no number in the six-byte range typed with up to
// a hundred digits comes near it.
constexpr unsigned long LongestExactBits = 512;

class ETooLong : public EError {
public:
    ETooLong() : EError("A number is too long for exact arithmetic") {}
};

// A system of n equations read exactly from its cell texts and solved in rational arithmetic.
class ExactSystem {
public:
    // cells holds the texts row by row: the n coefficients of an equation, then its right-hand
    // side. Throws EConvertError for a text the number parse would reject, ETooLong for one
    // beyond LongestExactBits.
    ExactSystem(int n, const std::vector<std::string>& cells);

    int Order() const { return n_; }
    int Rank() const { return rank_; }
    Solutions Kind() const { return kind_; }
    // Unknown i = 1..n; only when Kind() is One.
    const Rational& Solution(int i) const { return solution_[i - 1]; }
    // B[i] - sum over j of A[i][j]·x[j], for the stored x.
    Rational Residual(int i, const TVector& x) const;

private:
    int n_;
    RationalMatrix system_;
    int rank_ = 0;
    Solutions kind_ = Solutions::Many;
    std::vector<Rational> solution_;
};

}  // namespace exact
