/*
 * Checks the main window and its two companions apart from solving: the start state, how sizes and
 * headers follow the number of unknowns, which cell texts and messages survive a change, the
 * random fill, the toggle buttons and the access keys. The tests drive the real widgets and
 * compare their texts and pixel sizes with fixed values. ExpectHeaders holds the header layout
 * that several tests check after changing N. Tests that depend on keyboard focus show and activate
 * the main window first, because focus does not move in an inactive window.
 */
#include "MainFixture.h"
#include "ModalWatcher.h"
#include "ui/windows/Unit4.h"

#include <QFontInfo>
#include <QPalette>
#include <QWindow>

namespace {

class MainWindowTest : public WindowsTest {};

// The system grid has a header column and a header row around n coefficients and one right-hand
// side, so for n = 5 it is 7 columns by 6 rows. The two result grids have a header row but no
// header column.
void ExpectHeaders(int n)
{
    SCOPED_TRACE(n);
    EXPECT_EQ(WindowsTest::Row(Form1->StringGrid1, 0, 0, n - 1), WindowsTest::Numbered("X", 1, n));
    EXPECT_EQ(WindowsTest::Row(Form2->StringGrid1, 0, 0, n - 1), WindowsTest::Numbered("P", 1, n));
    EXPECT_EQ(WindowsTest::Row(Form1->StringGrid2, 0, 0, n + 1),
              QStringList{""} + WindowsTest::Numbered("K", 1, n) + QStringList{"B"});
    EXPECT_EQ(WindowsTest::Column(Form1->StringGrid2, 0, 1, n), WindowsTest::Numbered("Ур-е:", 1, n));
    EXPECT_EQ(Form1->StringGrid1->ColCount(), n);
    EXPECT_EQ(Form2->StringGrid1->ColCount(), n);
    EXPECT_EQ(Form1->StringGrid2->ColCount(), n + 2);
    EXPECT_EQ(Form1->StringGrid2->RowCount(), n + 1);
}

TEST_F(MainWindowTest, StartState)
{
    EXPECT_EQ(Lab().N(), 5);
    EXPECT_EQ(Form1->TrackBar1->Position(), 5);
    EXPECT_EQ(Form1->Edit1->text(), "5");
    EXPECT_EQ(Form1->Edit2->text(), "");
    EXPECT_EQ(Form1->Label3->text(), "Система не решена !");
    EXPECT_EQ(Form1->Label3->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(Last().InputValid);
    ExpectHeaders(5);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(WindowsTest::Row(Form1->StringGrid2, r, 1, 6), QStringList(6, ""));
    EXPECT_EQ(Form1->StringGrid2->Cell(0, 0), "");

    // Sized for N = 5 from the start, so equation 5 is inside the grid.
    EXPECT_EQ(Form1->size(), QSize(465, 313));
    EXPECT_EQ(Form1->StringGrid2->size(), QSize(360, 135));
    EXPECT_EQ(Form1->StringGrid1->width(), 258);
    EXPECT_EQ(Form2->size(), QSize(465, 127));

    EXPECT_FALSE(Form1->SpeedButton1->Down());
    EXPECT_FALSE(Form1->SpeedButton2->Down());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Row(Form2->StringGrid1, 1, 0, 4), QStringList(5, ""));
    EXPECT_EQ(Form2->Edit1->text(), "");
    EXPECT_EQ(Form2->Edit2->text(), "");
    EXPECT_EQ(Form2->Series1->Count(), 0);

    EXPECT_EQ(Form3->TrackBar1->Position(), 25);
    EXPECT_EQ(Form3->Edit1->text(), "25");
    for (auto* field : {Form3->Edit2, Form3->Edit3, Form3->Edit4})
        EXPECT_EQ(field->text(), "");
    EXPECT_EQ(Form3->Series1->Count(), 0);
    EXPECT_EQ(Form3->size(), QSize(257, 277));
}

TEST_F(MainWindowTest, SizesAndHeadersFollowUnknowns)
{
    // The system grid is 51n + 105 wide and 22n + 25 high: 462 by 179 for n = 7. The main window
    // is 51n + 127 wide but at least 465, so it first widens at 7 unknowns (484), while the errors
    // window, at 51n + 25, first widens at 9 (also 484).
    struct Case {
        int n;
        QSize window;
        QSize systemGrid;
        int resultGridWidth;
        int errorsWidth;
    };
    // Up and down in turn, so headers written on growth and kept on shrinking both show.
    const Case cases[] = {
        {7, {484, 357}, {462, 179}, 360, 465},  {1, {465, 225}, {156, 47}, 54, 465},
        {20, {1147, 643}, {1125, 465}, 1023, 1045}, {6, {465, 335}, {411, 157}, 309, 465},
        {8, {535, 379}, {513, 201}, 411, 465},  {9, {586, 401}, {564, 223}, 462, 484},
        {5, {465, 313}, {360, 135}, 258, 465},
    };
    for (const Case& c : cases) {
        SetUnknowns(c.n);
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Form1->Edit1->text(), QString::number(c.n));
        EXPECT_EQ(Form1->size(), c.window);
        EXPECT_EQ(Form1->StringGrid2->size(), c.systemGrid);
        EXPECT_EQ(Form1->StringGrid1->width(), c.resultGridWidth);
        EXPECT_EQ(Form2->StringGrid1->width(), c.resultGridWidth);
        EXPECT_EQ(Form2->size(), QSize(c.errorsWidth, 127));
        ExpectHeaders(c.n);
    }
}

