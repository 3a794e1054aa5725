#include "module/ExactModule.h"

#include "core/NumberText.h"
#include "exact/StepNotes.h"
#include "ladder/MeasureLadder.h"

namespace {

exact::ExactAnswer ExplainSolve(char decimalMark, int n, const std::vector<std::string>& cells,
                                const TVector* published, const TVector* firstSolve)
{
    DecimalMark = decimalMark;
    return exact::ExplainSolve(n, cells, published, firstSolve);
}

std::string ExplainReading(char decimalMark, int n, const std::vector<std::string>& cells)
{
    DecimalMark = decimalMark;
    return exact::ExplainReading(n, cells);
}

std::unique_ptr<exact::StepTexts> ExplainSteps(char decimalMark, const EliminationTrace& trace,
                                               const std::vector<std::string>& cells,
                                               std::unique_ptr<exact::StepTexts> earlier)
{
    DecimalMark = decimalMark;
    if (auto* notes = dynamic_cast<exact::StepNotes*>(earlier.get()))
        return std::make_unique<exact::StepNotes>(trace, cells, std::move(*notes));
    return std::make_unique<exact::StepNotes>(trace, cells);
}

ladder::Ladder MeasureLadder(char decimalMark, int n, const std::vector<std::string>& cells)
{
    DecimalMark = decimalMark;
    return ladder::MeasureLadder(n, cells);
}

ladder::PivotScore ScorePivots(char decimalMark, int n, const std::vector<std::string>& cells,
                               const std::vector<PivotCell>& pivots)
{
    DecimalMark = decimalMark;
    return ladder::ScorePivots(n, cells, pivots);
}

const exact::ExactModule Functions{&ExplainSolve, &ExplainReading, &ExplainSteps, &MeasureLadder, &ScorePivots};

}  // namespace

extern "C" __attribute__((visibility("default"))) const exact::ExactModule* GaussExactModule()
{
    return &Functions;
}
