#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "exact/ExactAnswer.h"
#include "ladder/Ladder.h"

class LabSession;
namespace toolkit {
class LineChart;
class LinesChart;
}

// What a laboratory report tells, read from the session as it stands: the typed system, the
// last solve's numbers as the windows show them and its exact answer; nothing is computed again.
struct ReportContent {
    QDateTime made;
    int n = 0;
    QString decimalMark;
    // Equation by equation, the coefficients' texts and then the right-hand side's, as typed.
    QList<QStringList> system;
    // What the last solve of this system said; empty when the system has not been solved since it
    // last changed. The line on screen may since have been reset by a click into the grid.
    QString message;
    bool messageReset = false;
    // The exact rank and what it says; empty when the exact answer was not sought.
    QString exactVerdict;

    // The windows show results of this very system.
    bool solved = false;
    struct Unknown {
        QString shown;
        exact::SolutionFigures exact;
    };
    QList<Unknown> solution;
    struct Residual {
        QString shown;
        QString exact;
    };
    QList<Residual> residuals;
    QString largest;
    QString smallest;
    QString mean;
    toolkit::LineChart* residualChart = nullptr;

    // The solution shown came from the refinement window's passes.
    bool refined = false;
    int passes = 0;
    QString before;
    QString after;
    QString difference;
    QString largestBefore;
    QString largestAfter;
    toolkit::LineChart* refinementChart = nullptr;

    // The solved system in every number format with every pivot strategy, and its chart, drawn
    // for the report alone; null when not solved or when it could not be measured.
    std::shared_ptr<const ladder::Ladder> ladder;
    std::shared_ptr<toolkit::LinesChart> ladderChart;
};

// What the report takes beside the session: what the last solve of the system said and whether
// a click into the grid has since reset the main window's message line, and the two charts.
struct ReportSources {
    std::function<QString()> message;
    std::function<bool()> messageReset;
    toolkit::LineChart* residualChart = nullptr;
    toolkit::LineChart* refinementChart = nullptr;
};

ReportContent ReadReport(LabSession& session, const ReportSources& sources);