TEST_F(MainWindowTest, CellTextsSurviveShrinkAndGrow)
{
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 6; ++c)
            Form1->StringGrid2->SetCell(c, r, QString("%1.%2").arg(c).arg(r));
    Form1->StringGrid1->SetCell(0, 1, "0.5");
    Form1->Edit2->setText("1E-12");
    Form1->Label3->setText("Система успешно решена:");

    // Cell texts stay at their column and row; only the headers are rewritten. With N = 3, column
    // 4 becomes the right-hand side and shows the texts that were K4, and growing back to 5 must
    // bring the hidden ones into view unchanged.
    SetUnknowns(3);
    EXPECT_EQ(Column(Form1->StringGrid2, 4, 0, 3), (QStringList{"B", "4.1", "4.2", "4.3"}));
    SetUnknowns(5);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(Form1->StringGrid2->Cell(c, r), QString("%1.%2").arg(c).arg(r));
    ExpectHeaders(5);

    // Column 6 held the right-hand sides at N = 5 and is now headed K6 with its texts kept, while
    // the new right-hand column 8 starts empty.
    SetUnknowns(7);
    EXPECT_EQ(Column(Form1->StringGrid2, 6, 0, 5), (QStringList{"K6", "6.1", "6.2", "6.3", "6.4", "6.5"}));
    EXPECT_EQ(Column(Form1->StringGrid2, 8, 1, 7), QStringList(7, ""));

    EXPECT_EQ(Form1->StringGrid1->Cell(0, 1), "0.5");
    EXPECT_EQ(Form1->Edit2->text(), "1E-12");
    EXPECT_EQ(Form1->Label3->text(), "Система успешно решена:");
}

TEST_F(MainWindowTest, AutoFillDrawsMagnitudeThenSignColumnByColumn)
{
    for (int n : {2, 20}) {
        SCOPED_TRACE(n);
        SetUnknowns(n);
        // The grid shows columns 0 to n + 1, so this text lies just outside it and tells whether
        // the fill writes too far.
        Form1->StringGrid2->SetCell(n + 2, 1, "kept");
        Form1->Label3->setText("Система не имеет решений.");
        RandomSeed = 20240611u;
        Click(Form1->Button1);

        // Restarting from the same seed replays the numbers the button drew. Each cell takes two
        // draws, the magnitude first, so the loop order and the two separate statements below must
        // match the fill exactly. For n = 2 the bound is 10 * 2 * 2 = 40, giving values from -39
        // to 39.
        RandomSeed = 20240611u;
        for (int c = 1; c <= n + 1; ++c) {
            for (int r = 1; r <= n; ++r) {
                const std::int32_t magnitude = RandomBelow(10 * n * n);
                const bool negative = RandomBelow(2) == 1;
                EXPECT_EQ(Form1->StringGrid2->Cell(c, r),
                          QString::number(negative ? -magnitude : magnitude))
                    << c << "," << r;
            }
        }
        EXPECT_EQ(Form1->StringGrid2->Cell(n + 2, 1), "kept");
        EXPECT_EQ(Form1->Label3->text(), "Система не решена !");
        ExpectHeaders(n);
    }
}

