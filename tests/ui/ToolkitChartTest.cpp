#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineSeries>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "ui/toolkit/LineChart.h"

using toolkit::LineChart;

namespace {

std::vector<std::pair<double, double>> Points(const toolkit::LineSeries& series)
{
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < series.Count(); ++i)
        points.emplace_back(series.PointAt(i).x(), series.PointAt(i).y());
    return points;
}

// What is drawn must lie inside the axes and fill a fair part of them.
void ExpectDrawnInsideAxes(LineChart& chart)
{
    auto* drawn = static_cast<QLineSeries*>(chart.Chart()->series().at(0));
    ASSERT_EQ(drawn->count(), chart.Series()->Count());
    double low = 0, high = 0;
    for (int i = 0; i < drawn->count(); ++i) {
        const QPointF point = drawn->at(i);
        EXPECT_EQ(point.x(), chart.Series()->PointAt(i).x());
        EXPECT_GE(point.x(), chart.AxisX()->min());
        EXPECT_LE(point.x(), chart.AxisX()->max());
        EXPECT_GE(point.y(), chart.AxisY()->min());
        EXPECT_LE(point.y(), chart.AxisY()->max());
        low = i == 0 ? point.y() : std::min(low, point.y());
        high = i == 0 ? point.y() : std::max(high, point.y());
    }
    const double span = chart.AxisY()->max() - chart.AxisY()->min();
    EXPECT_GT(span, 0);
    if (high > low) {
        EXPECT_GE(high - low, span / 5) << "line squashed into a fraction of the plot";
    }
    EXPECT_LE(chart.AxisY()->tickCount(), 3);
}

}  // namespace

TEST(LineChart, KeepsPointsInAscendingXWithEqualXAfterTheOthers)
{
    LineChart chart(nullptr, Qt::red);
    auto* series = chart.Series();
    series->AddXY(3, 30, "", Qt::red);
    series->AddXY(1, 10, "", Qt::red);
    series->AddXY(3, 31, "", Qt::red);
    series->AddXY(2, 20, "", Qt::red);
    series->AddXY(1, 11, "", Qt::red);
    using P = std::pair<double, double>;
    EXPECT_EQ(Points(*series), (std::vector<P>{{1, 10}, {1, 11}, {2, 20}, {3, 30}, {3, 31}}));
    EXPECT_EQ(series->color(), QColor(Qt::red));

    series->Clear();
    EXPECT_EQ(series->Count(), 0);
    series->AddXY(5, 1, "", Qt::blue);
    QCoreApplication::processEvents();
    EXPECT_EQ(Points(*series), (std::vector<P>{{5, 1}}));
    EXPECT_EQ(static_cast<QLineSeries*>(chart.Chart()->series().at(0))->color(), QColor(Qt::blue));
}

TEST(LineChart, AxesFollowTheDataFromResidualSizeToLargeAndFlat)
{
    const std::vector<std::vector<double>> cases{
        {3e-13, 1.2e-13, 0, 4.4e-13, 2e-13},
        {-2.5e-17, 0, -5e-17},
        {7.105427357601e-15},
        {0, 0, 0},
        {5, 5, 5, 5},
        {1e6, -3e7, 2.5e7},
        {0.25, 0.5},
    };
    LineChart chart(nullptr, Qt::red);
    chart.resize(232, 70);
    for (const auto& values : cases) {
        chart.Series()->Clear();
        for (std::size_t i = 0; i < values.size(); ++i)
            chart.Series()->AddXY(static_cast<double>(i + 1), values[i], "", Qt::red);
        QCoreApplication::processEvents();
        SCOPED_TRACE(values.front());
        ExpectDrawnInsideAxes(chart);
        EXPECT_LE(chart.AxisX()->min(), 1);
        EXPECT_GE(chart.AxisX()->max(), static_cast<double>(values.size()));
        EXPECT_LT(chart.AxisX()->min(), chart.AxisX()->max());
    }
}

// The scene is built at the first showing; what was added before must be drawn then.
TEST(LineChart, PointsAddedWhileHiddenAreDrawnOnceShown)
{
    QWidget window;
    auto* chart = new LineChart(&window, Qt::red);
    chart->setGeometry(5, 5, 232, 70);
    for (int x = 1; x <= 4; ++x)
        chart->Series()->AddXY(x, x * 1e-13, "", Qt::red);
    QCoreApplication::processEvents();

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = chart->findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), QRect(0, 0, 232, 70));
    ExpectDrawnInsideAxes(*chart);
}
