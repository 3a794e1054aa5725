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

// The exact answer beside the six-byte results, from the module that lies beside the program and
// is loaded at the first call. Without the module the label's line and the step window say so.
namespace ExactModuleLoader {

exact::ExactAnswer ExplainSolve(int n, const std::vector<std::string>& cells, const TVector* published,
                                const TVector* firstSolve);
std::string ExplainReading(int n, const std::vector<std::string>& cells);
// The step window's texts of a recorded solve; null without the module. What they share with
// earlier texts of the same system, which they replace, is taken over rather than made again.
std::unique_ptr<exact::StepTexts> ExplainSteps(const EliminationTrace& trace, const std::vector<std::string>& cells,
                                               std::unique_ptr<exact::StepTexts> earlier = nullptr);
// The system in every number format with every pivot strategy; without the module, only why not.
ladder::Ladder MeasureLadder(int n, const std::vector<std::string>& cells);
// Chosen pivots scored beside every strategy; without the module, only why not.
ladder::PivotScore ScorePivots(int n, const std::vector<std::string>& cells, const std::vector<PivotCell>& pivots);
// Why the module is missing; empty when it is loaded.
const std::string& Unavailable();

}  // namespace ExactModuleLoader
