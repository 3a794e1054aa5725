#include "MainFixture.h"

namespace {

class ShownSizeTest : public WindowsTest {};

// A window's frame is unknown until it is shown, so sizes applied at creation
// leave the frame out; the outer sizes must hold from the first showing on,
// before any track-bar report.
TEST_F(ShownSizeTest, OuterSizesHoldFromTheFirstShowing)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Click(Form1->SpeedButton1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));

    EXPECT_EQ(Form1->frameGeometry().size(), QSize(465, 313));
    EXPECT_EQ(Form2->frameGeometry().width(), 465);
    EXPECT_EQ(Form2->height(), 127);
    EXPECT_EQ(Form1->StringGrid2->size(), QSize(360, 135));
}

}  // namespace
