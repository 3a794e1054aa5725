#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/EliminationTrace.h"
#include "core/GaussLib.h"
#include "exact/ExactAnswer.h"
#include "exact/StepTexts.h"
#include "ladder/Ladder.h"
#include "ladder/PivotScore.h"

// The exact answer, the step window's texts, the comparison of number formats and the score of
// chosen pivots as a module of its own, which the program loads at
// the first solve, so that FLINT and the libraries it brings are not loaded while the program
// starts. The module holds its own copy of the number text, so every call brings the caller's
// decimal mark.
namespace exact {

struct ExactModule {
    ExactAnswer (*explainSolve)(char decimalMark, int n, const std::vector<std::string>& cells,
                                const TVector* published, const TVector* firstSolve);
    std::string (*explainReading)(char decimalMark, int n, const std::vector<std::string>& cells);
    // earlier: notes that the module made before, of which what the new ones share is taken
    // over; may be null.
    std::unique_ptr<StepTexts> (*explainSteps)(char decimalMark, const EliminationTrace& trace,
                                               const std::vector<std::string>& cells,
                                               std::unique_ptr<StepTexts> earlier);
    ladder::Ladder (*measureLadder)(char decimalMark, int n, const std::vector<std::string>& cells);
    ladder::PivotScore (*scorePivots)(char decimalMark, int n, const std::vector<std::string>& cells,
                                      const std::vector<PivotCell>& pivots);
};

// The module's one exported function, which gives its functions.
inline constexpr const char* ExactModuleEntry = "GaussExactModule";
using ExactModuleEntryFunction = const ExactModule* (*)();

}  // namespace exact
