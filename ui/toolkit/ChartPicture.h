#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace toolkit {

class LineChart;

// The chart as it looks on screen, as a picture at `scale` times its size, on white; its
// resolution says so, so that a document it is pasted into shows it at the screen's size.
QImage ChartImage(LineChart& chart, int scale);

// The chart as an SVG document of its size on screen, drawn in vectors.
QByteArray ChartSvg(LineChart& chart, const QString& title);

}  // namespace toolkit
