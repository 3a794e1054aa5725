#include "exact/ExactAnswer.h"

#include "exact/ExactNotes.h"
#include "exact/ExactSystem.h"

namespace exact {

ExactAnswer ExplainSolve(int n, const std::vector<std::string>& cells, const TVector* published,
                         const TVector* firstSolve)
{
    ExactAnswer answer;
    try {
        const ExactSystem system(n, cells);
        answer.verdict = VerdictNote(system);
        if (published == nullptr)
            return answer;
        for (int i = 1; i <= n; ++i) {
            answer.figures.push_back(FiguresOf(system, i, (*published)[i]));
            answer.solutions.push_back(SolutionNote(answer.figures.back()));
            answer.values.push_back(answer.figures.back().value);
            answer.exactResiduals.push_back(ExactResidual(system, i, *published));
            answer.residuals.push_back(ResidualNote(answer.exactResiduals.back()));
        }
        if (firstSolve != nullptr) {
            answer.unitsBefore = LargestErrorUnits(system, *firstSolve);
            answer.unitsAfter = LargestErrorUnits(system, *published);
            answer.errorBefore = LargestErrorNote(answer.unitsBefore);
            answer.errorAfter = LargestErrorNote(answer.unitsAfter);
        }
    } catch (const ETooLong&) {
        answer = {};
        answer.verdict = TooLongNote();
    }
    return answer;
}

}  // namespace exact
