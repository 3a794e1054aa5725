// The yardstick: a plain frameless window of the splash's size holding one chart view.
#include <QApplication>
#include <QChartView>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ShownClock.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setFixedSize(410, 314);
    auto* chart = new QChartView(&window);
    chart->setGeometry(11, 11, 390, 292);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move((screen.width() - 410) / 2, (screen.height() - 314) / 2);
    ShownClock clock(&window, [] { QApplication::quit(); });
    window.show();
    return QApplication::exec();
}
