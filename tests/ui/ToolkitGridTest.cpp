/*
 * Drives the string grid as a user does, with keys, clicks and its context menu, and compares the
 * stored texts, the selection, the clipboard and the undo history. GridWindow supplies an active
 * window with a grid of six by five value cells and the helpers that type, press and select in it;
 * UseMenu opens the menu and picks a command. The window must be active, since keys go to
 * whichever widget has the focus, be it the grid or its open cell editor. Cells are addressed by
 * column and then row, while the model's index takes the row first.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QSignalSpy>
#include <QToolTip>
#include <QTest>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <tuple>

#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/GridActions.h"
#include "ui/toolkit/ReadOnlyField.h"
#include "ui/toolkit/StringGrid.h"

using toolkit::StringGrid;

namespace {

// A window with a field before the grid, so that focus can enter the grid from another control.
struct GridWindow {
    // Declared before the two pointers because members are built in this order and both children
    // need their parent. The window deletes them.
    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
    StringGrid* grid;

    // Seven columns and six rows with one header column and one header row leave columns 1 to 6
    // and rows 1 to 5 for values. Cells are 50 wide and 21 high.
    explicit GridWindow(bool editable)
        : grid(new StringGrid(&window, 7, 6, 1, 1, 50, 21, editable))
    {
        field->setGeometry(0, 0, 100, 20);
        grid->setGeometry(0, 30, 360, 135);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The focus is looked up again for every key: the first one opens the cell editor, and the
    // rest have to go there. Keys are sent as Latin-1, so Cyrillic text cannot be typed this way.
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

    // Select comes first, because it gives the grid the focus and sets the current cell, and
    // setting that can change the selection. The block then replaces whatever is selected, with
    // its top left cell still current.
    void SelectBlock(int left, int top, int right, int bottom)
    {
        Select(left, top);
        grid->selectionModel()->select(QItemSelection(grid->model()->index(top, left), grid->model()->index(bottom, right)),
                                       QItemSelectionModel::ClearAndSelect);
    }

    // Each text tells its place, column digit first: column 2, row 3 holds "23". These are writes
    // from outside the undo history, so a filled grid starts with nothing to undo.
    void Fill()
    {
        for (int c = 1; c < 7; ++c)
            for (int r = 1; r < 6; ++r)
                grid->SetCell(c, r, QString::number(10 * c + r));
    }
};

// Goes through the model, so it sees what the grid displays at its present size, where Cell reads
// the stored text.
QString Shown(const StringGrid& grid, int col, int row)
{
    return grid.model()->index(row, col).data().toString();
}

// One line of a context menu: "-" for a separator, else its text, its key and "off" when greyed.
QString Line(const QAction* action)
{
    if (action->isSeparator())
        return "-";
    QString line = action->text();
    if (!action->shortcut().isEmpty())
        line += " " + action->shortcut().toString();
    return action->isEnabled() ? line : line + " off";
}

// Opens the grid's context menu over a cell, reads it, and clicks the item with the
// given text if it is enabled; else closes the menu.
QStringList UseMenu(StringGrid* grid, int col, int row, const QString& choose = {})
{
    QStringList lines;
    // Queued before the menu is opened, because the menu holds up sendEvent below in its own event
    // loop; the timer fires inside that loop, reads the menu and ends it. If no menu came up, the
    // list stays empty.
    QTimer::singleShot(0, grid, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            // The entries are read before the click, so they show the states from before the
            // chosen command ran.
            lines << Line(action);
            if (action->text() == choose && action->isEnabled())
                chosen = action;
        }
        if (chosen != nullptr)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    // The event goes to the viewport, so the point is in the viewport's coordinates; the global
    // one is passed along with it.
    const QPoint at = grid->visualRect(grid->model()->index(row, col)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    return lines;
}

}  // namespace

TEST(StringGrid, KeepsTextsOutsideItsSizeAndShowsThemAgain)
{
    StringGrid grid(nullptr, 7, 6, 1, 1, 50, 21, true);
    grid.SetCell(6, 0, "B");
    grid.SetCell(6, 5, "42");
    // Outside the seven by six grid from the start; the text is kept and appears once the grid has
    // ten columns and rows.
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
    // A cell that came back into sight without ever being written shows an empty text.
    EXPECT_EQ(Shown(grid, 5, 5), "");
}

// The first key starts a new text: the old "99" is gone and not a part of what is stored, yet it
// remains the cell's text until Enter.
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
    // From the first value cell, Left and Up would lead into the headers; the current cell has to
    // stay where it is.
    editable.Press(Qt::Key_Left);
    editable.Press(Qt::Key_Up);
    EXPECT_EQ(editable.grid->currentIndex(), editable.grid->model()->index(1, 1));
    for (const auto& [col, row] : {std::pair{0, 0}, {0, 3}, {3, 0}})
        EXPECT_FALSE(editable.grid->model()->flags(editable.grid->model()->index(row, col)) & Qt::ItemIsEditable)
            << col << "," << row;

    GridWindow readOnly(false);
    readOnly.Select(2, 2);
    // No editor opens in a read-only grid, so neither the key nor the Enter after it leaves a text
    // in the cell.
    readOnly.Type("7");
    readOnly.Press(Qt::Key_Return);
    EXPECT_EQ(readOnly.grid->Cell(2, 2), "");
}

// Entered tells of focus that came from another control. Tab and a mouse click from the field
// count, one each; a closing cell editor and a window that becomes active again both return focus
// to the grid and must not.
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

    // Focus has to leave the grid first, or the click below would not be an entry.
    w.field->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, QPoint(75, 30));
    EXPECT_EQ(entered.count(), 2);
}

TEST(StringGrid, CopiesTheSelectedRectangleWithoutHeadersAndCtrlASelectsEveryValueCell)
{
    // Copying and selecting all work alike in an editable and a read-only grid.
    for (const bool editable : {true, false}) {
        GridWindow w(editable);
        w.Fill();
        w.SelectBlock(2, 3, 3, 4);
        QTest::keyClick(w.grid, Qt::Key_C, Qt::ControlModifier);
        // Columns are separated by tabs and rows by line feeds. With the column digit first,
        // columns 2 and 3 of row 3 give "23" and "33".
        EXPECT_EQ(QApplication::clipboard()->text(), "23\t33\n24\t34");

        QTest::keyClick(w.grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w.grid, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        // Five value rows and no sixth, empty piece: the copied text does not end with a line
        // feed.
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines[0], "11\t21\t31\t41\t51\t61");
        EXPECT_EQ(lines[4], "15\t25\t35\t45\t55\t65");
    }
}

// A run of Tabs remembers its first column. Typing starts in column 2, two Tabs lead to column 4,
// and Enter then goes to row 2 of column 2, not of column 4.
TEST(StringGrid, EnterMovesDownAndBackToTheColumnWhereTheTabRunBegan)
{
    GridWindow w(true);
    w.Select(2, 1);
    w.Type("1");
    w.Press(Qt::Key_Tab);
    w.Type("2");
    w.Press(Qt::Key_Tab);
    w.Type("3");
    w.Press(Qt::Key_Return);
    EXPECT_EQ(w.grid->currentIndex(), w.grid->model()->index(2, 2));
    w.Type("4");
    w.Press(Qt::Key_Return);
    EXPECT_EQ(w.grid->currentIndex(), w.grid->model()->index(3, 2)) << "a plain Enter stays in its column";
    EXPECT_EQ((QStringList{w.grid->Cell(2, 1), w.grid->Cell(3, 1), w.grid->Cell(4, 1), w.grid->Cell(2, 2)}),
              (QStringList{"1", "2", "3", "4"}));

    // Row 5 is the last one, so Enter stores the text and has no row to move to.
    w.Select(4, 5);
    w.Type("9");
    w.Press(Qt::Key_Return);
    EXPECT_EQ(w.grid->currentIndex(), w.grid->model()->index(5, 4)) << "the last row stays";
    EXPECT_EQ(w.grid->Cell(4, 5), "9");

    // Escape drops the open editor's text: "9" stays stored, and the focus is back in the grid.
    w.Type("8");
    w.Press(Qt::Key_Escape);
    EXPECT_EQ(w.grid->Cell(4, 5), "9");
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
}

TEST(StringGrid, DeleteAndBackspaceClearTheSelectionAndUndoBringsItBack)
{
    GridWindow w(true);
    w.Fill();
    QSignalSpy written(w.grid, &StringGrid::Written);
    w.SelectBlock(1, 1, 2, 2);
    w.Press(Qt::Key_Delete);
    // The third cell lies just outside the block and keeps its text.
    EXPECT_EQ((QStringList{w.grid->Cell(1, 1), w.grid->Cell(2, 2), w.grid->Cell(3, 1)}), (QStringList{"", "", "31"}));
    w.Select(5, 5);
    w.Press(Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), w.grid) << "no editor opened";
    EXPECT_EQ(w.grid->Cell(5, 5), "");
    // Written comes once for a whole step, not for each cell: clearing four cells and then one
    // makes two signals, and the two undos below bring them to four.
    EXPECT_EQ(written.count(), 2);

    // Undo takes back the latest step first, so the single cell returns while the block is still
    // empty; the next undo restores all four cells of the block together.
    QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.grid->Cell(5, 5), "55");
    EXPECT_EQ(w.grid->Cell(1, 1), "");
    QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ((QStringList{w.grid->Cell(1, 1), w.grid->Cell(2, 1), w.grid->Cell(1, 2), w.grid->Cell(2, 2)}),
              (QStringList{"11", "21", "12", "22"}));
    EXPECT_EQ(written.count(), 4);

    GridWindow readOnly(false);
    readOnly.Fill();
    readOnly.Select(2, 2);
    readOnly.Press(Qt::Key_Delete);
    EXPECT_EQ(readOnly.grid->Cell(2, 2), "22");
}

// Typing is a step of its own; a commit that changes nothing is none, and a write
// of the program's own outside any step ends the history it would falsify.
TEST(StringGrid, TypedCellsAreStepsThatUndoAndRedoWalk)
{
    GridWindow w(true);
    w.Fill();
    // Enter moves the current cell down, so each use selects its cell anew.
    const auto type = [&](int col, int row, const QString& text) {
        w.Select(col, row);
        w.Type(text);
        w.Press(Qt::Key_Return);
    };
    type(2, 2, "7");
    type(3, 3, "8");
    // Enters the text the cell already holds, and F2 with Enter below commits a text unchanged.
    // Neither is a step, so there are two steps in all and the third undo finds nothing to take
    // back.
    type(3, 3, "8");
    w.Select(2, 3);
    w.Press(Qt::Key_F2);
    w.Press(Qt::Key_Return);
    const auto cells = [&] { return QStringList{w.grid->Cell(2, 2), w.grid->Cell(3, 3)}; };
    ASSERT_EQ(cells(), (QStringList{"7", "8"}));

    QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cells(), (QStringList{"7", "33"})) << "the unchanged commits were no steps";
    QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cells(), (QStringList{"22", "33"}));
    QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cells(), (QStringList{"22", "33"}));
    // Redo has two shortcuts, Ctrl+Y and Ctrl+Shift+Z; each brings back one of the two steps.
    QTest::keyClick(w.grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(cells(), (QStringList{"7", "33"}));
    QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cells(), (QStringList{"7", "8"}));
    EXPECT_FALSE(w.grid->Actions()->Redo()->isEnabled());
    QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cells(), (QStringList{"7", "8"})) << "nothing to redo is no undo";

    // Fill already put "44" here, so this write changes nothing. The next one does change the cell
    // and empties the history, after which Ctrl+Z must leave both the typed cells and the
    // program's text alone.
    w.grid->SetCell(4, 4, "44");
    EXPECT_TRUE(w.grid->Actions()->Undo()->isEnabled()) << "a write that changes nothing keeps the history";
    w.grid->SetCell(4, 4, "program");
    EXPECT_FALSE(w.grid->Actions()->Undo()->isEnabled());
    QTest::keyClick(w.grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cells(), (QStringList{"7", "8"}));
    EXPECT_EQ(w.grid->Cell(4, 4), "program");
}

// A text of several cells does not go into the editor: the editor closes, its "5" is dropped, and
// the block is written from the cell that was being edited. The carriage returns do not end up in
// the cells.
TEST(StringGrid, PastingABlockIntoAnOpenEditorWritesTheBlock)
{
    GridWindow w(true);
    w.Select(2, 2);
    w.Type("5");
    QApplication::clipboard()->setText("1\t2\r\n3\t4\r\n");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.grid);
    EXPECT_EQ((QStringList{w.grid->Cell(2, 2), w.grid->Cell(3, 2), w.grid->Cell(2, 3), w.grid->Cell(3, 3)}),
              (QStringList{"1", "2", "3", "4"}));

    // A single value goes into the text being typed, as in any field.
    w.Select(5, 5);
    w.Type("5");
    QApplication::clipboard()->setText("e3");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    w.Press(Qt::Key_Return);
    // The clipboard's "e3" joined the typed "5" in the editor and was stored by Enter.
    EXPECT_EQ(w.grid->Cell(5, 5), "5e3");
}

TEST(StringGrid, ReadOnlyCurrentCellIsNoSelectionUntilTheUserMakesOne)
{
    GridWindow readOnly(false);
    // The read-only grid starts with nothing selected; a click makes the clicked cell the
    // selection. The editable grid below has one selected cell from the start.
    EXPECT_TRUE(readOnly.grid->selectionModel()->selectedIndexes().isEmpty());
    QTest::mouseClick(readOnly.grid->viewport(), Qt::LeftButton, {},
                      readOnly.grid->visualRect(readOnly.grid->model()->index(2, 3)).center());
    EXPECT_EQ(readOnly.grid->selectionModel()->selectedIndexes(), QModelIndexList{readOnly.grid->model()->index(2, 3)});

    GridWindow editable(true);
    EXPECT_EQ(editable.grid->selectionModel()->selectedIndexes().size(), 1);
}

// A cut text keeps its sign and its whole exponent; the cell's own text stays whole.
TEST(StringGrid, ACutCellShowsItsSignAndExponentAndOffersTheWholeTextAsATooltip)
{
    GridWindow w(false);
    // The cut depends on text widths, so the font is fixed before any text is measured.
    w.grid->setFont(toolkit::WindowFont(11));
    const QString cut[] = {"1,00000000000024E-38", "-3,63797880709171E-12", "-1.70141183460469E+38", "-2,93873587705572e-39"};
    for (const QString& text : cut) {
        w.grid->SetCell(1, 1, text);
        const QString shown = w.grid->ShownText(1, 1);
        SCOPED_TRACE(text.toStdString() + " shown as " + shown.toStdString());
        // From the exponent letter to the end: "1,00000000000024E-38" gives "E-38", and the shown
        // text must end with an ellipsis and that. Capital and small letters and both decimal
        // marks occur among the samples.
        const QString exponent = text.mid(text.lastIndexOf(QRegularExpression("[eE]")));
        EXPECT_TRUE(shown.endsWith(QChar(0x2026) + exponent));
        EXPECT_EQ(shown.front(), text.front());
        // The shortened text is measured in the grid's own font and has to stay inside the column,
        // which is 50 wide.
        EXPECT_LE(w.grid->fontMetrics().horizontalAdvance(shown), 44);
        EXPECT_EQ(w.grid->Cell(1, 1), text);
    }
    // The loop left its last sample in this cell; the tooltip check below expects this one.
    w.grid->SetCell(1, 1, "1,00000000000024E-38");
    w.grid->SetCell(2, 1, "0,100000000000023");
    EXPECT_TRUE(w.grid->ShownText(2, 1).startsWith("0,1"));
    // Without an exponent there is nothing to keep at the end, so the ellipsis comes last.
    EXPECT_TRUE(w.grid->ShownText(2, 1).endsWith(QChar(0x2026)));
    w.grid->SetCell(3, 1, "-25");
    EXPECT_EQ(w.grid->ShownText(3, 1), "-25");
    // More than a million digits, far beyond the column; the shown text is still no longer than
    // that of a short cut number.
    w.grid->SetCell(4, 1, QString(1 << 20, '7'));
    EXPECT_EQ(w.grid->ShownText(4, 1).size(), w.grid->ShownText(2, 1).size());

    // Returns the text of the tooltip a cell brings up, or an empty string if none appears. An
    // earlier tooltip may take a moment to vanish, so it is waited out; its text would otherwise
    // be taken for this cell's.
    const auto tip = [&](int col, int row) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = w.grid->visualRect(w.grid->model()->index(row, col)).center();
        QHelpEvent event(QEvent::ToolTip, at, w.grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(w.grid->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tip(1, 1), "1,00000000000024E-38");
    EXPECT_EQ(tip(3, 1), "") << "a text that fits needs no tooltip";
    EXPECT_EQ(tip(4, 1).size(), 201) << "a megabyte is shortened in the tooltip only";
    QToolTip::hideText();

    // The model's role answers apart from the tooltip event: "-25" fits and shows no tooltip, yet
    // the role returns it. Headers and empty cells return no value at all.
    const auto role = [&](int col, int row) { return w.grid->model()->index(row, col).data(Qt::ToolTipRole); };
    EXPECT_EQ(role(3, 1).toString(), "-25");
    EXPECT_FALSE(role(1, 0).isValid()) << "header";
    EXPECT_FALSE(role(5, 5).isValid()) << "empty";
}

TEST(StringGrid, ACutFieldShowsItsBeginningAndOffersItsTextAsATooltip)
{
    QWidget window;
    toolkit::ReadOnlyField field(&window);
    field.setGeometry(0, 0, 60, 24);
    window.show();
    for (const auto& [text, cut] : {std::pair{QString("1,5"), false}, {QString("-3,63797880709171E-12"), true}}) {
        field.setText(text);
        EXPECT_EQ(field.CutsText(), cut);
        // QLineEdit leaves the cursor at the end after setText, which would scroll a long text to
        // its last digits; the field has to put it back to the start.
        EXPECT_EQ(field.cursorPosition(), 0) << "the sign and leading digits in sight";
        // The cursor rectangle shows where position 0 is drawn. If it stands left of the width of
        // "-3", the field is not scrolled.
        EXPECT_LT(field.inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), field.fontMetrics().horizontalAdvance("-3")) << text.toStdString();
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), field.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&field, &event);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), cut ? text : QString());
    }
    QToolTip::hideText();
}

TEST(StringGrid, AssistiveTechnologyReadsACellWithItsHeaders)
{
    GridWindow w(true);
    for (int c = 1; c < 7; ++c)
        w.grid->SetCell(c, 0, "K" + QString::number(c));
    for (int r = 1; r < 6; ++r)
        w.grid->SetCell(0, r, "Ур-е:" + QString::number(r));
    w.grid->SetCell(1, 2, "-4,5");

    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(w.grid);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    // Takes the row first and counts the header row and column, so row 2, column 1 is the cell
    // written above as column 1, row 2.
    QAccessibleInterface* cell = table->tableInterface()->cellAt(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "-4,5");
    // The description joins the row header and the column header, in this order, while the name is
    // the value alone.
    EXPECT_EQ(cell->text(QAccessible::Description), "Ур-е:2, K1");
    const QList<QAccessibleInterface*> columnHeaders = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(columnHeaders.size(), 1);
    EXPECT_EQ(columnHeaders[0]->text(QAccessible::Name), "K1");
    const QList<QAccessibleInterface*> rowHeaders = cell->tableCellInterface()->rowHeaderCells();
    ASSERT_EQ(rowHeaders.size(), 1);
    EXPECT_EQ(rowHeaders[0]->text(QAccessible::Name), "Ур-е:2");
    // The header cells are handed out unregistered; their reader owns them.
    for (QAccessibleInterface* header : columnHeaders + rowHeaders)
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
}

TEST(StringGrid, TheContextMenuOffersTheCommandsWithTheirKeysAndStates)
{
    GridWindow w(true);
    w.Fill();
    // With an empty clipboard there is nothing to paste, so that entry is greyed; undo and redo
    // are greyed because filling the grid leaves no steps.
    QApplication::clipboard()->clear();
    w.Select(2, 2);
    EXPECT_EQ(UseMenu(w.grid, 2, 2), (QStringList{"Отменить Ctrl+Z off", "Повторить Ctrl+Y off", "-", "Вырезать Ctrl+X",
                                                  "Копировать Ctrl+C", "Вставить Ctrl+V off", "Удалить Del", "-",
                                                  "Выделить всё Ctrl+A"}));

    GridWindow readOnly(false);
    // A read-only grid leaves out the commands that would change it and does not just grey them.
    EXPECT_EQ(UseMenu(readOnly.grid, 1, 1), (QStringList{"Копировать Ctrl+C", "-", "Выделить всё Ctrl+A"}));

    // A window's own action comes after the grid's, apart from them.
    QAction exact("Свой пункт");
    // The grid does not own an action added this way. It is destroyed before the grid's window,
    // being declared later, and takes itself off the grid then.
    readOnly.grid->addAction(&exact);
    const QStringList lines = UseMenu(readOnly.grid, 1, 1);
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"-", "Свой пункт"}));
}

// Every command through the menu, one after another, as a person would use them.
TEST(StringGrid, TheMenuCommandsCopyCutPasteDeleteUndoRedoAndSelectAll)
{
    GridWindow w(true);
    w.Fill();
    w.SelectBlock(2, 2, 3, 3);
    UseMenu(w.grid, 2, 2, "Копировать");
    EXPECT_EQ(QApplication::clipboard()->text(), "22\t32\n23\t33");

    UseMenu(w.grid, 2, 2, "Вырезать");
    EXPECT_EQ(QApplication::clipboard()->text(), "22\t32\n23\t33");
    EXPECT_EQ((QStringList{w.grid->Cell(2, 2), w.grid->Cell(3, 3)}), (QStringList{"", ""}));

    // The block of two by two, now on the clipboard from the cut, just fits at the corner: it
    // covers columns 5 and 6 and rows 4 and 5.
    w.Select(5, 4);
    UseMenu(w.grid, 5, 4, "Вставить");
    EXPECT_EQ((QStringList{w.grid->Cell(5, 4), w.grid->Cell(6, 5)}), (QStringList{"22", "33"}));

    w.Select(1, 1);
    UseMenu(w.grid, 1, 1, "Удалить");
    EXPECT_EQ(w.grid->Cell(1, 1), "");

    // Cut, paste and delete are three steps; copying is none. The cells watched are one for each
    // step: (1, 1) was deleted, (2, 2) cut and (5, 4) pasted over. Undo restores them in the order
    // delete, paste, cut, and redo repeats cut, paste, delete, so exactly one of the three texts
    // changes at each command.
    for (const auto& [command, k11, k22, k54] : {std::tuple{"Отменить", "11", "", "22"},
                                                 {"Отменить", "11", "", "54"},
                                                 {"Отменить", "11", "22", "54"},
                                                 {"Повторить", "11", "", "54"},
                                                 {"Повторить", "11", "", "22"},
                                                 {"Повторить", "", "", "22"}}) {
        UseMenu(w.grid, 1, 1, command);
        EXPECT_EQ((QStringList{w.grid->Cell(1, 1), w.grid->Cell(2, 2), w.grid->Cell(5, 4)}), (QStringList{k11, k22, k54}))
            << command;
    }
    EXPECT_TRUE(UseMenu(w.grid, 1, 1).contains("Повторить Ctrl+Y off"));

    UseMenu(w.grid, 1, 1, "Выделить всё");
    // Six columns by five rows of value cells; the headers are not selected.
    EXPECT_EQ(w.grid->selectionModel()->selectedIndexes().size(), 30);
}
