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
            answer.solutions.push_back(SolutionNote(system, i, (*published)[i]));
            answer.values.push_back(SolutionValue(system, i));
            answer.residuals.push_back(ResidualNote(system, i, *published));
        }
        if (firstSolve != nullptr) {
            answer.errorBefore = LargestErrorNote(system, *firstSolve);
            answer.errorAfter = LargestErrorNote(system, *published);
        }
    } catch (const ETooLong&) {
        answer = {};
        answer.verdict = TooLongNote();
    }
    return answer;
}

}  // namespace exact
