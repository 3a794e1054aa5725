/*
 * Gathers the typed system and the last solve's numbers from the session into one ReportContent,
 * mostly as finished texts. The cells are read first, because that may change the system and with
 * it what counts as solved. A published solve then adds the solution, the residuals and the
 * ladder, and a refined one the refinement as well. Sections that do not apply keep their
 * defaults, and the document is laid out by those flags and pointers.
 */
#include "ui/report/ReportContent.h"

#include "core/NumberText.h"
#include "ui/ladder/LadderLook.h"
#include "ui/session/LabSession.h"
#include "ui/session/SolveLadder.h"
#include "ui/toolkit/LinesChart.h"
#include "ui/session/ShownNumbers.h"

namespace {

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

void ReadSolution(ReportContent& report, const LastSolve& last, const ReportSources& sources)
{
    const exact::ExactAnswer& answer = last.exact;
    // Exact figures count only when there is one for every unknown; otherwise all the exact fields
    // stay empty.
    const bool exactKnown = static_cast<int>(answer.figures.size()) == report.n;
    // X and R are read from index 1, the exact vectors from 0: the first unknown is X[1] with
    // figures[0].
    for (int q = 1; q <= report.n; ++q) {
        ReportContent::Unknown unknown{NumberText(last.X[q]), {}};
        ReportContent::Residual residual{NumberText(last.R[q]), {}};
        if (exactKnown) {
            unknown.exact = answer.figures[q - 1];
            residual.exact = FromStd(answer.exactResiduals[q - 1]);
        }
        report.solution << unknown;
        report.residuals << residual;
    }
    report.largest = NumberText(last.MaxError);
    report.smallest = NumberText(last.MinError);
    report.mean = NumberText(last.AvgError);
    // The chart is borrowed, not owned, so it must live until the report has been drawn.
    report.residualChart = sources.residualChart;
}

void ReadRefinement(ReportContent& report, const LastSolve& last, const ReportSources& sources)
{
    const RefinementRecord& record = last.refinement;
    report.passes = record.passes;
    report.before = NumberText(record.before);
    report.after = NumberText(record.after);
    // Indexed by the number of passes, so history needs passes + 1 entries: after three passes
    // this is history[3].
    report.difference = NumberText(record.history[record.passes]);
    report.largestBefore = FromStd(last.exact.largestBefore);
    report.largestAfter = FromStd(last.exact.largestAfter);
    report.refinementChart = sources.refinementChart;
}

// The ladder of the solve, measured now if no window has asked for it yet.
void ReadLadder(ReportContent& report, LabSession& session)
{
    std::shared_ptr<const ladder::Ladder> ladder = SolveLadder::Of(session).Current();
    // Leaves both ladder fields null, which drops the section from the document.
    if (!ladder || !ladder->failure.empty())
        return;
    report.ladder = std::move(ladder);
    // Made without a parent, so the shared pointer alone owns it and deletes it with the last copy
    // of the report.
    report.ladderChart = std::make_shared<toolkit::LinesChart>(nullptr, LadderLook::ChartPens(),
                                                               LadderLook::ChartRange, LadderLook::ChartTick);
    const QList<QList<QPointF>> lines = LadderLook::ChartLines(*report.ladder);
    for (int line = 0; line < lines.size(); ++line)
        report.ladderChart->SetLine(line, lines[line]);
}

}  // namespace

ReportContent ReadReport(LabSession& session, const ReportSources& sources)
{
    // The report shows what the screen shows: a text still being typed is the cell's. Committed,
    // it changes the system, and the results no longer belong to it.
    const std::vector<std::string> cells = session.SystemTexts();
    ReportContent report;
    report.made = QDateTime::currentDateTime();
    report.n = session.N();
    report.decimalMark = QString(QChar::fromLatin1(DecimalMark));
    for (int r = 0; r < report.n; ++r) {
        QStringList row;
        // Each equation takes n + 1 texts, the right-hand side last: for n = 3 the right-hand side
        // of row r = 1 is at 1 * 4 + 3 = 7.
        for (int c = 0; c <= report.n; ++c)
            row << FromStd(cells[static_cast<std::size_t>(r * (report.n + 1) + c)]);
        report.system << row;
    }
    // Calling an empty std::function throws, so each source is tested first.
    report.message = sources.message ? sources.message() : QString();
    report.messageReset = sources.messageReset && sources.messageReset();

    const LastSolve& last = session.Last();
    report.exactVerdict = FromStd(last.exact.verdict);
    report.solved = last.published;
    if (report.solved)
        ReadSolution(report, last, sources);
    if (report.solved)
        ReadLadder(report, session);
    report.refined = report.solved && last.refined;
    if (report.refined)
        ReadRefinement(report, last, sources);
    return report;
}
