#pragma once

#include <string>
#include <vector>

#include "core/PivotStrategy.h"

// The typed system solved in seven number formats with four pivot strategies, each measured
// against the exact solution, and its condition number: what a window shows and copies.
namespace ladder {

inline constexpr int StrategyCount = 4;  // in the order of PivotStrategies

struct LadderCell {
    // "решена", or why there is no solution: a verdict, a zero pivot, an overflow, an input that
    // the format cannot hold.
    std::string outcome;
    bool solved = false;
    // The right digits as shown: one decimal, "все" for an error of 0, "—" without an error.
    std::string digitsText;
    // The same as a number for the chart: the format's digits where all are right; negative
    // where there are none to show.
    double digits = -1;
    // From 0 (no digit right, or no figure) to 1 (as many as the format has), for the shading.
    double shade = 0;
    // Every figure in words.
    std::string tooltip;
};

struct LadderRung {
    std::string name;
    int precision = 0;         // significant bits
    double formatDigits = 0;   // p · lg 2
    double prediction = 0;     // p · lg 2 − lg κ, 0 when negative
    std::string formatDigitsText;
    std::string predictionText;
    LadderCell cells[StrategyCount];
};

struct Ladder {
    // Empty when the ladder was measured; else why not, for the window to say.
    std::string failure;
    // κ∞ in the program's number style, or "∞" for a singular matrix.
    std::string kappa;
    // "ожидается около p·lg2 − lg κ верных цифр", with lg κ.
    std::string rule;
    std::vector<LadderRung> rungs;
    // Every figure, tab-separated, for the clipboard.
    std::string copy;
};

}  // namespace ladder
