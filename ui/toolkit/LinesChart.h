#pragma once

#include <QChartView>
#include <QList>
#include <QLineSeries>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QValueAxis>
#include <QWidget>

namespace toolkit {

// Several lines over two value axes with fixed ranges, drawn flat like the program's other charts,
// each with its own pen. Its scene is built when it is first shown or asked for.
class LinesChart : public QWidget {
    Q_OBJECT

public:
    LinesChart(QWidget* parent, const QList<QPen>& pens, const QRectF& range, double tickStep);

    void SetLine(int line, const QList<QPointF>& points);

    QChart* Chart();
    QLineSeries* Line(int line);

    // Paints the chart's scene, laid out at `layoutSize`, into `target`: as vectors on a PDF
    // painter. The chart on screen keeps its look.
    void Render(QPainter* painter, const QRectF& target, const QSizeF& layoutSize);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Build();

    QList<QPen> pens_;
    QList<QList<QPointF>> points_;
    QRectF range_;
    double tickStep_;
    QChartView* view_ = nullptr;
    QList<QLineSeries*> lines_;
};

}  // namespace toolkit
