#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "MainFixture.h"
#include "ui/toolkit/WindowFit.h"

namespace {

TEST(PlaceInside, MovesOnlyWhatRunsPastTheAreaAndKeepsTheTopLeftCornerOn)
{
    struct Case {
        const char* what;
        QRect outer;
        QPoint place;
    };
    const QRect area(0, 0, 1366, 768);
    const Case cases[] = {
        {"fits", {0, 155, 465, 313}, {0, 155}},
        {"touches the bottom right corner", {901, 455, 465, 313}, {901, 455}},
        {"past the bottom", {0, 155, 1147, 643}, {0, 125}},
        {"past the right", {520, 154, 1000, 300}, {366, 154}},
        {"one pixel above", {0, -1, 465, 148}, {0, 0}},
        {"left of the area", {-50, 10, 100, 100}, {0, 10}},
        {"wider and taller than the area", {30, 40, 1400, 800}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toolkit::PlaceInside(c.outer, area), c.place) << c.what;

    // A second screen right of the first.
    EXPECT_EQ(toolkit::PlaceInside({2000, 900, 300, 200}, {1366, 0, 800, 600}), QPoint(1866, 400));
}

// Keeping windows on the screen must not fix the size of a window that has no size rule.
TEST(WindowFit, AWindowWithoutOuterSizesStaysResizable)
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    EXPECT_NE(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size(), QSize(300, 200));
}

class WindowPlacementTest : public WindowsTest {
protected:
    static QRect Available() { return Form1->screen()->availableGeometry(); }
};

// Placed by the user where it runs past the screen's right edge, the main window comes back
// onto the screen when shown, and when N = 20 makes it wider than the screen.
TEST_F(WindowPlacementTest, WindowsRunningPastTheScreenMoveOntoItAndKeepTheirSizes)
{
    const QRect area = Available();
    ASSERT_LT(area.width(), 1147);
    const QPoint placed(area.right() - 100, area.top() + 40);
    Form1->move(placed);
    Form1->show();
    const auto at = [](QPoint place) {
        return QTest::qWaitFor([&] { return Form1->frameGeometry().topLeft() == place; });
    };
    EXPECT_TRUE(at({area.right() + 1 - 465, placed.y()}));
    EXPECT_EQ(Form1->frameGeometry().size(), QSize(465, 313));

    SetUnknowns(20);
    EXPECT_TRUE(at({area.left(), std::max(area.top(), std::min(placed.y(), area.bottom() + 1 - 643))}));
    EXPECT_EQ(Form1->frameGeometry().size(), QSize(1147, 643));

    // Moved partly off the screen again while shown, it comes back at its next showing.
    Form1->move(area.left() - 100, area.top());
    Form1->hide();
    Form1->show();
    EXPECT_TRUE(at(area.topLeft()));
}

TEST_F(WindowPlacementTest, WindowsThatFitKeepTheirPlaceOrComeDownToTheScreensTop)
{
    ASSERT_GE(Available().right(), 520 + 257 + 8);
    Click(Form1->SpeedButton1);
    Click(Form1->SpeedButton2);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form3));
    EXPECT_EQ(Form3->frameGeometry().topLeft(), QPoint(520, 154));
    EXPECT_EQ(Form2->frameGeometry().topLeft(), QPoint(0, 0));
}

}  // namespace
