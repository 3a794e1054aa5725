/*
 * Checks what the two charts draw against what was put into them. Each test adds values, lets
 * pending events run, and then reads back the axes, the drawn series or the texts in the chart's
 * scene. Points, Steps and SceneTexts turn series, value lists and scenes into plain lists that
 * can be compared, while ExpectDrawnInsideAxes and ExpectProgramsStyle hold the checks that
 * several tests share. Events must be handled between adding and reading in most tests, and the
 * label tests also need a window that is really exposed.
 */
#include <gtest/gtest.h>

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QValueAxis>
#include <QLineSeries>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "core/DecimalMarkScope.h"
#include "core/NumberText.h"
#include "ui/toolkit/LineChart.h"
#include "ui/toolkit/LogChart.h"

using toolkit::LineChart;

namespace {

// Reads the toolkit's own series in its stored order, so a comparison with a literal list checks
// the order as well as the values.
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
    // The toolkit's series holds what was added and the QLineSeries holds what is drawn; the loop
    // compares the two index by index, so their counts have to agree first. A failed ASSERT leaves
    // this helper, not the test that called it.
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
        // The first point seeds both bounds. Starting from 0 would be wrong for data such as 5, 5,
        // 5, 5, whose range would seem to reach from 0 to 5.
        low = i == 0 ? point.y() : std::min(low, point.y());
        high = i == 0 ? point.y() : std::max(high, point.y());
    }
    const double span = chart.AxisY()->max() - chart.AxisY()->min();
    EXPECT_GT(span, 0);
    // Equal values, or a single one, have no height to compare, so for them just a non-empty axis
    // is required. For 0.25 and 0.5 on an axis from 0.2 to 0.6 the line fills 0.25 of 0.4, well
    // over the fifth asked for.
    if (high > low) {
        EXPECT_GE(high - low, span / 5) << "line squashed into a fraction of the plot";
    }
    EXPECT_LE(chart.AxisY()->tickCount(), 3);
}

}  // namespace

// Points arrive out of order and are kept sorted by x; among equal x the order of adding holds, so
// 31, added after 30, stands after it, and 11 after 10.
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
    // The chart was constructed red, so blue on the drawn series can come from nothing but this
    // point's colour, and it must hold after a Clear.
    series->AddXY(5, 1, "", Qt::blue);
    QCoreApplication::processEvents();
    EXPECT_EQ(Points(*series), (std::vector<P>{{5, 1}}));
    EXPECT_EQ(static_cast<QLineSeries*>(chart.Chart()->series().at(0))->color(), QColor(Qt::blue));
}

// One chart serves all the cases, so each must replace the range left by the one before: from
// about 1e-13 down to 1e-17, up to 5 and 1e7, and back to below 1. An axis that only grew would
// squash the next line and fail the check on its height.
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
        // Positions count from 1, so a case of n values has to be covered by an x axis from 1 or
        // less to n or more.
        for (std::size_t i = 0; i < values.size(); ++i)
            chart.Series()->AddXY(static_cast<double>(i + 1), values[i], "", Qt::red);
        QCoreApplication::processEvents();
        SCOPED_TRACE(values.front());
        ExpectDrawnInsideAxes(chart);
        EXPECT_LE(chart.AxisX()->min(), 1);
        EXPECT_GE(chart.AxisX()->max(), static_cast<double>(values.size()));
        // With a single value both x bounds asked for above are 1; the strict comparison rules out
        // an axis of zero width.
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
    // Lets whatever the additions queued run while the window is still hidden. No point is added
    // after this, so the showing itself has to bring the four points into the drawing.
    QCoreApplication::processEvents();

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = chart->findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    // The view's geometry is relative to the chart, so it starts at 0, 0 although the chart stands
    // at 5, 5 in the window.
    EXPECT_EQ(view->geometry(), QRect(0, 0, 232, 70));
    ExpectDrawnInsideAxes(*chart);
}

