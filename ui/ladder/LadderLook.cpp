/*
 * Turns a measured ladder into what a table and a chart can draw, and keeps no state between
 * calls. ChartPens, ChartLineNames and ChartLines belong together by position: the strategies
 * first, then the prediction, then the diagonal. A line added to one of them needs the same place
 * in the other two.
 */
#include "ui/ladder/LadderLook.h"

#include <algorithm>

#include "core/PivotStrategy.h"
#include "ladder/Ladder.h"

namespace LadderLook {

namespace {

const QColor NoneRight(255, 255, 255);
const QColor AllRight(96, 186, 96);

QColor ShadeOf(double fraction)
{
    // The cast drops the fraction: at 0.5 red goes from 255 by -79 to 176, green by -34 to 221.
    const auto mix = [fraction](int from, int to) { return from + static_cast<int>((to - from) * fraction); };
    return {mix(NoneRight.red(), AllRight.red()), mix(NoneRight.green(), AllRight.green()),
            mix(NoneRight.blue(), AllRight.blue())};
}

}  // namespace

TableTexts Table(const ladder::Ladder& ladder)
{
    TableTexts texts;
    for (PivotStrategy strategy : PivotStrategies)
        texts.cols << QString::fromUtf8(PivotStrategyName(strategy));
    for (const ladder::LadderRung& rung : ladder.rungs) {
        texts.rows << QString::fromStdString(rung.name);
        for (const ladder::LadderCell& cell : rung.cells) {
            // Cells are appended row by row, so a reader finds cell (r, c) at r * cols.size() + c.
            toolkit::TableCell& shown = texts.cells.emplace_back();
            shown.text = QString::fromStdString(cell.solved ? cell.digitsText : cell.outcome);
            shown.faint = !cell.solved;
            shown.shade = ShadeOf(cell.shade);
        }
    }
    return texts;
}

QList<QPen> ChartPens()
{
    return {QPen(QColor(200, 0, 0), 1.5),   QPen(QColor(230, 140, 0), 1.5),
            QPen(QColor(0, 140, 0), 1.5),   QPen(QColor(0, 0, 200), 1.5),
            QPen(QColor(90, 90, 90), 1.2, Qt::DashLine), QPen(QColor(170, 170, 170), 1, Qt::DotLine)};
}

QStringList ChartLineNames()
{
    QStringList names;
    for (PivotStrategy strategy : PivotStrategies)
        names << QString::fromUtf8(PivotStrategyName(strategy));
    names << QStringLiteral("прогноз p·lg 2 − lg κ") << QStringLiteral("все знаки формата");
    return names;
}

// The formats in the order of their digits; the two six-byte ones share theirs.
QList<QList<QPointF>> ChartLines(const ladder::Ladder& ladder)
{
    QList<QList<QPointF>> lines(ladder::StrategyCount + 2);
    for (const ladder::LadderRung& rung : ladder.rungs) {
        // A cell with negative digits adds no point, so a strategy's line may be shorter than the
        // ladder or empty.
        for (int s = 0; s < ladder::StrategyCount; ++s)
            if (rung.cells[s].digits >= 0)
                lines[s] << QPointF(rung.formatDigits, rung.cells[s].digits);
        lines[ladder::StrategyCount] << QPointF(rung.formatDigits, rung.prediction);
    }
    // Stable, so that formats with equal digits keep the ladder's order.
    for (QList<QPointF>& line : lines)
        std::stable_sort(line.begin(), line.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    // The top of a QRectF is its smaller y, so this runs from (0, 0) to (20, 20).
    lines[ladder::StrategyCount + 1] = {QPointF(ChartRange.left(), ChartRange.top()),
                                        QPointF(ChartRange.right(), ChartRange.bottom())};
    return lines;
}

}  // namespace LadderLook
