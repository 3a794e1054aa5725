#include "ui/session/LabSession.h"

#include <algorithm>
#include <utility>

#include "core/Errors.h"
#include "core/Fpu.h"
#include "core/Refinement.h"
#include "core/Residuals.h"
#include "core/StoredNumber.h"
#include "ui/session/ExactModuleLoader.h"
#include "ui/session/SystemGrid.h"

LabSession::LabSession(QObject* parent) : QObject(parent) {}

LabSession::~LabSession() = default;

void LabSession::ReadsFrom(std::unique_ptr<SystemGrid> grid)
{
    grid_ = std::move(grid);
}

void LabSession::SetN(int n)
{
    if (n == n_)
        return;
    Forget();
    n_ = n;
    emit OrderChanged(n);
}

void LabSession::SystemEdited()
{
    Forget();
}

// What was shown of the last solve no longer belongs to the system; what it stored stays.
void LabSession::Forget()
{
    current_ = false;
    last_.published = false;
    last_.refined = false;
    last_.explained = false;
    last_.exact = {};
    emit SystemChanged();
}

void LabSession::CommitTyping()
{
    if (grid_)
        grid_->CommitTyping();
}

std::vector<std::string> LabSession::SystemTexts()
{
    CommitTyping();
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(n_ * (n_ + 1)));
    for (int i = 1; i <= n_; ++i)
        for (int j = 1; j <= n_ + 1; ++j)
            cells.push_back(grid_ ? grid_->Cell(i, j) : std::string());
    return cells;
}

void LabSession::Solve(int passes)
{
    last_.cells = SystemTexts();
    current_ = false;
    last_.published = false;
    last_.refined = false;
    last_.explained = false;
    last_.exact = {};
    last_.readingNote.clear();
    last_.verdict.clear();
    if (passes > 0)
        last_.refinement.passes = passes;
    Fpu::ClearFlags();
    const int n = n_;
    if (!ReadSystem(n)) {
        last_.end = LastSolve::End::BadCell;
        // A number that does not fit six bytes reads as a bad cell; the note says why.
        if (ExplainsExactly)
            last_.readingNote = ExactModuleLoader::ExplainReading(n, last_.cells);
        emit Solved();
        return;
    }
    ++generation_;
    current_ = true;
    std::string verdict;
    const bool refining = passes > 0;
    try {
        if (refining)
            Refine(n, passes, verdict);
        else
            SolveGauss(last_.A, last_.B, last_.X, last_.R, static_cast<std::uint8_t>(n), verdict, last_.trace);
        if (verdict != VerdictOk) {
            last_.end = LastSolve::End::Verdict;
            last_.verdict = verdict;
            Explain(n, false, false);
            emit Solved();
            return;
        }
        StoreStatistics(last_.R, n, last_.MaxError, last_.MinError, last_.AvgError);
    } catch (const EOverflow&) {
        // The caller's error box tells what stopped the six-byte solve; the exact answer says
        // where the solution lies.
        last_.end = LastSolve::End::Overflow;
        Explain(n, false, false);
        emit Solved();
        throw;
    }
    last_.end = LastSolve::End::Published;
    Explain(n, true, refining);
    emit Solved();
}

bool LabSession::ReadSystem(int n)
{
    const auto text = [this, n](int row, int col) -> const std::string& {
        return last_.cells[static_cast<std::size_t>(EliminationTrace::Index(n, row, col))];
    };
    last_.InputValid = true;
    for (int i = 1; i <= n && last_.InputValid; ++i) {
        for (int j = 1; j <= n && last_.InputValid; ++j) {
            if (!StoreCellText(text(i, j), last_.A[i][j])) {
                last_.InputValid = false;
                last_.badRow = i;
                last_.badColumn = j;
            }
        }
    }
    for (int i = 1; i <= n && last_.InputValid; ++i) {
        if (!StoreCellText(text(i, n + 1), last_.B[i])) {
            last_.InputValid = false;
            last_.badRow = i;
            last_.badColumn = n + 1;
        }
    }
    return last_.InputValid;
}

// The first solve, then passes that each correct X by the solution for its residual. Before and
// after the passes the mean is taken of the same accurate residual, so their difference shows only
// what the passes changed.
void LabSession::Refine(int n, int passes, std::string& verdict)
{
    LastSolve& s = last_;
    RefinementRecord& record = s.refinement;
    const auto order = static_cast<std::uint8_t>(n);
    s.AWork = s.A;
    s.BWork = s.B;
    SolveGauss(s.AWork, s.BWork, s.XStep, s.RStep, order, verdict, s.trace);
    if (verdict != VerdictOk) {
        // The failed solve wrote neither XStep nor RStep: the mean is of what an earlier call left.
        StoreMean(s.RStep, n, record.before);
        s.X = s.XStep;
        s.R = s.RStep;
        return;
    }
    s.X = s.XStep;
    s.R = s.RStep;
    record.firstSolve = s.X;
    StoreResiduals(s.A, s.B, s.X, n, s.R);
    StoreMean(s.R, n, record.before);
    const int count = std::clamp(passes, 0, MaxRefinePasses);
    for (int q = 1; q <= count; ++q) {
        RefinePass(s.A, s.B, s.AWork, s.BWork, s.XStep, s.RStep, s.X, s.R, order, verdict);
        if (verdict != VerdictOk)
            return;
        StoreMean(s.R, n, record.after);
        StoreDifference(record.after, record.before, record.history[q]);
    }
}

// The exact library makes the texts and the report's figures; nothing here computes with them.
void LabSession::Explain(int n, bool published, bool refined)
{
    last_.published = published;
    last_.refined = refined;
    if (!ExplainsExactly)
        return;
    last_.explained = true;
    last_.exact = ExactModuleLoader::ExplainSolve(n, last_.cells, published ? &last_.X : nullptr,
                                                  published && refined ? &last_.refinement.firstSolve : nullptr);
}
