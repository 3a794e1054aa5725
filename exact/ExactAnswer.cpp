/*
 * Gathers the notes on one solve into an ExactAnswer. One ExactSystem is built from the cell texts
 * and serves the verdict, then the figures and residuals of the published solution, then the
 * errors before and after refinement. Without a published solution only the verdict is filled, and
 * firstSolve is not looked at.
 */
#include "exact/ExactAnswer.h"

#include "exact/ExactNotes.h"
#include "exact/ExactSystem.h"

namespace exact {

namespace {

std::string Lines(std::string first, const std::string& more)
{
    return more.empty() ? first : first + "\n" + more;
}

}  // namespace

ExactAnswer ExplainSolve(int n, const std::vector<std::string>& cells, const TVector* published,
                         const TVector* firstSolve)
{
    ExactAnswer answer;
    // Worked out before the try block because it needs no exact solve and goes into the verdict on
    // both paths.
    const std::string stored = StoredCellsNote(n, cells);
    try {
        const ExactSystem system(n, cells);
        answer.verdict = Lines(Lines(VerdictNote(system), OutOfRangeNote(system)), stored);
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
            answer.largestBefore = LargestError(system, *firstSolve);
            answer.largestAfter = LargestError(system, *published);
            answer.errorBefore = LargestErrorNote(answer.largestBefore);
            answer.errorAfter = LargestErrorNote(answer.largestAfter);
        }
    } catch (const ETooLong& declined) {
        // Clears whatever was filled in before the throw; other exceptions pass to the caller.
        answer = {};
        answer.verdict = Lines(TooLongNote(declined.Cells(), n), stored);
    }
    return answer;
}

std::string ExplainReading(int n, const std::vector<std::string>& cells)
{
    return StoredCellsNote(n, cells);
}

}  // namespace exact
