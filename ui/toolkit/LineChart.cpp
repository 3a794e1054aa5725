#include "ui/toolkit/LineChart.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QPen>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>

#include "ui/toolkit/FlatChart.h"
#include "ui/toolkit/Fonts.h"

namespace toolkit {

namespace {

constexpr int LabelPixels = 7;
// At a plot height of about 50 pixels the axis shows no more than three labels on the left.
constexpr int IntervalsY = 2;
constexpr int IntervalsX = 5;

struct Scale {
    double Low;
    double High;
    double Step;
    int Intervals;
};

// The smallest step of 1, 2 or 5 times a power of ten, not below `minStep`, that covers the
// range in whole steps with at most `maxIntervals` of them.
Scale NiceScale(double low, double high, int maxIntervals, double minStep)
{
    double power = std::pow(10.0, std::floor(std::log10((high - low) / maxIntervals)));
    for (;; power *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * power;
            if (step < minStep)
                continue;
            const double first = std::floor(low / step);
            const double last = std::ceil(high / step);
            if (last - first <= maxIntervals)
                return {first * step, last * step, step, static_cast<int>(last - first)};
        }
    }
}

// A flat or single-valued range gets room around it so the line lies inside the plot.
void Widen(double& low, double& high, double pad)
{
    if (high > low)
        return;
    low -= pad;
    high += pad;
}

void SetTicks(QValueAxis* axis, const Scale& scale, double factor)
{
    axis->setRange(scale.Low * factor, scale.High * factor);
    axis->setTickCount(scale.Intervals + 1);
}

}  // namespace

LineSeries::LineSeries(QObject* parent) : QLineSeries(parent) {}

void LineSeries::Clear()
{
    clear();
}

void LineSeries::AddXY(double x, double y, const QString&, const QColor& colour)
{
    int index = count();
    while (index > 0 && at(index - 1).x() > x)
        --index;
    setColor(colour);
    insert(index, QPointF(x, y));
}

int LineSeries::Count() const
{
    return count();
}

QPointF LineSeries::PointAt(int index) const
{
    return at(index);
}

LineChart::LineChart(QWidget* parent, const QColor& seriesColour) : QWidget(parent)
{
    setContextMenuPolicy(Qt::ActionsContextMenu);
    series_ = new LineSeries(this);
    series_->setPen(QPen(seriesColour, 1));
    connect(series_, &QXYSeries::pointAdded, this, &LineChart::ScheduleRescale);
    connect(series_, &QXYSeries::pointRemoved, this, &LineChart::ScheduleRescale);
    connect(series_, &QXYSeries::pointsRemoved, this, &LineChart::ScheduleRescale);
    connect(series_, &QXYSeries::pointReplaced, this, &LineChart::ScheduleRescale);
    connect(series_, &QXYSeries::pointsReplaced, this, &LineChart::ScheduleRescale);
}

void LineChart::Build()
{
    if (view_)
        return;
    view_ = FlatChartView(this);
    QChart* chart = view_->chart();

    shown_ = new QLineSeries(chart);
    shown_->setPen(series_->pen());
    shown_->setPointsVisible(false);
    shown_->setPointLabelsVisible(false);
    chart->addSeries(shown_);

    axisX_ = new QValueAxis(chart);
    axisY_ = new QValueAxis(chart);
    for (QValueAxis* axis : {axisX_, axisY_}) {
        axis->setLabelsFont(WindowFont(LabelPixels));
        axis->setLabelFormat("%g");
        axis->setTitleVisible(false);
        axis->setMinorTickCount(0);
    }
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    shown_->attachAxis(axisX_);
    shown_->attachAxis(axisY_);

    connect(series_, &QXYSeries::penChanged, shown_, [this] { shown_->setPen(series_->pen()); });
    ApplyMargins(size());
    Rescale();
    if (isVisible())
        view_->show();
}

LineSeries* LineChart::Series() const
{
    return series_;
}

QChart* LineChart::Chart()
{
    Build();
    return view_->chart();
}

QValueAxis* LineChart::AxisX()
{
    Build();
    return axisX_;
}

QValueAxis* LineChart::AxisY()
{
    Build();
    return axisY_;
}

void LineChart::showEvent(QShowEvent* event)
{
    Build();
    QWidget::showEvent(event);
}

void LineChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (view_) {
        view_->setGeometry(rect());
        ApplyMargins(size());
    }
}

void LineChart::ApplyMargins(const QSizeF& size)
{
    view_->chart()->setMargins(QMargins(0, static_cast<int>(std::lround(size.height() * 0.02)),
                                        static_cast<int>(std::lround(size.width() * 0.03)), 0));
}

// The chart lays itself out when it next handles events; a picture taken now needs it at once.
void LineChart::LayOut(const QSizeF& chartSize, const QSizeF& marginsOf)
{
    QChart* chart = view_->chart();
    ApplyMargins(marginsOf);
    chart->resize(chartSize);
    chart->layout()->activate();
}

void LineChart::Render(QPainter* painter, const QRectF& target, const QSizeF& layoutSize)
{
    Build();
    if (rescalePending_)
        Rescale();
    QChart* chart = view_->chart();
    const QSizeF onScreen = chart->size();
    LayOut(layoutSize, layoutSize);
    chart->scene()->render(painter, target, QRectF(chart->pos(), layoutSize), Qt::IgnoreAspectRatio);
    LayOut(onScreen, size());
}

// Laying the axes out again costs far more than adding a point, and points come in runs:
// one rescale after the run, before the next paint, is enough.
void LineChart::ScheduleRescale()
{
    if (rescalePending_)
        return;
    rescalePending_ = true;
    QMetaObject::invokeMethod(this, &LineChart::Rescale, Qt::QueuedConnection);
}

// The axes follow the data on every change; the chart does not rescale by itself. Values
// of residual size are drawn multiplied by a power of ten, whose exponent the labels carry.
void LineChart::Rescale()
{
    rescalePending_ = false;
    if (view_ == nullptr)
        return;
    double minX = 0, maxX = 1, minY = 0, maxY = 1;
    bool wholeX = true;
    const int count = series_->Count();
    if (count > 0) {
        minX = maxX = series_->PointAt(0).x();
        minY = maxY = series_->PointAt(0).y();
    }
    for (int i = 0; i < count; ++i) {
        const QPointF point = series_->PointAt(i);
        minX = std::min(minX, point.x());
        maxX = std::max(maxX, point.x());
        minY = std::min(minY, point.y());
        maxY = std::max(maxY, point.y());
        wholeX = wholeX && point.x() == std::round(point.x());
    }
    Widen(minX, maxX, 1);
    Widen(minY, maxY, minY == 0 ? 1 : std::abs(minY) / 2);

    SetTicks(axisX_, NiceScale(minX, maxX, IntervalsX, wholeX ? 1 : 0), 1);

    const Scale y = NiceScale(minY, maxY, IntervalsY, 0);
    const int exponent = static_cast<int>(std::floor(std::log10(y.Step)));
    const bool scaled = exponent < -3 || exponent > 5;
    const double factor = scaled ? std::pow(10.0, -exponent) : 1;
    axisY_->setLabelFormat(scaled ? "%ge" + QString::number(exponent) : QStringLiteral("%g"));
    SetTicks(axisY_, y, factor);

    QList<QPointF> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QPointF point = series_->PointAt(i);
        points.append({point.x(), point.y() * factor});
    }
    shown_->replace(points);
}

}  // namespace toolkit
