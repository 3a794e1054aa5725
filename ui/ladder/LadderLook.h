#pragma once

#include <QColor>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <vector>

#include "ui/toolkit/TextTable.h"

namespace ladder {
struct Ladder;
}

// How the window and the report show a ladder: its table's texts and shades, its chart's lines.
namespace LadderLook {

inline constexpr int RungCount = 7;

struct TableTexts {
    QStringList rows;
    QStringList cols;
    std::vector<toolkit::TableCell> cells;
};

// A row per format, a column per strategy; a cell shows the right digits, shaded from none to as
// many as the format holds, or why there is no solution, faint.
TableTexts Table(const ladder::Ladder& ladder);

// The four strategies' lines, the prediction and the diagonal of the format's own digits.
QList<QPen> ChartPens();
QStringList ChartLineNames();
QList<QList<QPointF>> ChartLines(const ladder::Ladder& ladder);
// Digits from 0 to 20 on both axes.
inline const QRectF ChartRange(0, 0, 20, 20);
inline constexpr double ChartTick = 2;

}  // namespace LadderLook
