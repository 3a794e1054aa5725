#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/EliminationTrace.h"
#include "exact/EliminationPath.h"

namespace exact {

// How far rounding has moved a cell from its exact value on the same path, in units of the
// last place of the six-byte format at the exact value: none, a few, up to 2^20, beyond.
// A cell whose exact value is 0 and whose six-byte value is not counts as beyond.
enum class Distance { None, Few, Many, Far };
constexpr unsigned long FewUnits = 8;
constexpr unsigned long ManyUnits = 1ul << 20;

// The difference view's text for such a cell.
extern const char* const ExactZeroText;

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
    // tooltip counts them; no units and digits for an unknown stored as 0.
    std::string error;
    std::string units;
    std::string digits;
    Distance distance = Distance::None;
};

// The texts the step window shows of a recorded solve: for every step its cells in six-byte,
// exact and difference form, its figures and where the exact path parts from the six-byte one.
class StepNotes {
public:
    // cells: the texts the solve read, as EliminationPath takes them. A text the exact reading
    // declines leaves the notes without exact values and says why.
    StepNotes(const EliminationTrace& trace, const std::vector<std::string>& cells);

    // Step 0 is the system as stored, then one step per eliminated column, then back
    // substitution when the solve got there.
    int LastStep() const { return lastStep_; }
    bool IsSubstitution(int step) const { return step > static_cast<int>(trace_.Steps.size()); }
    // The step eliminated a column: it found a pivot that was not 0.
    bool FoundPivot(int step) const { return step >= 1 && !IsSubstitution(step) && !IsZeroPivot(step); }
    // Why there are no exact values; empty when there are.
    const std::string& ExactMissing() const { return exactMissing_; }
    const EliminationTrace& Trace() const { return trace_; }

    // Equations and unknowns in the order the elimination has put them after a step.
    const std::vector<int>& RowOrder(int step) const;
    const std::vector<int>& ColOrder(int step) const;

    // Every cell of A | B after an elimination step, laid out as the trace lays them out.
    std::vector<StepCell> Cells(int step) const;
    // A cell's six-byte value, its exact value (30 digits, p/q when short) and their difference.
    std::string CellTip(int step, int row, int col) const;
    StepFigures Figures(int step) const;
    // Back substitution, in the order it finds the unknowns.
    std::vector<SubstitutedUnknown> Substitution() const;

    // Per step, for a chart: the growth factor and the largest difference in units of the last
    // place; 0 where a step has none.
    const std::vector<double>& Growth() const { return growth_; }
    const std::vector<double>& LargestDifference() const { return largest_; }

private:
    struct Largest {
        Rational units;
        int row = 0;
        int col = 0;
        int exactZeros = 0;
    };

    bool HasExact(int step) const;
    bool IsZeroPivot(int step) const;
    const Float48& Stored(int step, int row, int col) const;
    const Float48* LargestCoefficient(int step, int from) const;
    bool GrowthOf(int step, Rational& growth) const;
    void MeasureSteps();
    void MeasureSubstitution();
    std::string DifferenceWords(int step) const;
    std::string PartingWords(int step) const;

    EliminationTrace trace_;
    int lastStep_;
    std::optional<EliminationPath> path_;
    std::string exactMissing_;
    std::vector<int> identity_;
    std::vector<Largest> largestOf_;
    std::vector<double> growth_;
    std::vector<double> largest_;
};

}  // namespace exact
