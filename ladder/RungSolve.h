#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/EliminationTrace.h"
#include "core/GaussLib.h"
#include "core/PivotStrategy.h"
#include "exact/Flint.h"
#include "ladder/Formats.h"

namespace ladder {

// One solve of one format with one strategy: how it ended and what it computed, exactly.
struct RungSolve {
    std::string outcome;
    bool solved = false;
    // X1..XN as the format holds them, when solved.
    std::vector<Rational> x;
    // The largest magnitude of the part still to eliminate, over all steps from the stored matrix
    // on, over the largest in the stored matrix; none for a stored matrix of zeros.
    std::optional<Rational> growth;
};

inline constexpr const char* Solved = "решена";

// The designed solve's operations in the designed order, in the format of arithmetic, from the
// stored system (n rows of n coefficients and the right-hand side), with the strategy's pivots.
RungSolve Eliminate(const Arithmetic& arithmetic, const std::vector<Real>& stored, int n, PivotStrategy strategy);

// The system as the program stores it from its cell texts; fits is false when a text does not read
// or lies beyond the six-byte range.
struct SixBytes {
    bool fits = true;
    TMatrix a{};
    TVector b{};
};
SixBytes StoreAsTheProgram(int n, const std::vector<std::string>& cells);

// The program's own solver on its stored system, recording its path in trace: with a strategy's
// pivots, or with a person's, one for every step.
RungSolve SolveAsTheProgram(const TMatrix& a, const TVector& b, int n, PivotStrategy strategy, EliminationTrace& trace);
RungSolve SolveAsTheProgram(const TMatrix& a, const TVector& b, int n, const std::vector<PivotCell>& pivots,
                            EliminationTrace& trace);

}  // namespace ladder
