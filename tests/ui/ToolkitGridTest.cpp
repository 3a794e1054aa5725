#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "ui/toolkit/StringGrid.h"

using toolkit::StringGrid;

namespace {

// A window with a field before the grid, so that focus can enter the grid from another control.
struct GridWindow {
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    StringGrid* grid;

    explicit GridWindow(bool editable)
        : grid(new StringGrid(&window, 7, 6, 1, 1, 50, 21, editable))
    {
        field->setGeometry(0, 0, 100, 20);
        grid->setGeometry(0, 30, 360, 135);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void Type(const QString& keys)
    {
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }

    // The cell editor commits on Enter through a queued call.
    void Press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }

    void Select(int col, int row)
    {
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentIndex(grid->model()->index(row, col));
    }
};

QString Shown(const StringGrid& grid, int col, int row)
{
    return grid.model()->index(row, col).data().toString();
}

}  // namespace

TEST(StringGrid, KeepsTextsOutsideItsSizeAndShowsThemAgain)
{
    StringGrid grid(nullptr, 7, 6, 1, 1, 50, 21, true);
    grid.SetCell(6, 0, "B");
    grid.SetCell(6, 5, "42");
    grid.SetCell(9, 9, "far");

    grid.SetColCount(4);
    grid.SetRowCount(3);
    EXPECT_EQ(grid.model()->columnCount(), 4);
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.Cell(6, 5), "42");

    grid.SetColCount(10);
    grid.SetRowCount(10);
    EXPECT_EQ(Shown(grid, 6, 0), "B");
    EXPECT_EQ(Shown(grid, 6, 5), "42");
    EXPECT_EQ(Shown(grid, 9, 9), "far");
    EXPECT_EQ(Shown(grid, 5, 5), "");
}

TEST(StringGrid, TypingReplacesTheCellTextAndEnterStoresIt)
{
    GridWindow w(true);
    w.grid->SetCell(2, 3, "99");
    w.Select(2, 3);
    w.Type("-1.5e3");
    EXPECT_EQ(w.grid->Cell(2, 3), "99") << "stored only when committed";
    w.Press(Qt::Key_Return);
    EXPECT_EQ(w.grid->Cell(2, 3), "-1.5e3");
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
}

TEST(StringGrid, HeaderAndReadOnlyCellsCannotBeEditedOrReached)
{
    GridWindow editable(true);
    editable.Select(1, 1);
    editable.Press(Qt::Key_Left);
    editable.Press(Qt::Key_Up);
    EXPECT_EQ(editable.grid->currentIndex(), editable.grid->model()->index(1, 1));
    for (const auto& [col, row] : {std::pair{0, 0}, {0, 3}, {3, 0}})
        EXPECT_FALSE(editable.grid->model()->flags(editable.grid->model()->index(row, col)) & Qt::ItemIsEditable)
            << col << "," << row;

    GridWindow readOnly(false);
    readOnly.Select(2, 2);
    readOnly.Type("7");
    readOnly.Press(Qt::Key_Return);
    EXPECT_EQ(readOnly.grid->Cell(2, 2), "");
}

TEST(StringGrid, EnteredOnlyWhenFocusComesFromAnotherControlOfTheWindow)
{
    GridWindow w(true);
    QSignalSpy entered(w.grid, &StringGrid::Entered);
    w.field->setFocus(Qt::OtherFocusReason);

    w.grid->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(entered.count(), 1);

    w.grid->setCurrentIndex(w.grid->model()->index(1, 1));
    w.Type("5");
    w.Press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
    EXPECT_EQ(entered.count(), 1) << "back from the cell editor";

    QWidget other;
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
    EXPECT_EQ(entered.count(), 1) << "window activation";

    w.field->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, QPoint(75, 30));
    EXPECT_EQ(entered.count(), 2);
}
