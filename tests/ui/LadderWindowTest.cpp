#include "MainFixture.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QMenu>

#include "core/DecimalMarkScope.h"
#include "ladder/Ladder.h"
#include "ui/ladder/LadderWindow.h"
#include "ui/toolkit/LinesChart.h"
#include "ui/toolkit/TextTable.h"

namespace {

class LadderWindowTest : public ShownWindowsTest {
protected:
    // The window takes up a solve, or a change of the system, once the handler is done.
    static void LetItFollow() { QCoreApplication::processEvents(); }

    static QString Copied()
    {
        // The dash is a marker: if Ctrl+C writes nothing, the dash comes back, which tells
        // "nothing copied" apart from an old clipboard text.
        QApplication::clipboard()->setText("—");
        QTest::keyClick(LadderWindow->windowHandle(), Qt::Key_C, Qt::ControlModifier);
        return QApplication::clipboard()->text();
    }
};

TEST_F(LadderWindowTest, ExamplesFillTheGridAsOneUndoStep)
{
    const DecimalMarkScope mark('.');
    SetUnknowns(3);
    QAction* hilbert = Example("Гильберта");
    ASSERT_NE(hilbert, nullptr);
    hilbert->trigger();
    // The rows are 60/(i+j−1), and the right-hand side belongs to the solution 1.1, 1.2, 1.3: 66 +
    // 36 + 26 = 128.
    EXPECT_EQ(Row(Form1->StringGrid2, 1, 1, 4), (QStringList{"60", "30", "20", "128"}));
    EXPECT_EQ(Row(Form1->StringGrid2, 3, 1, 4), (QStringList{"20", "15", "12", "55.6"}));
    EXPECT_TRUE(Form1->Label3->text().contains("Гильберта порядка 3"));

    QAction* wilson = Example("Уилсона");
    ASSERT_NE(wilson, nullptr);
    wilson->trigger();
    EXPECT_EQ(Lab().N(), 4);
    // The right-hand side is the row sum, 5 + 7 + 9 + 10 = 31, so the solution is all ones.
    EXPECT_EQ(Row(Form1->StringGrid2, 4, 1, 5), (QStringList{"5", "7", "9", "10", "31"}));
    Form1->StringGrid2->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Lab().N(), 3) << "one undo step takes back the N with the cells";
    EXPECT_EQ(Row(Form1->StringGrid2, 1, 1, 4), (QStringList{"60", "30", "20", "128"}));
    for (const char* name : {"Лоткина", "Паскаля", "Франка", "Молера", "Вандермонда", "Рост 2^(N−1)", "Адамара"})
        EXPECT_NE(Example(name), nullptr) << name;
}

TEST_F(LadderWindowTest, OpensFromTheMenusAndItsKeyWithEveryFigure)
{
    const DecimalMarkScope mark(',');
    Example("Уилсона")->trigger();
    Click(Form1->BitBtn1);
    for (toolkit::StringGrid* grid : {Form1->StringGrid2, Form1->StringGrid1, Form2->StringGrid1})
        EXPECT_TRUE(MenuEntries(grid).contains("Точность в разных форматах…")) << grid->accessibleName().toStdString();
    Activate(Form1);
    QTest::keyClick(Form1, Qt::Key_F8);
    ASSERT_TRUE(LadderWindow != nullptr && LadderWindow->isVisible());
    // The largest row sum of the matrix is 33 and that of its inverse 136; 33 · 136 = 4488.
    EXPECT_EQ(LadderWindow->Condition->text(), "Число обусловленности κ∞ = 4488");
    ASSERT_EQ(LadderWindow->Table->Rows(), 7);
    ASSERT_EQ(LadderWindow->Table->Cols(), 4);
    EXPECT_EQ(LadderWindow->Table->model()->headerData(3, Qt::Vertical).toString(), "шестибайтовый, как в программе");
    EXPECT_EQ(LadderWindow->Table->model()->headerData(3, Qt::Horizontal).toString(), "полный");
    EXPECT_TRUE(LadderWindow->Table->model()->data(LadderWindow->Table->model()->index(3, 3), Qt::ToolTipRole)
                    .toString()
                    .contains("Обратная погрешность"));
    Activate(LadderWindow);
    const QStringList lines = Copied().split('\n', Qt::SkipEmptyParts);
    // One line for the condition number, one for the headings and one per table cell: 2 + 7 · 4 =
    // 30.
    ASSERT_EQ(lines.size(), 30);
    EXPECT_EQ(lines[0], "Число обусловленности κ∞\t4488");
    EXPECT_TRUE(lines[1].startsWith("Формат\tВыбор ведущего\t"));
}

TEST_F(LadderWindowTest, FollowsEverySolveAndShowsNothingStaleAfterAnEdit)
{
    const DecimalMarkScope mark('.');
    EnterSystem({{"2", "1", "3"}, {"1", "3", "4"}});
    Click(Form1->BitBtn1);
    TLadderWindow::Open(Form1, Lab());
    ASSERT_NE(LadderWindow->Shown(), nullptr);
    // The row-sum norm is 4 and that of the inverse 4/5, giving 3.2. With the 4 typed below they
    // become 5 and 5/11, giving 2.27273.
    EXPECT_EQ(LadderWindow->Condition->text(), "Число обусловленности κ∞ = 3.2");

    Form1->StringGrid2->SetCell(1, 1, "4");
    LetItFollow();
    EXPECT_EQ(LadderWindow->Shown(), nullptr);
    EXPECT_EQ(LadderWindow->Table->Rows(), 0);
    EXPECT_TRUE(LadderWindow->State->text().startsWith("Система изменилась"));
    Activate(LadderWindow);
    EXPECT_EQ(Copied(), "—") << "nothing stale to copy";

    Click(Form1->BitBtn1);
    LetItFollow();
    ASSERT_NE(LadderWindow->Shown(), nullptr);
    EXPECT_EQ(LadderWindow->Condition->text(), "Число обусловленности κ∞ = 2.27273");
}

}  // namespace
