#pragma once

#include <vector>

#include "core/EliminationTrace.h"
#include "core/GaussLib.h"
#include "core/PivotStrategy.h"

// The recorded path of the program's own solve of a stored system, with a strategy's pivots or with
// pivots a person chose. An overflow ends the path where it happened: the trace then holds the
// steps finished before it and no verdict, as the solve itself leaves it.
EliminationTrace RecordPath(const TMatrix& a, const TVector& b, int n, PivotStrategy strategy);
EliminationTrace RecordPath(const TMatrix& a, const TVector& b, int n, const std::vector<PivotCell>& pivots);

// The system a recorded solve received, as the solver takes it.
void ReceivedSystem(const EliminationTrace& trace, TMatrix& a, TVector& b);
