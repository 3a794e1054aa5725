#pragma once

#include <QCategoryAxis>
#include <QList>
#include <QString>
#include <cstdint>

namespace toolkit {

// A value where an axis is labelled: multiple × 10^power, kept in whole numbers so that its text
// is exact and no rounding of the chart's own arithmetic shows in it.
struct Tick {
    std::int64_t multiple = 0;
    int power = 0;
};

// The tick's text as the program shows every number: its decimal mark, "E" and the exponent
// beyond the fixed range, "0" for zero.
QString TickText(Tick tick);

struct AxisLabel {
    // Where the label stands, in the axis's own units.
    double at = 0;
    QString text;
};

// The axis reaches from the first label to the last, with a grid line and its text at each; the
// labels come in ascending order, each text once.
void LabelAxis(QCategoryAxis* axis, const QList<AxisLabel>& labels);

}  // namespace toolkit
