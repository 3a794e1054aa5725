#include "ui/toolkit/LogChart.h"

#include <QFontMetrics>
#include <QPen>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "ui/toolkit/AxisLabels.h"
#include "ui/toolkit/FlatChart.h"
#include "ui/toolkit/Fonts.h"

namespace toolkit {

namespace {

constexpr int LabelPixels = 8;
constexpr int MostTicksX = 11;
// Qt cuts a label to "…" unless the axis's height shared among the labels and one more leaves
// it its height and a padding above and below.
constexpr int LabelPadding = 5;
// The plot's height is the chart's less the step axis's labels below it.
constexpr int StepAxisLines = 2;

// The decades labelled: every one, or every second, third, fifth, tenth … when they would
// stand closer.
int DecadeStride(int decades, int mostIntervals)
{
    for (int power = 1;; power *= 10)
        for (const int factor : {1, 2, 3, 5})
            if (decades <= factor * power * mostIntervals)
                return factor * power;
}

}  // namespace

LogChart::LogChart(QWidget* parent, const QList<QColor>& lineColours)
    : QWidget(parent), colours_(lineColours), points_(lineColours.size()), lastX_(lineColours.size(), 0)
{
}

void LogChart::Build()
{
    if (view_)
        return;
    view_ = FlatChartView(this);
    QChart* chart = view_->chart();

    axisX_ = new QValueAxis(chart);
    axisX_->setLabelFormat("%d");
    axisX_->setTickType(QValueAxis::TicksDynamic);
    axisX_->setTickAnchor(0);
    axisY_ = new QCategoryAxis(chart);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(axisX_), static_cast<QAbstractAxis*>(axisY_)}) {
        axis->setLabelsFont(WindowFont(LabelPixels));
        axis->setTitleVisible(false);
    }
    axisY_->setMinorTickCount(0);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);

    const auto addLine = [&](const QPen& pen) {
        auto* series = new QLineSeries(chart);
        series->setPen(pen);
        chart->addSeries(series);
        series->attachAxis(axisX_);
        series->attachAxis(axisY_);
        return series;
    };
    marker_ = addLine(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
    for (const QColor& colour : colours_)
        lines_ << addLine(QPen(colour, 1.5));

    Rescale();
    if (isVisible())
        view_->show();
}

void LogChart::SetLine(int line, const QList<QPointF>& points)
{
    QList<QPointF>& kept = points_[line];
    kept.clear();
    lastX_[line] = 0;
    for (const QPointF& point : points)
        lastX_[line] = std::max(lastX_[line], point.x());
    std::copy_if(points.cbegin(), points.cend(), std::back_inserter(kept),
                 [](const QPointF& point) { return point.y() > 0 && std::isfinite(point.y()); });
    if (view_)
        Rescale();
}

void LogChart::Mark(double x)
{
    marked_ = x;
    if (view_)
        marker_->replace({{x, axisY_->min()}, {x, axisY_->max()}});
}

QChart* LogChart::Chart()
{
    Build();
    return view_->chart();
}

QLineSeries* LogChart::Line(int line)
{
    Build();
    return lines_[line];
}

QLineSeries* LogChart::Marker()
{
    Build();
    return marker_;
}

// Whole decades on the value axis around every point, the values drawn at their logarithms; on
// the other axis whole numbers up to the last x given, so that a mark at an x whose values were
// left out is still seen.
void LogChart::Rescale()
{
    double lowY = 1, highY = 1, highX = 1;
    bool any = false;
    for (int line = 0; line < points_.size(); ++line) {
        highX = std::max(highX, lastX_[line]);
        for (const QPointF& point : points_[line]) {
            lowY = any ? std::min(lowY, point.y()) : point.y();
            highY = any ? std::max(highY, point.y()) : point.y();
            any = true;
        }
    }
    const QFontMetrics metrics(axisY_->labelsFont());
    const int plotHeight = height() - StepAxisLines * metrics.height();
    const int mostIntervals = std::max(1, plotHeight / (metrics.height() + 2 * LabelPadding + 2) - 2);
    const auto lowDecade = static_cast<int>(std::floor(std::log10(lowY)));
    const auto highDecade = std::max(static_cast<int>(std::ceil(std::log10(highY))), lowDecade + 1);
    const int stride = DecadeStride(highDecade - lowDecade, mostIntervals);
    const int first = static_cast<int>(std::floor(static_cast<double>(lowDecade) / stride)) * stride;
    const int last = static_cast<int>(std::ceil(static_cast<double>(highDecade) / stride)) * stride;
    QList<AxisLabel> labels;
    for (int decade = first; decade <= last; decade += stride)
        labels.append({static_cast<double>(decade), TickText({1, decade})});
    LabelAxis(axisY_, labels);

    axisX_->setRange(0, highX);
    axisX_->setTickInterval(std::ceil(highX / (MostTicksX - 1)));
    for (int line = 0; line < lines_.size(); ++line) {
        QList<QPointF> drawn;
        drawn.reserve(points_[line].size());
        for (const QPointF& point : points_[line])
            drawn.append({point.x(), std::log10(point.y())});
        lines_[line]->replace(drawn);
        // A line through one point draws nothing; the point itself is shown.
        lines_[line]->setPointsVisible(drawn.size() == 1);
    }
    Mark(marked_);
}

void LogChart::showEvent(QShowEvent* event)
{
    Build();
    QWidget::showEvent(event);
}

void LogChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (view_) {
        view_->setGeometry(rect());
        Rescale();
    }
}

}  // namespace toolkit
