#pragma once

#include <string>

namespace exact {

// What is known exactly of one unknown beside its stored value x. Every text is empty, and
// rightDigits 0, without a unique solution.
struct SolutionFigures {
    // The exact value's first 30 significant digits, cut, not rounded, as a number to copy.
    std::string value;
    bool cut = false;
    // The same as shown, with the mark of a cut where the digits stop.
    std::string shown;
    // "p/q" when short and not an integer.
    std::string fraction;
    // |exact - x|, to three significant digits.
    std::string error;
    // The error in units of the last place at the exact value; empty when that value is 0.
    std::string units;
    int rightDigits = 0;
};

}  // namespace exact
