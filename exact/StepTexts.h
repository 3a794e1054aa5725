#pragma once

#include <string>
#include <vector>

#include "core/EliminationTrace.h"

// What the step window shows of a recorded solve, as the window sees it: plain texts, so that the
// window needs nothing of the exact arithmetic that makes them (it lives in the exact module).
namespace exact {

// How far rounding has moved a cell from its exact value on the same path, in units of the
// last place of the six-byte format at the exact value: none, a few, up to 2^20, beyond.
// A cell whose exact value is 0 and whose six-byte value is not counts as beyond.
enum class Distance { None, Few, Many, Far };
constexpr unsigned long FewUnits = 8;
constexpr unsigned long ManyUnits = 1ul << 20;

struct StepCell {
    // The six-byte value as the grids show it.
    std::string stored;
    // 15 significant digits of the exact value, and the difference in units of the last place;
    // both empty where the exact path has no such step.
    std::string exact;
    std::string difference;
    Distance distance = Distance::None;
};

struct StepFigures {
    std::string growth;
    std::string difference;
    // Where the exact elimination on the same path parts from the six-byte one; may be empty.
    std::string parting;
};

// One unknown of back substitution, as stored and as the exact path gives it.
struct SubstitutedUnknown {
    int col = 0;
    std::string stored;
    // 15 significant digits, and the exact value as the solution's tooltip gives it.
    std::string exact;
    std::string exactTip;
    // The error, in units of the last place and the right significant digits as the solution's
    // tooltip counts them; no units and digits for an unknown that is exactly 0.
    std::string error;
    std::string units;
    std::string digits;
    Distance distance = Distance::None;
};

// The texts the step window shows of a recorded solve: for every step its cells in six-byte,
// exact and difference form, its figures and where the exact path parts from the six-byte one.
class StepTexts {
public:
    virtual ~StepTexts() = default;

    // Step 0 is the system as stored, then one step per eliminated column, then back
    // substitution when the solve got there.
    virtual int LastStep() const = 0;
    virtual bool IsSubstitution(int step) const = 0;
    // The step eliminated a column: it found a pivot that was not 0.
    virtual bool FoundPivot(int step) const = 0;
    // Why there are no exact values; empty when there are.
    virtual const std::string& ExactMissing() const = 0;
    virtual const EliminationTrace& Trace() const = 0;

    // Equations and unknowns in the order the elimination has put them after a step.
    virtual const std::vector<int>& RowOrder(int step) const = 0;
    virtual const std::vector<int>& ColOrder(int step) const = 0;

    // Every cell of A | B after an elimination step, laid out as the trace lays them out.
    virtual std::vector<StepCell> Cells(int step) const = 0;
    // A cell's six-byte value, its exact value (30 digits, p/q when short) and their difference.
    virtual std::string CellTip(int step, int row, int col) const = 0;
    virtual StepFigures Figures(int step) const = 0;
    // Back substitution, in the order it finds the unknowns.
    virtual std::vector<SubstitutedUnknown> Substitution() const = 0;

    // Per step, for a chart: the growth factor and the largest difference in units of the last
    // place; 0 where a step has none.
    virtual const std::vector<double>& Growth() const = 0;
    virtual const std::vector<double>& LargestDifference() const = 0;
};

}  // namespace exact
