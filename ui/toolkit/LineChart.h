#pragma once

#include <QChartView>
#include <QColor>
#include <QLineSeries>
#include <QPointF>
#include <QString>
#include <QValueAxis>
#include <QWidget>

namespace toolkit {

class LineSeries : public QLineSeries {
    Q_OBJECT

public:
    explicit LineSeries(QObject* parent = nullptr);

    void Clear();
    // Keeps the points in ascending x; a point whose x equals others' goes after them.
    void AddXY(double x, double y, const QString& label, const QColor& colour);
    int Count() const;
    QPointF PointAt(int index) const;
};

// Series() holds the points as given. The chart draws a copy scaled by a power of ten,
// because the axes lose their labels and grid lines on ranges as small as residuals.
// The chart's scene is built when the chart is first shown or asked for: both charts of the
// program start hidden, and their scenes would cost a good share of the start-up.
class LineChart : public QWidget {
    Q_OBJECT

public:
    LineChart(QWidget* parent, const QColor& seriesColour);

    LineSeries* Series() const;

    QChart* Chart();
    QValueAxis* AxisX();
    QValueAxis* AxisY();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void ScheduleRescale();
    void Rescale();
    void ApplyMargins();

    LineSeries* series_;
    QChartView* view_ = nullptr;
    QLineSeries* shown_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QValueAxis* axisY_ = nullptr;
    bool rescalePending_ = false;
};

}  // namespace toolkit
