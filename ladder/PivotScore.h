#pragma once

#include <string>
#include <vector>

#include "core/PivotStrategy.h"

// A person's pivots scored against the exact solution beside what every strategy scores on the
// same system, all in the program's own six-byte arithmetic.
namespace ladder {

struct PivotScoreRow {
    // "свой" or the strategy's name.
    std::string name;
    // The largest error of an unknown whose exact value is not 0, in units of the six-byte
    // format's last place at the exact value; the right digits; the growth. As the ladder shows them.
    std::string units;
    std::string digits;
    std::string growth;
};

struct PivotScore {
    // Empty when scored; else why not.
    std::string failure;
    // "свой", then "полный" (the par), "по столбцу", "ладейный", "без выбора".
    std::vector<PivotScoreRow> rows;
    Par par = Par::Missed;
    // Whether the person beat, met or missed par, and by how much.
    std::string verdict;
    // The units of "свой" and of the par for a round's totals; negative where there are none.
    double ownUnits = -1;
    double parUnits = -1;
};

// The system typed as n rows of cell texts (the coefficients of an equation, then its right-hand
// side), solved with the pivots given, one for every step.
PivotScore ScorePivots(int n, const std::vector<std::string>& cells, const std::vector<PivotCell>& pivots);

}  // namespace ladder
