#pragma once

#include <string>
#include <vector>

#include "core/GaussLib.h"
#include "exact/SolutionFigures.h"

namespace exact {

// Everything the windows show of the exact answer after one solve that reached the solver.
struct ExactAnswer {
    // The message label's: the exact rank and what it says of the solutions, the unknowns beyond
    // the six-byte range, and the cells that do not keep their number when stored.
    std::string verdict;
    // Per unknown, the lines under the solution's text, and the exact value to copy; per
    // equation, the line under the residual's text. Empty unless a solution was published.
    std::vector<std::string> solutions;
    std::vector<std::string> values;
    std::vector<std::string> residuals;
    // The same per unknown and per equation in their parts, as a report lays them out.
    std::vector<SolutionFigures> figures;
    std::vector<std::string> exactResiduals;
    // The largest error of the solution before and after refinement passes, and the same without
    // the heading; empty unless a refined solution was published.
    std::string errorBefore;
    std::string errorAfter;
    std::string largestBefore;
    std::string largestAfter;
};

// cells: the n x (n + 1) texts the solve read, row by row. published: the solution shown, or
// null after a verdict. firstSolve: the solution before the refinement passes, or null.
ExactAnswer ExplainSolve(int n, const std::vector<std::string>& cells, const TVector* published,
                         const TVector* firstSolve);

// The message label's when the system could not be read: the cells whose number stores as 0 or
// lies beyond the six-byte range. Empty when there are none.
std::string ExplainReading(int n, const std::vector<std::string>& cells);

}  // namespace exact
