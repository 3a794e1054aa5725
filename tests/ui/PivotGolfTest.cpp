#include "StepsFixture.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>

#include "core/DecimalMarkScope.h"
#include "core/EliminationTrace.h"
#include "core/PivotPath.h"
#include "core/StoredNumber.h"
#include "ui/steps/RoundPanel.h"
#include "ui/steps/ScorePanel.h"
#include "ui/steps/StepsWindow.h"
#include "ui/toolkit/TextTable.h"

namespace {

using Pivots = TStepsWindow::Pivots;

// Each strategy takes another first pivot: without choice 1 at (1, 1), down the column 7 at
// (3, 1), the rook 30 at (3, 2), the whole part 40 at (2, 3).
const SystemText FourPaths = {{"1", "2", "3", "6"}, {"4", "5", "40", "49"}, {"7", "30", "9", "46"}};

// Eliminating with the diagonal 1e-20 swamps the second equation: its own 1 and 2 are lost to 1e20.
const SystemText TinyDiagonal = {{"1e-20", "1", "1"}, {"1", "1", "2"}};

// Equation 1 holds a 0 at X3, and eliminating X1 with equation 1 leaves 0 at equation 2, X2.
const SystemText Zeros = {{"1", "1", "0", "2"}, {"2", "2", "3", "7"}, {"1", "3", "1", "5"}};

const QColor CompleteHint(0, 150, 0);

class PivotGolfTest : public StepsWindowFixture {
protected:
    static QPoint Centre(toolkit::TextTable* table, int row, int col)
    {
        return table->visualRect(table->model()->index(row, col)).center();
    }

    // Where the window's platform window sees the matrix's cell.
    static QPoint OnWindow(int row, int col)
    {
        return StepsWindow->Matrix->viewport()->mapTo(StepsWindow, Centre(StepsWindow->Matrix, row, col));
    }

    static void ClickCell(int row, int col)
    {
        QTest::mouseClick(StepsWindow->windowHandle(), Qt::LeftButton, {}, OnWindow(row, col));
    }

    // Through the platform's window, as a real double click comes: a second press follows the first
    // click, and the double click with it.
    static void DoubleClickCell(int row, int col)
    {
        QTest::mouseDClick(StepsWindow->windowHandle(), Qt::LeftButton, {}, OnWindow(row, col));
    }

    static QStringList TableRow(const toolkit::TextTable* table, int row)
    {
        QStringList texts;
        for (int col = 0; col < table->Cols(); ++col)
            texts << table->CellAt(row, col).text;
        return texts;
    }

    static QString RowHeader(const toolkit::TextTable* table, int row)
    {
        return table->model()->headerData(row, Qt::Vertical).toString();
    }

    static QString ColHeader(const toolkit::TextTable* table, int col)
    {
        return table->model()->headerData(col, Qt::Horizontal).toString();
    }

    // The path a strategy takes on the system the last solve received.
    static EliminationTrace PathOf(PivotStrategy strategy)
    {
        TMatrix a{};
        TVector b{};
        ReceivedSystem(Last().trace, a, b);
        return RecordPath(a, b, Last().trace.N, strategy);
    }

