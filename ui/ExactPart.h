#pragma once

#include <string>
#include <vector>

#include "core/GaussLib.h"
#include "exact/ExactAnswer.h"

// The exact answer beside the six-byte results, from the module that lies beside the program and
// is loaded at the first call. Without the module the label's line says so.
namespace ExactPart {

exact::ExactAnswer ExplainSolve(int n, const std::vector<std::string>& cells, const TVector* published,
                                const TVector* firstSolve);
std::string ExplainReading(int n, const std::vector<std::string>& cells);

}  // namespace ExactPart