namespace {

// Collects the visible texts of the whole scene in the order the scene lists its items. That order
// says nothing about the axes, so callers look for single texts with contains and do not compare
// lists.
QStringList SceneTexts(QChart* chart)
{
    QStringList texts;
    for (QGraphicsItem* item : chart->scene()->items()) {
        if (!item->isVisible())
            continue;
        // The two text item classes are unrelated by inheritance and the cast goes by item type,
        // so both have to be tried; an item matches at most one of them.
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item))
            texts << text->toPlainText();
        if (auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item))
            texts << text->text();
    }
    return texts;
}

// The index becomes x, counted from 0: values 1 and 0.75 give the points (0, 1) and (1, 0.75). A
// chart of n values therefore ends at step n - 1.
QList<QPointF> Steps(const QList<double>& values)
{
    QList<QPointF> points;
    for (qsizetype step = 0; step < values.size(); ++step)
        points << QPointF(static_cast<double>(step), values[step]);
    return points;
}

}  // namespace

// Steps whose values a logarithm cannot show (0 where nothing differs) still have their place on
// the step axis and their mark; every decade of the value axis is labelled, the lowest below 1
// included; a line with one value left shows that value as a point.
TEST(LogChart, EveryStepMarkedEveryDecadeLabelled)
{
    // A named local, so that it lasts for the whole test; the expected labels below are written
    // with a point.
    const DecimalMarkScope mark('.');
    struct Case {
        QList<double> growth, difference;
        double mark;
        QStringList decades;
    };
    // The outer decades enclose the positive values: 15.4 needs 100 above it and 0.5 needs 0.1
    // below it, while 1e-3 is a decade itself and has its own label. The marked step has the value
    // 0 in both lines.
    const Case cases[] = {
        {{1, 0.75, 0, 0}, {0, 0, 0, 0}, 3, {"0.1", "1"}},
        {{1, 0.75, 0.5, 0}, {0, 0, 15.4, 0}, 3, {"0.1", "1", "10", "100"}},
        {{1, 3, 9, 0, 0}, {0.5, 40, 0, 0, 0}, 4, {"0.1", "1", "10", "100"}},
        {{1e-3, 1, 0, 0}, {0, 0, 0, 0}, 2, {"0.001", "0.01", "0.1", "1"}},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* chart = new toolkit::LogChart(&window, {Qt::blue, Qt::red});
        chart->setGeometry(0, 0, 330, 150);
        chart->SetLine(0, Steps(c.growth));
        chart->SetLine(1, Steps(c.difference));
        chart->Mark(c.mark);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();

        auto* steps = qobject_cast<QValueAxis*>(chart->Chart()->axes(Qt::Horizontal).first());
        ASSERT_NE(steps, nullptr);
        // Steps with the value 0 count as well: for 1, 3, 9, 0, 0 the axis must reach 4, though
        // the last value a logarithm can show stands at step 2.
        EXPECT_EQ(steps->max(), static_cast<double>(c.growth.size() - 1));
        ASSERT_EQ(chart->Marker()->count(), 2);
        EXPECT_EQ(chart->Marker()->at(0).x(), c.mark);
        EXPECT_LE(c.mark, steps->max());
        const QStringList texts = SceneTexts(chart->Chart());
        for (const QString& decade : c.decades)
            EXPECT_TRUE(texts.contains(decade)) << decade.toStdString() << " not in " << texts.join(' ').toStdString();
        // Compared both ways, so points must also stay hidden on a line with several values or
        // none. In the second case the difference line has just 15.4 to show and needs its point.
        for (int line = 0; line < 2; ++line)
            EXPECT_EQ(chart->Line(line)->pointsVisible(), chart->Line(line)->count() == 1) << line;
    }
}

namespace {

// A label as the program shows numbers: read back by its own number parse, with no cut.
void ExpectProgramsStyle(const QStringList& labels)
{
    for (const QString& label : labels) {
        // An empty text holds no number to read back, so it is not given to the parse below.
        if (label.isEmpty())
            continue;
        // The exponent letter is checked apart from the parse, since it is a matter of style:
        // "2E-8" passes here and "2e-8" does not. The ellipsis is the sign of a label that was
        // cut.
        EXPECT_FALSE(label.contains(u'…') || label.contains(u'e')) << label.toStdString();
        EXPECT_NO_THROW(ParseNumber(label.toStdString())) << label.toStdString();
    }
}

}  // namespace