    // Every elimination step the window shows, in the order of its equations and unknowns and with
    // its six-byte cells, and then back substitution, is the path's.
    static void ExpectShownPath(const EliminationTrace& path)
    {
        const int n = path.N;
        ASSERT_EQ(static_cast<int>(path.Steps.size()), n);
        ASSERT_EQ(StepsWindow->LastStep(), n + 1);
        Press(Qt::Key_1);
        Press(Qt::Key_Home);
        const toolkit::TextTable* matrix = StepsWindow->Matrix;
        for (int k = 1; k <= n; ++k) {
            Press(Qt::Key_Right);
            ASSERT_EQ(Shown(), QString("Шаг %1 из %2").arg(k).arg(n + 1));
            const EliminationStep& step = path.Steps[static_cast<std::size_t>(k - 1)];
            for (int p = 1; p <= n; ++p) {
                const int row = step.RowOrder[static_cast<std::size_t>(p - 1)];
                ASSERT_EQ(RowHeader(matrix, p - 1), "Ур-е:" + QString::number(row)) << k;
                EXPECT_EQ(ColHeader(matrix, p - 1), "K" + QString::number(step.ColOrder[static_cast<std::size_t>(p - 1)]));
                for (int q = 1; q <= n + 1; ++q) {
                    const int col = q <= n ? step.ColOrder[static_cast<std::size_t>(q - 1)] : n + 1;
                    EXPECT_EQ(matrix->CellAt(p - 1, q - 1).text,
                              QString::fromStdString(
                                  StoredText(step.Cells[static_cast<std::size_t>(EliminationTrace::Index(n, row, col))])))
                        << "step " << k << ", equation " << row << ", column " << col;
                }
            }
        }
        Press(Qt::Key_End);
        ASSERT_EQ(matrix->Rows(), n);
        for (int row = 0; row < n; ++row) {
            const int unknown = RowHeader(matrix, row).mid(1).toInt();
            ASSERT_TRUE(unknown >= 1 && unknown <= n);
            EXPECT_EQ(matrix->CellAt(row, 0).text,
                      QString::fromStdString(StoredText(path.Unknowns[static_cast<std::size_t>(unknown - 1)])));
        }
    }

    // The shown cell a strategy's hint outlines; (-1, -1) when none is, and a failure when more are.
    static QPoint Outlined(const QColor& colour)
    {
        const toolkit::TextTable* matrix = StepsWindow->Matrix;
        QPoint found(-1, -1);
        for (int row = 0; row < matrix->Rows(); ++row)
            for (int col = 0; col < matrix->Cols(); ++col)
                if (matrix->CellAt(row, col).outline == colour) {
                    EXPECT_EQ(found, QPoint(-1, -1)) << "a second outline at " << row << ", " << col;
                    found = QPoint(col, row);
                }
        return found;
    }

    // Runs the round's item and types the seed into the dialog it asks with; gives what it asked.
    static QString StartRoundFromMenu(int seed)
    {
        QAction* round = Example("Раунд из девяти систем");
        if (round == nullptr)
            return "no item";
        QString asked;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&answer, &asked, seed] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            auto* box = dialog != nullptr ? dialog->findChild<QSpinBox*>() : nullptr;
            if (box == nullptr || !dialog->isVisible())
                return;
            answer.stop();
            asked = dialog->labelText();
            box->selectAll();
            QTest::keyClicks(box, QString::number(seed));
            QTest::keyClick(box, Qt::Key_Return);
        });
        answer.start(10);
        round->trigger();
        return asked;
    }
};

