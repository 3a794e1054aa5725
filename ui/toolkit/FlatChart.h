#pragma once

#include <QChart>
#include <QChartView>
#include <QWidget>

namespace toolkit {

// A chart drawn flat, as the program's charts are: white, without legend, title, shadow,
// animation or margins of its own.
QChart* FlatChart();

// A view of a new flat chart that fills its parent, without frame or scroll bars.
QChartView* FlatChartView(QWidget* parent);

}  // namespace toolkit
