#include "ui/report/ReportContent.h"

#include "core/NumberText.h"
#include "ui/windows/Main.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"

namespace {

QString FromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

void ReadSolution(ReportContent& report, const exact::ExactAnswer& answer)
{
    const bool exactKnown = static_cast<int>(answer.figures.size()) == report.n;
    for (int q = 1; q <= report.n; ++q) {
        ReportContent::Unknown unknown{Form1->StringGrid1->Cell(q - 1, 1), {}};
        ReportContent::Residual residual{Form2->StringGrid1->Cell(q - 1, 1), {}};
        if (exactKnown) {
            unknown.exact = answer.figures[q - 1];
            residual.exact = FromStd(answer.exactResiduals[q - 1]);
        }
        report.solution << unknown;
        report.residuals << residual;
    }
    report.largest = Form2->Edit1->text();
    report.smallest = Form2->Edit2->text();
    report.mean = Form1->Edit2->text();
    report.residualChart = Form2->Chart1;
}

void ReadRefinement(ReportContent& report, const exact::ExactAnswer& answer)
{
    report.passes = Form3->Series1->Count();
    report.before = Form3->Edit2->text();
    report.after = Form3->Edit3->text();
    report.difference = Form3->Edit4->text();
    report.largestBefore = FromStd(answer.largestBefore);
    report.largestAfter = FromStd(answer.largestAfter);
    report.refinementChart = Form3->Chart1;
}

}  // namespace

QList<QStringList> SystemTexts(int n)
{
    QList<QStringList> rows;
    for (int r = 1; r <= n; ++r) {
        QStringList row;
        for (int c = 1; c <= n + 1; ++c)
            row << Form1->StringGrid2->Cell(c, r);
        rows << row;
    }
    return rows;
}

ReportContent ReadReport()
{
    // The report shows what the screen shows: a text still being typed is the cell's. Committed,
    // it changes the system, and the results no longer belong to it.
    Form1->StringGrid2->CommitEditor();
    ReportContent report;
    report.made = QDateTime::currentDateTime();
    report.n = Form1->Unknowns;
    report.decimalMark = QString(QChar::fromLatin1(DecimalMark));
    report.system = SystemTexts(report.n);
    const TForm1::ShownSolve& last = Form1->LastSolve();
    report.message = last.message;
    report.messageReset = last.messageReset;
    report.exactVerdict = FromStd(last.exact.verdict);
    report.solved = last.published;
    if (report.solved)
        ReadSolution(report, last.exact);
    report.refined = report.solved && last.refined;
    if (report.refined)
        ReadRefinement(report, last.exact);
    return report;
}
