#include "MainFixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QScrollBar>
#include <functional>
#include <map>
#include <ostream>
#include <utility>

#include "ShownState.h"
#include "tests/core/DecimalMarkScope.h"

namespace {

const QString NotSolved = "Система не решена !";
const QString Clipped = "Часть вставки вне системы отброшена !";

using Cells = std::map<std::pair<int, int>, QString>;

struct CellsOfBlock {
    int cols;
    int rows;
};

// Every value cell the system grid keeps, shown or hidden, that holds a text.
Cells ValueCells()
{
    Cells cells;
    for (int c = 1; c <= MaxUnknowns + 3; ++c)
        for (int r = 1; r <= MaxUnknowns + 2; ++r)
            if (!Form1->StringGrid2->Cell(c, r).isEmpty())
                cells[{c, r}] = Form1->StringGrid2->Cell(c, r);
    return cells;
}

// A block of rows x cols texts, "r.c" in each, separated as given.
QString Block(int rows, int cols, const QString& separator = "\t", const QString& lineEnd = "\r\n")
{
    QString text;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c)
            text += QString::number(r) + "." + QString::number(c) + (c < cols ? separator : lineEnd);
    }
    return text;
}

Cells BlockCells(int rows, int cols, int fromCol = 1, int fromRow = 1)
{
    Cells cells;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            cells[{fromCol + c - 1, fromRow + r - 1}] = QString::number(r) + "." + QString::number(c);
    return cells;
}

class MainGridTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    static toolkit::StringGrid* Grid() { return Form1->StringGrid2; }

    static void Current(int col, int row)
    {
        Grid()->setFocus(Qt::OtherFocusReason);
        Grid()->setCurrentIndex(Grid()->model()->index(row, col));
    }

    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    static void PasteAt(int col, int row, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        Current(col, row);
        Key(Qt::Key_V);
    }

    // Sizes, headers and texts of N as a move of the track bar leaves them.
    static void ExpectSizedFor(int n)
    {
        EXPECT_EQ(Form1->Unknowns, n);
        EXPECT_EQ(Form1->TrackBar1->Position(), n);
        EXPECT_EQ(Form1->Edit1->text(), QString::number(n));
        EXPECT_EQ(Grid()->ColCount(), n + 2);
        EXPECT_EQ(Grid()->size(), QSize(51 * n + 105, 22 * n + 25));
        EXPECT_EQ(Form1->frameGeometry().size(), QSize(std::max(465, 51 * n + 127), 22 * n + 203));
        EXPECT_EQ(Row(Grid(), 0, 1, n + 1), Numbered("K", 1, n) + QStringList{"B"});
        EXPECT_EQ(Column(Grid(), 0, 1, n), Numbered("Ур-е:", 1, n));
        EXPECT_EQ(Row(Form1->StringGrid1, 0, 0, n - 1), Numbered("X", 1, n));
        EXPECT_EQ(Row(Form2->StringGrid1, 0, 0, n - 1), Numbered("P", 1, n));
    }
};

struct PasteCase {
    const char* name;
    QString clipboard;
    int col;
    int row;
    int n;
    bool clipped;
    std::function<Cells()> cells;
};

void PrintTo(const PasteCase& c, std::ostream* out)
{
    *out << c.name;
}

class PasteTable : public MainGridTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTable, LeavesTheCellsNAndMessageOfTheBlock)
{
    const PasteCase& p = GetParam();
    const DecimalMarkScope comma(',');
    Click(Form1->BitBtn1);
    ASSERT_NE(Form1->Label3->text(), NotSolved) << "the paste must set the message";
    PasteAt(p.col, p.row, p.clipboard);
    ExpectSizedFor(p.n);
    EXPECT_EQ(ValueCells(), p.cells());
    EXPECT_EQ(Form1->Label3->text(), p.clipped ? Clipped : NotSolved);
}

