#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Float48.h"
#include "core/PivotStrategy.h"

struct EliminationTrace;

constexpr int MaxOrder = 55;

// 1-based like the equations they hold: index 0 is never used.
struct TVector {
    Float48 Items[MaxOrder + 1];
    Float48& operator[](int i) { return Items[i]; }
    const Float48& operator[](int i) const { return Items[i]; }
};

struct TMatrix {
    TVector Rows[MaxOrder + 1];
    TVector& operator[](int i) { return Rows[i]; }
    const TVector& operator[](int i) const { return Rows[i]; }
};

struct TOrder {
    std::uint8_t Items[MaxOrder + 1];
    std::uint8_t& operator[](int i) { return Items[i]; }
    std::uint8_t operator[](int i) const { return Items[i]; }
};

extern const char* const VerdictOk;
extern const char* const VerdictManySolutions;
extern const char* const VerdictNoSolution;

// Solves A x = B of order N by elimination with complete pivoting. A and B are
// changed in place; X and R are written only when Verdict becomes VerdictOk.
// A store beyond the six-byte range raises EOverflow.
void SolveGauss(TMatrix& A, TVector& B, TVector& X, TVector& R, std::uint8_t N,
                std::string& Verdict);

// The same solve, recording in Trace what it stored at every step. With complete pivoting it
// stores the same bits and reaches the same verdict. Another strategy changes only the choice of
// the pivots, and a zero pivot ends its elimination with ZeroPivotVerdict.
void SolveGauss(TMatrix& A, TVector& B, TVector& X, TVector& R, std::uint8_t N,
                std::string& Verdict, EliminationTrace& Trace,
                PivotStrategy Strategy = PivotStrategy::Complete);

// The same recorded solve with the pivots a person chose, one per step, in that order. Given fewer
// than N, it stops after the last of them and leaves Verdict empty, with no unknowns. A pivot
// outside the part still to eliminate throws std::invalid_argument; a pivot of 0 ends the
// elimination with ZeroPivotVerdict.
void SolveGauss(TMatrix& A, TVector& B, TVector& X, TVector& R, std::uint8_t N,
                std::string& Verdict, EliminationTrace& Trace, const std::vector<PivotCell>& Pivots);
