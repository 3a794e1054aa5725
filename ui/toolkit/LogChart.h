#pragma once

#include <QCategoryAxis>
#include <QChartView>
#include <QColor>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QValueAxis>
#include <QWidget>

namespace toolkit {

// Lines over a logarithmic value axis, drawn flat like the program's other charts, with one x
// marked by an upright line. The value axis labels its decades in the program's number style,
// as many as stand whole at the chart's height. Its scene is built when it is first shown or
// asked for.
class LogChart : public QWidget {
    Q_OBJECT

public:
    LogChart(QWidget* parent, const QList<QColor>& lineColours);

    // A logarithm has no place for a value of 0 or below: such points are left out, though the
    // x axis still reaches them.
    void SetLine(int line, const QList<QPointF>& points);
    void Mark(double x);

    QChart* Chart();
    QLineSeries* Line(int line);
    QLineSeries* Marker();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void Rescale();

    QList<QColor> colours_;
    QList<QList<QPointF>> points_;
    // The largest x given to each line, its left-out points included.
    QList<double> lastX_;
    double marked_ = 0;
    QChartView* view_ = nullptr;
    QList<QLineSeries*> lines_;
    QLineSeries* marker_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QCategoryAxis* axisY_ = nullptr;
};

}  // namespace toolkit