std::string CaseName(const ::testing::TestParamInfo<PasteCase>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Clipboards, PasteTable,
    ::testing::Values(
        PasteCase{"SpreadsheetRowsWithCrLfAndDecimalCommas", "1,5\t-2\t3E-4\r\n4\t5,25\t6\r\n", 1, 1, 2, false,
                  [] { return Cells{{{1, 1}, "1,5"}, {{2, 1}, "-2"}, {{3, 1}, "3E-4"},
                                    {{1, 2}, "4"}, {{2, 2}, "5,25"}, {{3, 2}, "6"}}; }},
        PasteCase{"SemicolonsOfARussianSpreadsheet", "1,5; 2 ;3\n4;5;6\n7;8;9\n", 1, 1, 5, false,
                  [] { return Cells{{{1, 1}, "1,5"}, {{2, 1}, "2"}, {{3, 1}, "3"}, {{1, 2}, "4"}, {{2, 2}, "5"},
                                    {{3, 2}, "6"}, {{1, 3}, "7"}, {{2, 3}, "8"}, {{3, 3}, "9"}}; }},
        PasteCase{"RunsOfSpaces", "  7   8  9 \n 1 2 3", 1, 1, 2, false,
                  [] { return Cells{{{1, 1}, "7"}, {{2, 1}, "8"}, {{3, 1}, "9"},
                                    {{1, 2}, "1"}, {{2, 2}, "2"}, {{3, 2}, "3"}}; }},
        PasteCase{"ARaggedBlockFillsItsGapsWithEmptyTexts", "1\t2\t3\n4\n5\t6", 1, 1, 5, false,
                  [] { return Cells{{{1, 1}, "1"}, {{2, 1}, "2"}, {{3, 1}, "3"}, {{1, 2}, "4"},
                                    {{1, 3}, "5"}, {{2, 3}, "6"}}; }},
        PasteCase{"TheWholeLargestSystem", Block(20, 21), 1, 1, 20, false, [] { return BlockCells(20, 21); }},
        PasteCase{"ASystemLargerThanTwentyKeepsNAndIsCut", Block(21, 22), 1, 1, 5, true,
                  [] { return BlockCells(5, 6); }},
        PasteCase{"ASystemShapeAwayFromTheFirstCellKeepsN", Block(2, 3), 2, 1, 5, false,
                  [] { return BlockCells(2, 3, 2, 1); }},
        PasteCase{"ABlockRunningOverTheEdgeIsCut", Block(3, 3, ";", "\n"), 5, 4, 5, true, [] {
                      return Cells{{{5, 4}, "1.1"}, {{6, 4}, "1.2"}, {{5, 5}, "2.1"}, {{6, 5}, "2.2"}};
                  }}),
    CaseName);

TEST_F(MainGridTest, CopiedTextsPasteElsewhereAsTheyWere)
{
    RandomSeed = 7;
    SetUnknowns(4);
    Click(Form1->Button1);
    Current(2, 1);
    Grid()->selectionModel()->select(QItemSelection(Grid()->model()->index(1, 2), Grid()->model()->index(2, 4)),
                                     QItemSelectionModel::ClearAndSelect);
    Key(Qt::Key_C);
    const QStringList copied = {Grid()->Cell(2, 1), Grid()->Cell(3, 1), Grid()->Cell(4, 1),
                                Grid()->Cell(2, 2), Grid()->Cell(3, 2), Grid()->Cell(4, 2)};
    PasteAt(1, 3, QApplication::clipboard()->text());
    EXPECT_EQ((QStringList{Grid()->Cell(1, 3), Grid()->Cell(2, 3), Grid()->Cell(3, 3), Grid()->Cell(1, 4),
                           Grid()->Cell(2, 4), Grid()->Cell(3, 4)}),
              copied);
    EXPECT_EQ(Form1->Unknowns, 4);
}

// Undo takes back the paste with the change of N it made, and the clearing.
TEST_F(MainGridTest, UndoTakesBackAPasteWithItsNAndAClearing)
{
    EnterSystem(DecimalSystem());
    const Cells typed = ValueCells();
    PasteAt(1, 1, "1\t2\t3\n4\t5\t6");
    ExpectSizedFor(2);
    Click(Form1->BitBtn1);
    ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");

    Current(1, 1);
    Key(Qt::Key_Z);
    ExpectSizedFor(4);
    EXPECT_EQ(ValueCells(), typed);
    EXPECT_EQ(Form1->Label3->text(), NotSolved);

    Current(2, 2);
    Grid()->selectionModel()->select(QItemSelection(Grid()->model()->index(2, 2), Grid()->model()->index(4, 5)),
                                     QItemSelectionModel::ClearAndSelect);
    Key(Qt::Key_Delete, {});
    EXPECT_EQ(Grid()->Cell(5, 4), "");
    EXPECT_EQ(Grid()->Cell(1, 1), "0.3");
    Key(Qt::Key_Z);
    EXPECT_EQ(ValueCells(), typed);

    // Auto-fill and the track bar start a new history.
    PasteAt(1, 1, "9\t9");
    Click(Form1->Button1);
    const Cells filled = ValueCells();
    Current(1, 1);
    Key(Qt::Key_Z);
    EXPECT_EQ(ValueCells(), filled);
    PasteAt(1, 1, "8\t8");
    SetUnknowns(4);
    Current(1, 1);
    Key(Qt::Key_Z);
    EXPECT_EQ(Grid()->Cell(1, 1), "8");
}

// The pasted texts are the typed texts, so the solve gives the same bits.
TEST_F(MainGridTest, SolvingAPastedSystemGivesTheBitsOfTypingIt)
{
    for (const char mark : {'.', ','}) {
        SCOPED_TRACE(mark);
        const DecimalMarkScope scope(mark);
        SystemText system = DecimalSystem();
        QString clipboard;
        for (QStringList& row : system) {
            row.replaceInStrings(".", QString(QChar::fromLatin1(mark)));
            clipboard += row.join('\t') + "\r\n";
        }
        EnterSystem(system);
        Click(Form1->BitBtn1);
        ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
        const TVector typed = X;

        SetUnknowns(1);
        Click(Form1->Button1);
        PasteAt(1, 1, clipboard);
        ASSERT_EQ(Form1->Unknowns, 4);
        Click(Form1->BitBtn1);
        ASSERT_EQ(Form1->Label3->text(), "Система успешно решена:");
        for (int q = 1; q <= 4; ++q)
            EXPECT_TRUE(SameBytes(X[q], typed[q])) << q;

        Form1->StringGrid1->setFocus();
        Key(Qt::Key_A);
        Key(Qt::Key_C);
        EXPECT_EQ(QApplication::clipboard()->text(), Row(Form1->StringGrid1, 1, 0, 3).join('\t'));
    }
}