// However many decades the values spread over, the value axis labels as many as stand whole at
// the chart's height, in the program's number style.
TEST(LogChart, LabelsStayWholeAtAnySpread)
{
    const DecimalMarkScope mark(',');
    struct Case {
        double low, high;
        QStringList some;
    };
    // The spreads run from two decades to six hundred. Where not every decade can be labelled,
    // just the texts the axis must still show are listed; for 1e-12 to 1e12 these lie ten decades
    // apart.
    const Case cases[] = {
        {0.5, 40, {"0,1", "1", "10", "100"}},
        {2e-4, 3e3, {"0,0001", "1"}},
        {1e-12, 1e12, {"1E-10", "1", "10000000000"}},
        {3e-30, 2e35, {"1"}},
        {1e-300, 1e300, {"1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        QWidget window;
        auto* chart = new toolkit::LogChart(&window, {Qt::blue, Qt::red});
        chart->setGeometry(0, 0, 330, 150);
        chart->SetLine(0, Steps({c.low, 1, c.high}));
        // The second line starts with a value that has no logarithm and takes the same extremes in
        // the opposite order, so the range must not depend on which line or step holds them.
        chart->SetLine(1, Steps({0, c.high, c.low}));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QStringList texts = SceneTexts(chart->Chart());
        ExpectProgramsStyle(texts);
        for (const QString& label : c.some)
            EXPECT_TRUE(texts.contains(label)) << label.toStdString() << " not in " << texts.join(' ').toStdString();
        // Counts every visible text in the scene. It keeps the widest cases, which name just "1",
        // from passing with that label alone.
        EXPECT_GE(texts.size(), 3);
    }
}

// Residual-size values and every other range read as the program's numbers: "2E-8", not "2e-8";
// "0", not "0e-8"; the decimal mark.
TEST(LineChart, LabelsInTheProgramsNumberStyle)
{
    const DecimalMarkScope mark(',');
    struct Case {
        std::vector<double> values;
        QStringList labels;
    };
    // The labels show the rounding of the range as well as the style: 0.25 to 0.5 is drawn between
    // 0.2 and 0.6, and -3e7 to 2.5e7 between -5e7 and 5e7. Eight-digit numbers are written out,
    // while 1E20 keeps its exponent.
    const Case cases[] = {
        {{2e-8, 0, -1.5e-8}, {"-2E-8", "0", "2E-8"}},
        {{3e-13, 1.2e-13, 0, 4.4e-13}, {"0", "5E-13"}},
        {{0.25, 0.5}, {"0,2", "0,4", "0,6"}},
        {{1e6, -3e7, 2.5e7}, {"-50000000", "0", "50000000"}},
        {{1e20, 3e20}, {"1E20", "2E20", "3E20"}},
    };
    // The window stays open through all the cases, so the labels must be renewed on a chart that
    // is already showing.
    QWidget window;
    auto* chart = new LineChart(&window, Qt::red);
    chart->setGeometry(0, 0, 232, 70);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels.join(' ').toStdString());
        chart->Series()->Clear();
        for (std::size_t i = 0; i < c.values.size(); ++i)
            chart->Series()->AddXY(static_cast<double>(i + 1), c.values[i], "", Qt::red);
        QCoreApplication::processEvents();
        // A second pass, for work that the first may have queued, before the scene's texts are
        // read.
        QCoreApplication::processEvents();
        const QStringList texts = SceneTexts(chart->Chart());
        ExpectProgramsStyle(texts);
        // "1" and "2" belong to the x axis; every case has at least two values, so both positions
        // exist.
        for (const QString& label : c.labels + QStringList{"1", "2"})
            EXPECT_TRUE(texts.contains(label)) << label.toStdString() << " not in " << texts.join(' ').toStdString();
    }
}