TEST_F(PivotGolfTest, EveryNamedStrategyShowsItsOwnPathOnTheSolvedSystem)
{
    const DecimalMarkScope mark('.');
    ASSERT_NO_FATAL_FAILURE(SolveAndOpen(FourPaths));
    struct Case {
        Pivots pivots;
        PivotStrategy strategy;
        Qt::Key key;
        const char* name;
        int row;
        int col;
    };
    const Case cases[] = {
        {Pivots::Column, PivotStrategy::Column, Qt::Key_2, "по столбцу", 3, 1},
        {Pivots::Rook, PivotStrategy::Rook, Qt::Key_3, "ладейный", 3, 2},
        {Pivots::None, PivotStrategy::None, Qt::Key_4, "без выбора", 1, 1},
        {Pivots::Complete, PivotStrategy::Complete, Qt::Key_1, "полный (как в программе)", 2, 3},
    };
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.name);
        const EliminationTrace path = PathOf(shown.strategy);
        ASSERT_FALSE(path.Steps.empty());
        EXPECT_EQ(path.Steps[0].Row, shown.row);
        EXPECT_EQ(path.Steps[0].Col, shown.col);

        // By its key, then by the choice itself, moved there with the keyboard from "свой".
        for (const bool byKey : {true, false}) {
            SCOPED_TRACE(byKey ? "key" : "choice");
            if (byKey) {
                Press(shown.key, Qt::ControlModifier);
            } else {
                Press(Qt::Key_5, Qt::ControlModifier);
                ASSERT_EQ(StepsWindow->Strategy->currentText(), "свой");
                for (int index = static_cast<int>(Pivots::Own); index > static_cast<int>(shown.pivots); --index)
                    QTest::keyClick(StepsWindow->Strategy, Qt::Key_Up);
            }
            EXPECT_EQ(StepsWindow->Strategy->currentText(), shown.name);
            EXPECT_FALSE(StepsWindow->Score->isVisible());
            ASSERT_NO_FATAL_FAILURE(ExpectShownPath(path));
        }
    }

    // Complete pivoting walked again is the program's own solve, bit for bit.
    const EliminationTrace complete = PathOf(PivotStrategy::Complete);
    ASSERT_EQ(complete.Steps.size(), Last().trace.Steps.size());
    for (std::size_t k = 0; k < complete.Steps.size(); ++k)
        for (std::size_t i = 0; i < complete.Steps[k].Cells.size(); ++i)
            EXPECT_TRUE(SameBytes(complete.Steps[k].Cells[i], Last().trace.Steps[k].Cells[i])) << k << ", " << i;
}