// A hostile clipboard writes value cells only and nothing else.
TEST_F(MainGridTest, AHostileClipboardWritesOnlyValueCells)
{
    QString controls;
    while (controls.size() < 5 << 20)
        controls += QString::fromUtf8("\x01\x7f;\x1b\x08\r");
    QString columns;
    for (int c = 0; c < 10000; ++c)
        columns += "1 ";
    const QString oneLine(1 << 20, QChar(u'ж'));

    for (const QString& text : {controls, columns, oneLine}) {
        EnterSystem(DecimalSystem());
        Click(Form1->BitBtn1);
        const ShownState before = ShownState::Take();
        Cells expected = ValueCells();
        const CellsOfBlock cut = text == controls ? CellsOfBlock{2, 4} : text == columns ? CellsOfBlock{5, 1}
                                                                                          : CellsOfBlock{1, 1};
        for (int r = 0; r < cut.rows; ++r)
            for (int c = 0; c < cut.cols; ++c)
                expected.erase({1 + c, 1 + r});
        PasteAt(1, 1, text);
        ExpectSizedFor(4);
        Cells after = ValueCells();
        for (int r = 0; r < cut.rows; ++r)
            for (int c = 0; c < cut.cols; ++c)
                after.erase({1 + c, 1 + r});
        EXPECT_EQ(after, expected);
        ShownState now = ShownState::Take();
        EXPECT_EQ(now.message, text == oneLine ? NotSolved : Clipped);
        now.message = before.message;
        EXPECT_EQ(now, before);
        EXPECT_EQ(Grid()->Cell(1, 1).size(), text == oneLine ? oneLine.size() : 1 + (text == controls));
    }
}

// The last grid lines lie just outside the grid; reaching the last column or row
// must not scroll the headers out of sight, at any N.
TEST_F(MainGridTest, TheGridsNeverScroll)
{
    const auto atOrigin = [](const toolkit::StringGrid* grid) {
        return grid->horizontalScrollBar()->value() == 0 && grid->verticalScrollBar()->value() == 0 &&
               grid->indexAt(QPoint(1, 1)) == grid->model()->index(0, 0);
    };
    for (const int n : {5, 20, 1}) {
        SetUnknowns(n);
        Current(n + 1, 1);
        EXPECT_TRUE(atOrigin(Grid())) << "B column at N " << n;
        Key(Qt::Key_End);
        EXPECT_TRUE(atOrigin(Grid())) << "last row at N " << n;
        SetUnknowns(std::max(1, n - 2));
        EXPECT_TRUE(atOrigin(Grid())) << "shrunk from N " << n;
        EXPECT_EQ(Grid()->columnViewportPosition(0), 0);
        SetUnknowns(n);
        EXPECT_TRUE(atOrigin(Grid())) << "grown back to N " << n;
        for (toolkit::StringGrid* grid : {Form1->StringGrid1, Form2->StringGrid1}) {
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(1, n - 1));
            EXPECT_TRUE(atOrigin(grid)) << grid->accessibleName().toStdString() << " at N " << n;
        }
    }
}

TEST_F(MainGridTest, ResultsShowTheirExponentAndEveryControlHasAName)
{
    EnterSystem({{"1E38", "1"}});
    Click(Form1->BitBtn1);
    ASSERT_EQ(Form1->StringGrid1->Cell(0, 1), QString("1,00000000000024E-38").replace(u',', QChar::fromLatin1(DecimalMark)));
    EXPECT_EQ(Form1->StringGrid1->ShownText(0, 1), QString("1") + QChar(0x2026) + "E-38");

    const std::pair<QWidget*, QString> named[] = {
        {Form1->TrackBar1, "Число неизвестных"}, {Form1->Edit1, "Число неизвестных"},
        {Form1->Edit2, "Средняя погрешность"},    {Form1->StringGrid1, "Решение"},
        {Form1->StringGrid2, "Система"},          {Form1->BitBtn1, "Решение системы"},
        {Form2->Edit1, "Максимал."},              {Form2->Edit2, "Минимал."},
        {Form2->StringGrid1, "Погрешности"},      {Form3->TrackBar1, "Число повторных пересчётов"},
        {Form3->Edit2, "До пересчёта"},           {Form3->Edit3, "После"},
        {Form3->Edit4, "Разница"},                {Form3->Chart1, "Диаграмма изменения разницы"},
    };
    for (const auto& [control, name] : named) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), name) << control->objectName().toStdString();
    }
    QAccessibleInterface* solution = QAccessible::queryAccessibleInterface(Form1->StringGrid1);
    EXPECT_EQ(solution->tableInterface()->cellAt(1, 0)->text(QAccessible::Description), "X1");
}

}  // namespace
