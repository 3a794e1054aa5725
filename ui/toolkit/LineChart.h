#pragma once

#include <QChartView>
#include <QColor>
#include <QLineSeries>
#include <QPointF>
#include <QString>
#include <QValueAxis>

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
class LineChart : public QChartView {
    Q_OBJECT

public:
    LineChart(QWidget* parent, const QColor& seriesColour);

    LineSeries* Series() const;

    QValueAxis* AxisX() const;
    QValueAxis* AxisY() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScheduleRescale();
    void Rescale();
    void ApplyMargins();

    LineSeries* series_;
    QLineSeries* shown_;
    QValueAxis* axisX_;
    QValueAxis* axisY_;
    bool rescalePending_ = false;
};

}  // namespace toolkit
