#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/EliminationTrace.h"
#include "exact/EliminationPath.h"
#include "exact/StepTexts.h"

namespace exact {

// The difference view's text for a cell whose exact value is 0 and whose six-byte value is not.
extern const char* const ExactZeroText;

// The step window's texts, made on the exact path. They are read later, from the window, in the
// decimal mark of the solve they tell of.
class StepNotes final : public StepTexts {
public:
    // cells: the texts the solve read, as EliminationPath takes them. A text the exact reading
    // declines leaves the notes without exact values and says why.
    StepNotes(const EliminationTrace& trace, const std::vector<std::string>& cells) : StepNotes(trace, cells, nullptr) {}
    // The same, taking over what earlier notes of the same typed system measured on the steps
    // both paths share: the pivots chosen one at a time are told without doing the steps before
    // them again. The earlier notes are left without a path.
    StepNotes(const EliminationTrace& trace, const std::vector<std::string>& cells, StepNotes&& earlier)
        : StepNotes(trace, cells, &earlier)
    {
    }

    int LastStep() const override { return lastStep_; }
    bool IsSubstitution(int step) const override { return step > static_cast<int>(trace_.Steps.size()); }
    bool FoundPivot(int step) const override { return step >= 1 && !IsSubstitution(step) && !IsZeroPivot(step); }
    const std::string& ExactMissing() const override { return exactMissing_; }
    const EliminationTrace& Trace() const override { return trace_; }

    const std::vector<int>& RowOrder(int step) const override;
    const std::vector<int>& ColOrder(int step) const override;

    std::vector<StepCell> Cells(int step) const override;
    std::string CellTip(int step, int row, int col) const override;
    StepFigures Figures(int step) const override;
    std::vector<SubstitutedUnknown> Substitution() const override;

    const std::vector<double>& Growth() const override { return growth_; }
    const std::vector<double>& LargestDifference() const override { return largest_; }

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
    StepNotes(const EliminationTrace& trace, const std::vector<std::string>& cells, StepNotes* earlier);
    int SharedSteps(const StepNotes& earlier) const;
    void MeasureSteps(StepNotes* earlier, int kept);
    void MeasureSubstitution();
    std::string DifferenceWords(int step) const;
    std::string PartingWords(int step) const;

    // The decimal mark the notes were made with: every text they give later is in it.
    char mark_;
    EliminationTrace trace_;
    int lastStep_;
    std::optional<EliminationPath> path_;
    std::string exactMissing_;
    std::vector<int> identity_;
    std::vector<std::string> cells_;
    std::vector<Largest> largestOf_;
    // What MeasureSteps knew of every row after each step it measured.
    std::vector<std::vector<Largest>> rowsAfter_;
    std::vector<double> growth_;
    std::vector<double> largest_;
};

}  // namespace exact
