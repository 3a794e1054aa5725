#pragma once

#include <string>
#include <vector>

#include "core/EliminationTrace.h"
#include "exact/Flint.h"

namespace exact {

// The elimination of a recorded solve done again in rational arithmetic: from the system as
// typed, through the same pivot positions and exchanges as the six-byte solve, so that every
// six-byte cell of every step has its exact counterpart.
class EliminationPath {
public:
    // cells: the texts the solve read, row by row, the coefficients of an equation and then its
    // right-hand side. Throws EConvertError for a text the number parse would reject and
    // ETooLong for a system whose exact solve would keep a person waiting.
    EliminationPath(const EliminationTrace& trace, const std::vector<std::string>& cells);
    // The path of a trace whose first `keep` steps are those of an earlier path, which it takes
    // over; keep is at most the earlier's Reached().
    EliminationPath(EliminationPath&& earlier, int keep, const EliminationTrace& trace);

    int Order() const { return n_; }
    // The last step the path holds. It stops before a step whose six-byte pivot position
    // holds an exact 0, where the exact elimination cannot go on.
    int Reached() const { return reached_; }
    // That step, or 0 when the path went as far as the six-byte solve.
    int StoppedAt() const { return stoppedAt_; }
    // A | B after a step up to Reached(): unknown col (1..N) of equation row, B at col N + 1.
    const Rational& Cell(int step, int row, int col) const;
    // X1..XN on the path, when it went through back substitution with the six-byte solve.
    bool Substituted() const { return !unknowns_.empty(); }
    const Rational& Unknown(int col) const { return unknowns_[static_cast<std::size_t>(col - 1)]; }

private:
    Rational& At(int step, int row, int col);
    void EliminateFrom(const EliminationTrace& trace, int first);
    bool Eliminate(const EliminationTrace& trace, int k);
    void Substitute(const EliminationStep& last);

    int n_;
    int reached_ = 0;
    int stoppedAt_ = 0;
    // (N + 1) coefficients and B for every equation, for steps 0..Reached().
    std::vector<Rational> cells_;
    std::vector<Rational> unknowns_;
};

}  // namespace exact
