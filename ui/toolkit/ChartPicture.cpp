/*
 * Draws a chart away from the screen, into a raster image or into SVG bytes. Both ways lay it out
 * at its present widget size, so the scale of an image enlarges the drawing without rearranging
 * it.
 */
#include "ui/toolkit/ChartPicture.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <cmath>

#include "ui/toolkit/LineChart.h"

namespace toolkit {

namespace {

constexpr double ScreenDotsPerMetre = 96 / 0.0254;

}  // namespace

QImage ChartImage(LineChart& chart, int scale)
{
    QImage image(chart.size() * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    // At scale 1 this gives 3780 dots per metre, at scale 2 it gives 7559.
    const int dots = static_cast<int>(std::lround(ScreenDotsPerMetre * scale));
    image.setDotsPerMeterX(dots);
    image.setDotsPerMeterY(dots);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    chart.Render(&painter, QRectF(image.rect()), chart.size());
    return image;
}

QByteArray ChartSvg(LineChart& chart, const QString& title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(chart.size());
    svg.setViewBox(QRect(QPoint(), chart.size()));
    svg.setTitle(title);
    {
        // The painter has to end before the buffer is read, because the generator completes the
        // document when painting ends.
        QPainter painter(&svg);
        painter.setRenderHint(QPainter::Antialiasing);
        chart.Render(&painter, QRectF(QPoint(), chart.size()), chart.size());
    }
    return buffer.data();
}

}  // namespace toolkit
