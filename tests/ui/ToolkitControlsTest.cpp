/*
 * Drives the track bar and the toggle button with simulated keys and clicks and compares their
 * state with the signals they send. The font test asks which installed face a request really ends
 * up with.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/ToggleButton.h"
#include "ui/toolkit/TrackBar.h"

using toolkit::ToggleButton;
using toolkit::TrackBar;

// Changed reports the user's act, not a new value. Of the nine keys, Right and PageUp at 20 and
// Left at 1 leave the position as it was and are still counted.
TEST(TrackBar, ReportsEveryUserStepAlsoAtTheLimit)
{
    TrackBar bar(nullptr, 1, 20, 5);
    QSignalSpy changed(&bar, &TrackBar::Changed);
    struct Step {
        Qt::Key key;
        int position;
    };
    // The positions follow from the start at 5 in the range 1 to 20: an arrow moves by 1 and a
    // page by 2, with PageUp going up.
    const Step steps[] = {
        {Qt::Key_Right, 6}, {Qt::Key_Left, 5}, {Qt::Key_PageUp, 7}, {Qt::Key_PageDown, 5},
        {Qt::Key_End, 20}, {Qt::Key_Right, 20}, {Qt::Key_PageUp, 20}, {Qt::Key_Home, 1}, {Qt::Key_Left, 1},
    };
    int reports = 0;
    for (const Step& step : steps) {
        QTest::keyClick(&bar, step.key);
        EXPECT_EQ(bar.Position(), step.position) << step.key;
        EXPECT_EQ(changed.count(), ++reports) << step.key;
    }
}

TEST(TrackBar, AClickBesideTheThumbMovesOnePageTowardsIt)
{
    TrackBar bar(nullptr, 1, 20, 5);
    bar.setGeometry(0, 0, 137, 22);
    bar.show();
    QSignalSpy changed(&bar, &TrackBar::Changed);

    // Near the right end of a bar 137 wide, to the right of the thumb at 5, so one page leads to
    // 7; the click at 3 leads back to 5.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(130, 8));
    EXPECT_EQ(bar.Position(), 7);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(3, 8));
    EXPECT_EQ(bar.Position(), 5);
    EXPECT_EQ(changed.count(), 4) << "a page step and the end of each click";
}

TEST(ToggleButton, FlipsOnClickBeforeClickedAndNeverTakesFocus)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* button = new ToggleButton(&window);
    button->setGeometry(0, 30, 105, 19);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();

    QList<bool> seen;
    // Reads the state inside the signal, which shows that the button has flipped before its
    // listeners run.
    QObject::connect(button, &ToggleButton::clicked, [&] { seen.append(button->Down()); });
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seen, (QList<bool>{true, false}));
    EXPECT_EQ(QApplication::focusWidget(), field);

    // Two clicks have left the button up, so this is a real change of state.
    button->SetDown(true);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(seen.size(), 2) << "SetDown is silent";
}

// The wide fallback faces would clip the labels laid out for the designed fonts.
TEST(Fonts, ResolveToTheDesignedFacesOrTheirMetricTwins)
{
    // QFontInfo names the face that was matched, not the one requested, so either of each pair is
    // accepted.
    const QStringList sans{"MS Sans Serif", "Liberation Sans"};
    const QStringList serif{"Times New Roman", "Liberation Serif"};
    EXPECT_TRUE(sans.contains(QFontInfo(toolkit::WindowFont(11)).family()));
    EXPECT_TRUE(sans.contains(QFontInfo(toolkit::WindowFont(12, true)).family()));
    EXPECT_TRUE(serif.contains(QFontInfo(toolkit::TimesFont(32, true)).family()));
    EXPECT_EQ(QFontInfo(toolkit::WindowFont(11)).pixelSize(), 11);
}
