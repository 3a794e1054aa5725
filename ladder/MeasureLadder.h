#pragma once

#include <string>
#include <vector>

#include "ladder/Ladder.h"

namespace ladder {

// The typed system of n equations, its cell texts row by row (the coefficients of an equation, then
// its right-hand side), in every format with every strategy, measured exactly. A system that the
// exact answer cannot read, or would take too long over, gives a ladder with only its failure.
Ladder MeasureLadder(int n, const std::vector<std::string>& cells);

}  // namespace ladder