TEST_F(PivotGolfTest, ADiagonalPivotThatLosesEveryDigitScoresAsNoChoiceAndWorseThanPar)
{
    const DecimalMarkScope mark('.');
    ASSERT_NO_FATAL_FAILURE(SolveAndOpen(TinyDiagonal));
    Press(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(StepsWindow->Strategy->currentText(), "свой");
    EXPECT_TRUE(StepsWindow->GolfLegend->isVisible());
    EXPECT_EQ(Shown(), "Шаг 1 из 2: выберите ведущий элемент");
    EXPECT_FALSE(StepsWindow->NextButton->isEnabled());
    EXPECT_FALSE(StepsWindow->Score->isVisible());

    DoubleClickCell(0, 0);
    EXPECT_EQ(Shown(), "Шаг 2 из 2: выберите ведущий элемент");
    EXPECT_FALSE(StepsWindow->Score->isVisible()) << "not scored before the last pivot";
    EXPECT_TRUE(StepsWindow->Matrix->CellAt(1, 1).highlighted) << "the cursor waits on the diagonal";
    Press(Qt::Key_Return);
    ASSERT_FALSE(StepsWindow->Choosing());
    EXPECT_EQ(StepsWindow->Game()->Pivots(), (std::vector<PivotCell>{{1, 1}, {2, 2}}));
    ASSERT_TRUE(StepsWindow->Score->isVisible());

    const toolkit::TextTable* score = StepsWindow->Score->Table;
    ASSERT_EQ(score->Rows(), 5);
    ASSERT_EQ(score->Cols(), 3);
    EXPECT_EQ(TableRow(score, 0), TableRow(score, 4)) << "the diagonal is the path without choice";
    EXPECT_NE(TableRow(score, 0)[0], TableRow(score, 1)[0]);
    EXPECT_TRUE(StepsWindow->Score->Verdict->text().startsWith("Хуже пара")) << StepsWindow->Score->Verdict->text().toStdString();

    QTest::mouseClick(StepsWindow->Score->Table->viewport(), Qt::LeftButton, {}, Centre(StepsWindow->Score->Table, 0, 0));
    QApplication::clipboard()->clear();
    Press(Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    ASSERT_EQ(lines.size(), 6) << QApplication::clipboard()->text().toStdString();
    EXPECT_EQ(lines[0], "\tЕд. последнего разряда\tВерных цифр\tРост");
    const char* names[] = {"свой", "полный", "по столбцу", "ладейный", "без выбора"};
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(lines[row + 1].startsWith(QString(names[row]) + '\t')) << lines[row + 1].toStdString();
        EXPECT_EQ(lines[row + 1].section('\t', 1), TableRow(score, row).join('\t'));
    }
}

TEST_F(PivotGolfTest, AZeroIsRefusedTakingBackReplaysTheSameBitsAndTheGreenHintIsPar)
{
    const DecimalMarkScope mark('.');
    ASSERT_NO_FATAL_FAILURE(SolveAndOpen(Zeros));
    Press(Qt::Key_5, Qt::ControlModifier);
    const PivotGame* game = StepsWindow->Game();
    ASSERT_NE(game, nullptr);
    const std::vector<PivotCell> chosen = {{1, 1}, {3, 2}, {2, 3}};

    // The zero of the system at step 1 and the one elimination makes at step 2 are refused; each
    // step is chosen by another gesture.
    const auto play = [game] {
        DoubleClickCell(0, 2);
        EXPECT_EQ(StepsWindow->Notice->text(), "0 не может быть ведущим элементом.");
        EXPECT_TRUE(StepsWindow->Notice->isVisible());
        EXPECT_EQ(Shown(), "Шаг 1 из 3: выберите ведущий элемент");
        EXPECT_TRUE(game->Pivots().empty());
        DoubleClickCell(0, 0);
        EXPECT_FALSE(StepsWindow->Notice->isVisible());
        EXPECT_EQ(Shown(), "Шаг 2 из 3: выберите ведущий элемент");

        ASSERT_EQ(StepsWindow->Matrix->CellAt(1, 1).text, "0");
        DoubleClickCell(1, 1);
        EXPECT_TRUE(StepsWindow->Notice->isVisible());
        EXPECT_EQ(Shown(), "Шаг 2 из 3: выберите ведущий элемент");
        EXPECT_EQ(game->Pivots().size(), 1u);
        ClickCell(1, 1);
        Press(Qt::Key_Down);
        EXPECT_TRUE(StepsWindow->Matrix->CellAt(2, 1).highlighted) << "the arrow moved the cursor";
        Press(Qt::Key_Return);
        EXPECT_EQ(Shown(), "Шаг 3 из 3: выберите ведущий элемент");
        Press(Qt::Key_Enter);
        EXPECT_FALSE(StepsWindow->Choosing());
    };
    ASSERT_NO_FATAL_FAILURE(play());
    ASSERT_EQ(game->Pivots(), chosen);
    const EliminationTrace first = game->Trace();
    const QString shown = StepsWindow->Matrix->Text();
    const QString scored = StepsWindow->Score->Table->Text();
    EXPECT_TRUE(StepsWindow->Score->isVisible());

    const std::pair<Qt::KeyboardModifiers, const char*> takeBacks[] = {
        {Qt::NoModifier, "Шаг 3 из 3: выберите ведущий элемент"},
        {Qt::ControlModifier, "Шаг 2 из 3: выберите ведущий элемент"},
        {Qt::NoModifier, "Шаг 1 из 3: выберите ведущий элемент"},
    };
    for (const auto& [modifiers, label] : takeBacks) {
        Press(modifiers == Qt::ControlModifier ? Qt::Key_Z : Qt::Key_Backspace, modifiers);
        EXPECT_EQ(Shown(), label);
        EXPECT_FALSE(StepsWindow->Score->isVisible());
    }
    EXPECT_TRUE(game->Pivots().empty());

    ASSERT_NO_FATAL_FAILURE(play());
    ASSERT_EQ(game->Pivots(), chosen);
    EXPECT_EQ(StepsWindow->Matrix->Text(), shown);
    EXPECT_EQ(StepsWindow->Score->Table->Text(), scored);
    const EliminationTrace& again = game->Trace();
    ASSERT_EQ(again.Steps.size(), first.Steps.size());
    for (std::size_t k = 0; k < again.Steps.size(); ++k)
        for (std::size_t i = 0; i < again.Steps[k].Cells.size(); ++i)
            EXPECT_TRUE(SameBytes(again.Steps[k].Cells[i], first.Steps[k].Cells[i])) << k << ", " << i;
    ASSERT_EQ(again.Unknowns.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_TRUE(SameBytes(again.Unknowns[j], first.Unknowns[j])) << j;

    Press(Qt::Key_Home);
    EXPECT_TRUE(game->Pivots().empty());
    EXPECT_EQ(Shown(), "Шаг 1 из 3: выберите ведущий элемент");
    EXPECT_FALSE(StepsWindow->Score->isVisible());

    // The student who takes the green outline at every step plays the program's own solve.
    while (StepsWindow->Choosing()) {
        const QPoint green = Outlined(CompleteHint);
        ASSERT_NE(green, QPoint(-1, -1)) << Shown().toStdString();
        const std::optional<PivotCell> hint = game->Hint(PivotStrategy::Complete);
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(RowHeader(StepsWindow->Matrix, green.y()), "Ур-е:" + QString::number(hint->Row));
        EXPECT_EQ(ColHeader(StepsWindow->Matrix, green.x()), "K" + QString::number(hint->Col));
        const std::size_t before = game->Pivots().size();
        ClickCell(green.y(), green.x());
        Press(Qt::Key_Return);
        ASSERT_EQ(game->Pivots().size(), before + 1);
    }
    ASSERT_EQ(game->Pivots().size(), Last().trace.Steps.size());
    for (std::size_t k = 0; k < game->Pivots().size(); ++k)
        EXPECT_EQ(game->Pivots()[k], (PivotCell{Last().trace.Steps[k].Row, Last().trace.Steps[k].Col})) << k;
    EXPECT_TRUE(StepsWindow->Score->Verdict->text().startsWith("Вровень с паром")) << StepsWindow->Score->Verdict->text().toStdString();
    EXPECT_EQ(TableRow(StepsWindow->Score->Table, 0), TableRow(StepsWindow->Score->Table, 1));
}

TEST_F(PivotGolfTest, ARoundFromTheExamplesMenuScoresEachSystemPlayedAndItsSeedGivesTheSameSystems)
{
    const DecimalMarkScope mark('.');
    SetUnknowns(3);
    constexpr int Seed = 4242;
    EXPECT_EQ(StartRoundFromMenu(Seed), "Зерно раунда (одно и то же зерно даёт тот же раунд):");
    ASSERT_TRUE(StepsWindow != nullptr && StepsWindow->isVisible());
    Activate(StepsWindow);
    ASSERT_TRUE(StepsWindow->Round->isVisible());
    ASSERT_NE(StepsWindow->PlayedRound(), nullptr);
    EXPECT_EQ(StepsWindow->PlayedRound()->Seed(), static_cast<std::uint32_t>(Seed));
    EXPECT_TRUE(StepsWindow->Round->Title->text().contains("зерно 4242")) << StepsWindow->Round->Title->text().toStdString();
    EXPECT_EQ(StepsWindow->Strategy->currentText(), "свой");
    EXPECT_EQ(Row(Form1->StringGrid2, 1, 1, 4), (QStringList{"60", "30", "20", "128"})) << "Hilbert's comes first";

    const toolkit::TextTable* round = StepsWindow->Round->Table;
    const toolkit::TextTable* score = StepsWindow->Score->Table;
    ASSERT_EQ(round->Rows(), PivotRound::Size + 1);
    for (int system = 0; system < 2; ++system) {
        SCOPED_TRACE(system + 1);
        EXPECT_EQ(Shown(), "Шаг 1 из 3: выберите ведущий элемент");
        EXPECT_EQ(TableRow(round, system), (QStringList{"", "", ""}));
        for (int step = 0; step < 3; ++step)
            Press(Qt::Key_Return);
        ASSERT_FALSE(StepsWindow->Choosing());
        EXPECT_EQ(StepsWindow->Game()->Pivots(), (std::vector<PivotCell>{{1, 1}, {2, 2}, {3, 3}}));
        ASSERT_TRUE(StepsWindow->Score->isVisible());
        EXPECT_EQ(round->CellAt(system, 0).text, score->CellAt(0, 0).text);
        EXPECT_EQ(round->CellAt(system, 1).text, score->CellAt(1, 0).text);
        EXPECT_TRUE((QStringList{"лучше", "вровень", "хуже"}).contains(round->CellAt(system, 2).text));
        Press(Qt::Key_N, Qt::ControlModifier);
    }
    EXPECT_EQ(TableRow(round, 2), (QStringList{"", "", ""}));
    EXPECT_TRUE(StepsWindow->Round->Title->text().contains("система 3 из 9")) << StepsWindow->Round->Title->text().toStdString();
    const QRegularExpressionMatch tally =
        QRegularExpression("^Итог против пара: лучше пара (\\d), вровень (\\d), хуже (\\d)\\.$")
            .match(StepsWindow->Round->Tally->text());
    ASSERT_TRUE(tally.hasMatch()) << StepsWindow->Round->Tally->text().toStdString();
    EXPECT_EQ(tally.captured(1).toInt() + tally.captured(2).toInt() + tally.captured(3).toInt(), 2);

    // The first random system of the round, then the same after the same seed is typed again.
    const auto firstRandom = [] {
        for (int system = StepsWindow->PlayedRound()->Next(); system < 6; ++system)
            Press(Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(StepsWindow->Round->Title->text().contains("система 7 из 9, Случайная 1"))
            << StepsWindow->Round->Title->text().toStdString();
        QStringList cells;
        for (int row = 1; row <= 3; ++row)
            cells << Row(Form1->StringGrid2, row, 1, 4);
        return cells;
    };
    const QStringList random = firstRandom();
    StartRoundFromMenu(Seed);
    Activate(StepsWindow);
    EXPECT_EQ(StepsWindow->Round->Tally->text(), "Итог против пара: лучше пара 0, вровень 0, хуже 0.");
    EXPECT_EQ(Row(Form1->StringGrid2, 1, 1, 4), (QStringList{"60", "30", "20", "128"}));
    EXPECT_EQ(firstRandom(), random);
    StartRoundFromMenu(Seed + 1);
    Activate(StepsWindow);
    EXPECT_NE(firstRandom(), random);
}

// The score and round tables take the focus when clicked, so that Ctrl+C copies them; the window's
// keys must still walk the steps and move the cursor afterwards.
TEST_F(PivotGolfTest, TheWindowsKeysStillWorkAfterItsScoreOrRoundTableIsClicked)
{
    const DecimalMarkScope mark('.');
    SetUnknowns(2);
    StartRoundFromMenu(7);
    Activate(StepsWindow);
    Press(Qt::Key_Return);
    Press(Qt::Key_Return);
    ASSERT_TRUE(StepsWindow->Score->isVisible());
    ASSERT_EQ(Shown(), "Шаг 3 из 3");
    toolkit::TextTable* score = StepsWindow->Score->Table;
    QTest::mouseClick(StepsWindow->windowHandle(), Qt::LeftButton, {},
                      score->viewport()->mapTo(StepsWindow, Centre(score, 2, 1)));
    Press(Qt::Key_Left);
    EXPECT_EQ(Shown(), "Шаг 2 из 3") << "Left after the score table was clicked";

    // A row of the round's table double-clicked plays its system again.
    toolkit::TextTable* round = StepsWindow->Round->Table;
    QTest::mouseDClick(StepsWindow->windowHandle(), Qt::LeftButton, {},
                       round->viewport()->mapTo(StepsWindow, Centre(round, 0, 0)));
    ASSERT_TRUE(StepsWindow->Choosing());
    ASSERT_TRUE(StepsWindow->Matrix->CellAt(0, 0).highlighted);
    Press(Qt::Key_Right);
    EXPECT_TRUE(StepsWindow->Matrix->CellAt(0, 1).highlighted) << "Right after a round's row was double-clicked";
}

}  // namespace

