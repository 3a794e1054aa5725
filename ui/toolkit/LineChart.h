#pragma once

#include <QCategoryAxis>
#include <QChartView>
#include <QColor>
#include <QGraphicsSimpleTextItem>
#include <QList>
#include <QLineSeries>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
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
// because the axes lose their labels and grid lines on ranges as small as residuals; the labels
// are the values' own, in the program's number style.
// The chart's scene is built when the chart is first shown or asked for: both charts of the
// program start hidden, and their scenes would cost a good share of the start-up.
// Its context menu offers the actions added to it (QWidget::addAction).
class LineChart : public QWidget {
    Q_OBJECT

public:
    LineChart(QWidget* parent, const QColor& seriesColour);

    LineSeries* Series() const;

    QChart* Chart();
    QValueAxis* AxisX();
    QValueAxis* AxisY();

    // Paints the chart's own scene, laid out at `layoutSize` (its size on screen, or another),
    // into `target`: as vectors on a PDF or SVG painter. The chart on screen keeps its look.
    void Render(QPainter* painter, const QRectF& target, const QSizeF& layoutSize);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();
    void ScheduleRescale();
    void Rescale();
    void ApplyMargins(const QSizeF& size);
    void LayOut(const QSizeF& chartSize, const QSizeF& marginsOf);
    void ShowValueLabels();
    void PlaceValueLabels();

    LineSeries* series_;
    QChartView* view_ = nullptr;
    QLineSeries* shown_ = nullptr;
    QValueAxis* axisX_ = nullptr;
    QCategoryAxis* axisY_ = nullptr;
    bool rescalePending_ = false;
    QList<QGraphicsSimpleTextItem*> valueLabels_;
    qreal valueLabelsWidth_ = 0;
};

}  // namespace toolkit
