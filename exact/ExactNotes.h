#pragma once

#include <string>

#include "core/GaussLib.h"
#include "exact/ExactSystem.h"

// The lines the windows show beside the six-byte results: the exact answer, the error of the
// stored one and how many of its digits are right.
namespace exact {

// "Точная арифметика: ранг матрицы r из N. " and what the exact ranks say of the solutions.
std::string VerdictNote(const ExactSystem& system);

// Why the exact answer is missing when a number of the system is too long for it.
std::string TooLongNote();

// The exact value of unknown i and the error of the stored x; empty without a unique solution.
std::string SolutionNote(const ExactSystem& system, int i, const Float48& x);

// An exact value as the notes give it: 30 significant digits, "…" where there are more, and
// " = p/q" when the fraction is short.
std::string ExactValueText(const Rational& exact);

// How far a stored unknown x is from its exact value, as SolutionNote tells it.
struct SolutionError {
    Rational error;
    std::string text;
    // In units of the last place, and the significant digits that are right; no units and no
    // digits when x is stored as 0.
    Rational units;
    std::string unitsText;
    int digits = 0;
};
SolutionError ErrorOfSolution(const Rational& exact, const Float48& x);

// The exact residual of equation i for the stored solution x.
std::string ResidualNote(const ExactSystem& system, int i, const TVector& x);

// The largest error of the stored solution in units of the last place; empty without a unique
// solution.
std::string LargestErrorNote(const ExactSystem& system, const TVector& x);

// The exact value of unknown i as a number to copy, without the mark of a cut; empty without a
// unique solution.
std::string SolutionValue(const ExactSystem& system, int i);

// How many significant digits of x agree with the exact value: the largest d <= 15 with
// |exact - x| * 10^d <= |x|, 0 when there is none.
int CorrectDigits(const Rational& exact, const Rational& x);

}  // namespace exact