TEST_F(MainWindowTest, EnteringTheSystemGridResetsOnlyTheMessage)
{
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    EnterSystem({{"2", "1", "3"}, {"1", "-1", "0"}});
    Click(Form1->BitBtn1);
    ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
    const QString mean = Form1->Edit2->text();

    // The focus has to be elsewhere first: the message is reset when the focus enters the grid,
    // not by a click as such.
    Form1->Edit2->setFocus();
    const QRect cell = Form1->StringGrid2->visualRect(Form1->StringGrid2->model()->index(1, 1));
    QTest::mouseClick(Form1->StringGrid2->viewport(), Qt::LeftButton, {}, cell.center());

    EXPECT_EQ(Form1->Label3->text(), "Система не решена !");
    EXPECT_EQ(Form1->Edit2->text(), mean);
    EXPECT_EQ(Row(Form1->StringGrid1, 1, 0, 1), (QStringList{"1", "1"}));
}

TEST_F(MainWindowTest, ToggleButtonIsPressedExactlyWhileItsWindowShows)
{
    struct Toggle {
        toolkit::ToggleButton* button;
        QWidget* window;
    };
    for (const Toggle& t : {Toggle{Form1->SpeedButton1, Form2}, Toggle{Form1->SpeedButton2, Form3}}) {
        SCOPED_TRACE(t.window->objectName().toStdString());
        Click(t.button);
        EXPECT_TRUE(t.window->isVisible());
        EXPECT_TRUE(t.button->Down());
        // The window's font, which it takes at its first showing.
        EXPECT_EQ(QFontInfo(t.window->findChild<toolkit::ReadOnlyField*>()->font()).pixelSize(), 10);
        Click(t.button);
        EXPECT_FALSE(t.window->isVisible());
        EXPECT_FALSE(t.button->Down());

        // Closing the window without its button must release the button too; left pressed, it
        // would take the next click as a request to hide.
        Click(t.button);
        t.window->close();
        EXPECT_FALSE(t.window->isVisible());
        EXPECT_FALSE(t.button->Down());
        Click(t.button);
        EXPECT_TRUE(t.window->isVisible());
        EXPECT_TRUE(t.button->Down());
    }
}

// Alt with the underlined letter clicks the button (after the button's short
// press animation), as typed on a Russian layout, and with a Latin layout
// active Alt with the key that carries the letter does the same.
TEST_F(MainWindowTest, AccessKeysSolveAndOpenTheAboutWindowOnEitherLayout)
{
    // On a Russian keyboard the letter Р sits on the H key and Т on the N key, which is why the
    // Latin rows use H and N.
    struct Layout {
        const char* name;
        Qt::Key solve;
        QString solveText;
        Qt::Key about;
        QString aboutText;
    };
    const Layout layouts[] = {
        {"Russian", Qt::Key(0x0420), QStringLiteral("р"), Qt::Key(0x0422), QStringLiteral("т")},
        {"Latin", Qt::Key_H, QStringLiteral("h"), Qt::Key_N, QStringLiteral("n")},
    };
    Form1->show();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QWindow* window = Form1->windowHandle();
    TForm4 about;
    Form1->AboutBox = &about;
    EXPECT_EQ(Form1->BitBtn1->text(), "&Решение системы");
    EXPECT_EQ(Form1->BitBtn2->text(), "&Тех. Инф.");
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        EnterSystem({{"2", "1", "3"}, {"1", "-1", "0"}});
        // The message is put back so that the wait below sees a change made by this key and not
        // one left from the previous layout.
        Form1->Label3->setText("Система не решена !");
        Form1->StringGrid2->setFocus();

        QTest::sendKeyEvent(QTest::Click, window, layout.solve, layout.solveText, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([] { return Form1->Label3->text() == "Система успешно решена:"; }));

        // Made anew for each layout, so its titles hold just the box this key opened.
        ModalWatcher watcher;
        QTest::sendKeyEvent(QTest::Click, window, layout.about, layout.aboutText, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watcher.Titles().isEmpty(); }));
        EXPECT_EQ(watcher.Titles(), QStringList{"Техническая информация"});
    }
    // Keys without Alt, or carrying no access letter, click nothing.
    ModalWatcher watcher;
    Form1->Label3->setText("Система не решена !");
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key_N, QStringLiteral("n"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, window, Qt::Key_Q, QStringLiteral("q"), Qt::AltModifier);
    // Nothing signals that a click did not happen, so the test waits longer than the button's
    // press animation and many polls of the watcher before looking.
    QTest::qWait(300);
    EXPECT_TRUE(watcher.Titles().isEmpty());
    EXPECT_EQ(Form1->Label3->text(), "Система не решена !");
}

}  // namespace
