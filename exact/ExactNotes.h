#pragma once

#include <string>
#include <vector>

#include "core/GaussLib.h"
#include "exact/ExactSystem.h"
#include "exact/SolutionFigures.h"

// The lines the windows show beside the six-byte results: the exact answer, the error of the
// stored one and how many of its digits are right.
namespace exact {

// "Точная арифметика: ранг матрицы r из N. " and what the exact ranks say of the solutions.
std::string VerdictNote(const ExactSystem& system);

// Why the exact answer is missing when the numbers of the system are too long for it: the cells
// with the longest numbers, by their index in the n x (n + 1) texts row by row.
std::string TooLongNote(const std::vector<int>& cells, int n);

// One line for each unknown whose exact value lies beyond the six-byte range; empty without a
// unique solution.
std::string OutOfRangeNote(const ExactSystem& system);

// One line for each cell whose number is not 0 but is stored as 0, or lies beyond the six-byte
// range, so that the six-byte and the exact verdicts can part.
std::string StoredCellsNote(int n, const std::vector<std::string>& cells);

SolutionFigures FiguresOf(const ExactSystem& system, int i, const Float48& x);

// An exact value as the notes give it: its first 30 significant digits, "…" where more follow, and
// " = p/q" when the fraction is short.
std::string ExactValueText(const Rational& exact);

// The lines under the stored value's text: the exact value and the error of the stored one.
std::string SolutionNote(const SolutionFigures& figures);

// How far a stored unknown x is from its exact value, as SolutionNote tells it.
struct SolutionError {
    Rational error;
    std::string text;
    // In units of the last place at the exact value, and the significant digits that are right;
    // no units and no digits when the exact value is 0.
    Rational units;
    std::string unitsText;
    int digits = 0;
};
SolutionError ErrorOfSolution(const Rational& exact, const Float48& x);

// The exact residual of equation i for the stored solution x, to 15 significant digits.
std::string ExactResidual(const ExactSystem& system, int i, const TVector& x);
std::string ResidualNote(const std::string& exactResidual);

// The largest error of the stored solution in units of the last place, with the largest error of
// the unknowns that are exactly 0 apart; empty without a unique solution. The note puts it under
// its heading.
std::string LargestError(const ExactSystem& system, const TVector& x);
std::string LargestErrorNote(const std::string& largest);

// How many significant digits of x agree with the exact value: the largest d <= 15 with
// |exact - x| * 10^d <= |x|, 0 when there is none.
int CorrectDigits(const Rational& exact, const Rational& x);

}  // namespace exact
