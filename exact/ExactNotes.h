#pragma once

#include <string>
#include <vector>

#include "core/GaussLib.h"
#include "exact/ExactSystem.h"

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

// The exact value of unknown i and the error of the stored x; empty without a unique solution.
std::string SolutionNote(const ExactSystem& system, int i, const Float48& x);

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
