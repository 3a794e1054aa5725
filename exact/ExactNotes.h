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

// What is known exactly of one unknown beside its stored value x. Every text is empty, and
// rightDigits 0, without a unique solution.
struct SolutionFigures {
    // The exact value to 30 significant digits, as a number to copy; cut when more follow.
    std::string value;
    bool cut = false;
    // "p/q" when short and not an integer.
    std::string fraction;
    // |exact - x|, to three significant digits.
    std::string error;
    // The error in units of the last place; empty when x is 0.
    std::string units;
    int rightDigits = 0;
};
SolutionFigures FiguresOf(const ExactSystem& system, int i, const Float48& x);

// An exact value as the notes give it: 30 significant digits, "…" where there are more, and
// " = p/q" when the fraction is short.
std::string ExactValueText(const Rational& exact);

// The exact value with the mark of a cut where more digits follow.
std::string ShownValue(const SolutionFigures& figures);

// The lines under the stored value's text: the exact value and the error of the stored one.
std::string SolutionNote(const SolutionFigures& figures);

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

// The exact residual of equation i for the stored solution x, to 15 significant digits.
std::string ExactResidual(const ExactSystem& system, int i, const TVector& x);
std::string ResidualNote(const std::string& exactResidual);

// The largest error of the stored solution in units of the last place; empty without a unique
// solution.
std::string LargestErrorUnits(const ExactSystem& system, const TVector& x);
std::string LargestErrorNote(const std::string& units);

// How many significant digits of x agree with the exact value: the largest d <= 15 with
// |exact - x| * 10^d <= |x|, 0 when there is none.
int CorrectDigits(const Rational& exact, const Rational& x);

}  // namespace exact
