/*
 * Keeps each line's points outside the chart, so they can be set before a scene exists. Build runs
 * on the first show or request, makes one series per pen and fills it from the kept points; later
 * calls return at once. After that SetLine updates the kept points and the series together. The
 * axis ranges come from the constructor and do not follow the data.
 */
#include "ui/toolkit/LinesChart.h"

#include <QGraphicsLayout>
#include <QResizeEvent>
#include <QShowEvent>
#include <cmath>

#include "ui/toolkit/FlatChart.h"
#include "ui/toolkit/Fonts.h"

namespace toolkit {

namespace {

constexpr int LabelPixels = 8;

}  // namespace

LinesChart::LinesChart(QWidget* parent, const QList<QPen>& pens, const QRectF& range, double tickStep)
    : QWidget(parent), pens_(pens), points_(pens.size()), range_(range), tickStep_(tickStep)
{
}

void LinesChart::Build()
{
    if (view_)
        return;
    view_ = FlatChartView(this);
    QChart* chart = view_->chart();
    auto* axisX = new QValueAxis(chart);
    auto* axisY = new QValueAxis(chart);
    for (QValueAxis* axis : {axisX, axisY}) {
        axis->setLabelsFont(WindowFont(LabelPixels));
        axis->setTitleVisible(false);
        axis->setLabelFormat("%d");
        axis->setTickType(QValueAxis::TicksDynamic);
        // Ticks are counted from 0, not from the start of the range: a range of -3 to 7 with step
        // 5 gets ticks at 0 and 5.
        axis->setTickAnchor(0);
        axis->setTickInterval(tickStep_);
    }
    axisX->setRange(range_.left(), range_.right());
    // A QRectF of positive height has its smaller y at the top, so top is the low end of the axis.
    axisY->setRange(range_.top(), range_.bottom());
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    for (int line = 0; line < pens_.size(); ++line) {
        auto* series = new QLineSeries(chart);
        series->setPen(pens_[line]);
        // The series must belong to the chart before axes can be attached to it.
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
        series->replace(points_[line]);
        series->setPointsVisible(points_[line].size() == 1);
        lines_ << series;
    }
    // A child widget created once its parent is visible stays hidden until it is shown explicitly.
    if (isVisible())
        view_->show();
}

// The index follows the order of the constructor's pens and is not range-checked.
void LinesChart::SetLine(int line, const QList<QPointF>& points)
{
    points_[line] = points;
    if (view_) {
        lines_[line]->replace(points);
        // A line through one point draws nothing; the point itself is shown.
        lines_[line]->setPointsVisible(points.size() == 1);
    }
}

QChart* LinesChart::Chart()
{
    Build();
    return view_->chart();
}

QLineSeries* LinesChart::Line(int line)
{
    Build();
    return lines_[line];
}

void LinesChart::Render(QPainter* painter, const QRectF& target, const QSizeF& layoutSize)
{
    Build();
    QChart* chart = view_->chart();
    const QSizeF onScreen = chart->size();
    chart->resize(layoutSize);
    // A resize alone leaves the layout pending until events are handled; activating it here puts
    // the new size into effect before painting, and again after the old size is restored.
    chart->layout()->activate();
    chart->scene()->render(painter, target, QRectF(chart->pos(), layoutSize), Qt::IgnoreAspectRatio);
    chart->resize(onScreen);
    chart->layout()->activate();
}

void LinesChart::showEvent(QShowEvent* event)
{
    Build();
    QWidget::showEvent(event);
}

void LinesChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (view_)
        view_->setGeometry(rect());
}

}  // namespace toolkit
