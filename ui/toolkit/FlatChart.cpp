#include "ui/toolkit/FlatChart.h"

#include <QGraphicsLayout>

namespace toolkit {

QChart* FlatChart()
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setTitle({});
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setDropShadowEnabled(false);
    chart->setBackgroundRoundness(0);
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundPen(Qt::NoPen);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    return chart;
}

// The chart goes to the view's constructor: a view made without one makes a default chart of its
// own, which setChart would leave behind.
QChartView* FlatChartView(QWidget* parent)
{
    auto* view = new QChartView(FlatChart(), parent);
    // A chart only shows: keys go past it to its window.
    view->setFocusPolicy(Qt::NoFocus);
    view->setFrameShape(QFrame::NoFrame);
    view->setRenderHint(QPainter::Antialiasing, true);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setGeometry(parent->rect());
    return view;
}

}  // namespace toolkit
