#include "ui/toolkit/LineChart.h"

#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsLayout>
#include <QPen>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "ui/toolkit/AxisLabels.h"
#include "ui/toolkit/FlatChart.h"
#include "ui/toolkit/Fonts.h"

namespace toolkit {

namespace {

constexpr int LabelPixels = 7;
// At a plot height of about 50 pixels the axis shows no more than three labels on the left.
constexpr int IntervalsY = 2;
constexpr int IntervalsX = 5;
// Between a value label and the plot.
constexpr qreal LabelGap = 3;

// Ticks at whole multiples of a step of 1, 2 or 5 times a power of ten: first × step, then
// (first + 1) × step, and so on for `intervals` steps.
struct Scale {
    std::int64_t first;
    int intervals;
    int factor;
    int power;

    double Step() const { return factor * std::pow(10.0, power); }
    double Low() const { return static_cast<double>(first) * Step(); }
    double High() const { return static_cast<double>(first + intervals) * Step(); }
};

// The smallest step, not below `minStep`, that covers the range in whole steps with at most
// `maxIntervals` of them.
Scale NiceScale(double low, double high, int maxIntervals, double minStep)
{
    for (int power = static_cast<int>(std::floor(std::log10((high - low) / maxIntervals)));; ++power) {
        for (const int factor : {1, 2, 5}) {
            const double step = factor * std::pow(10.0, power);
            if (step < minStep)
                continue;
            const double first = std::floor(low / step);
            const double last = std::ceil(high / step);
            if (last - first <= maxIntervals)
                return {static_cast<std::int64_t>(first), static_cast<int>(last - first), factor, power};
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

// The axis drawn in units of 10^shownPower, its labels the values themselves in the program's
// number style.
void SetTicks(QCategoryAxis* axis, const Scale& scale, int shownPower)
{
    QList<AxisLabel> labels;
    for (int i = 0; i <= scale.intervals; ++i) {
        const Tick tick{(scale.first + i) * scale.factor, scale.power};
        labels.append({static_cast<double>(tick.multiple) * std::pow(10.0, tick.power - shownPower), TickText(tick)});
    }
    LabelAxis(axis, labels);
    axis->setTickCount(scale.intervals + 1);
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

    // The x values are numbers of equations and passes, whole numbers, written alike in every style.
    axisX_ = new QValueAxis(chart);
    axisX_->setLabelFormat("%g");
    axisY_ = new QCategoryAxis(chart);
    for (QValueAxis* axis : {axisX_, static_cast<QValueAxis*>(axisY_)}) {
        axis->setLabelsFont(WindowFont(LabelPixels));
        axis->setTitleVisible(false);
        axis->setMinorTickCount(0);
    }
    // Qt cuts a value label to "…" once the labels stand closer than about twice their height,
    // which the designed height of the errors window's chart allows; the chart puts them itself.
    axisY_->setLabelsVisible(false);
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    shown_->attachAxis(axisX_);
    shown_->attachAxis(axisY_);
    connect(chart, &QChart::plotAreaChanged, this, &LineChart::PlaceValueLabels);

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
    view_->chart()->setMargins(QMargins(static_cast<int>(std::ceil(valueLabelsWidth_ + 2 * LabelGap)),
                                        static_cast<int>(std::lround(size.height() * 0.02)),
                                        static_cast<int>(std::lround(size.width() * 0.03)), 0));
}

// A label beside every grid line of the value axis, whole whatever the plot's height.
void LineChart::ShowValueLabels()
{
    qDeleteAll(valueLabels_);
    valueLabels_.clear();
    valueLabelsWidth_ = 0;
    for (const QString& text : axisY_->categoriesLabels()) {
        auto* label = new QGraphicsSimpleTextItem(text, view_->chart());
        label->setFont(axisY_->labelsFont());
        label->setBrush(axisY_->labelsBrush());
        valueLabelsWidth_ = std::max(valueLabelsWidth_, label->boundingRect().width());
        valueLabels_ << label;
    }
    ApplyMargins(size());
    PlaceValueLabels();
}

void LineChart::PlaceValueLabels()
{
    QChart* chart = view_->chart();
    const qreal right = chart->plotArea().left() - LabelGap;
    const QStringList ticks = axisY_->categoriesLabels();
    for (qsizetype i = 0; i < valueLabels_.size() && i < ticks.size(); ++i) {
        const qreal y = chart->mapToPosition(QPointF(axisX_->min(), axisY_->endValue(ticks[i])), shown_).y();
        const QRectF box = valueLabels_[i]->boundingRect();
        // The top label stays inside the chart, below its small margin.
        valueLabels_[i]->setPos(right - box.width(), std::max(qreal(0), y - box.height() / 2));
    }
}

// The chart lays itself out when it next handles events; a picture taken now needs it at once.
void LineChart::LayOut(const QSizeF& chartSize, const QSizeF& marginsOf)
{
    QChart* chart = view_->chart();
    ApplyMargins(marginsOf);
    chart->resize(chartSize);
    chart->layout()->activate();
    PlaceValueLabels();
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
// of residual size are drawn multiplied by a power of ten; the labels give the values themselves.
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

    const Scale x = NiceScale(minX, maxX, IntervalsX, wholeX ? 1 : 0);
    axisX_->setRange(x.Low(), x.High());
    axisX_->setTickCount(x.intervals + 1);

    const Scale y = NiceScale(minY, maxY, IntervalsY, 0);
    const int shownPower = y.power < -3 || y.power > 5 ? y.power : 0;
    const double factor = std::pow(10.0, -shownPower);
    SetTicks(axisY_, y, shownPower);
    ShowValueLabels();

    QList<QPointF> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QPointF point = series_->PointAt(i);
        points.append({point.x(), point.y() * factor});
    }
    shown_->replace(points);
}

}  // namespace toolkit
