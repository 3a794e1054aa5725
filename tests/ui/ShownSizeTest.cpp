#include "MainFixture.h"

namespace {

class ShownSizeTest : public WindowsTest {
protected:
    // Under a window manager the frame arrives some time after the showing.
    static void ExpectOuterSizes(QSize main, int errorsWidth)
    {
        const bool framed = QTest::qWaitFor([&] {
            return Form1->frameGeometry().size() == main && Form2->frameGeometry().width() == errorsWidth;
        });
        EXPECT_TRUE(framed);
        EXPECT_EQ(Form1->frameGeometry().size(), main);
        EXPECT_EQ(Form2->frameGeometry().width(), errorsWidth);
        EXPECT_EQ(Form2->height(), 127);
        for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)})
            EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "resizable";
    }
};

// A window's frame is unknown until it is shown, or until the window manager has framed it, so
// sizes applied before leave the frame out; the outer sizes must hold from the first showing on,
// before any track-bar report and after.
TEST_F(ShownSizeTest, OuterSizesHoldOnceTheFrameIsKnown)
{
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    Click(Form1->SpeedButton1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form2));
    ExpectOuterSizes({465, 313}, 465);
    EXPECT_EQ(Form1->StringGrid2->size(), QSize(360, 135));

    SetUnknowns(9);
    ExpectOuterSizes({586, 401}, 484);
}

}  // namespace
