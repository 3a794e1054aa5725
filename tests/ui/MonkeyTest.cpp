/*
 * Drives the program with a long run of random user actions and checks after each one that the
 * windows still agree with a model kept beside them. Pick draws an action by weight, Act carries
 * it out through ActAndCheck with mouse and keyboard events and records it in the model's history,
 * and ExpectInvariants compares the windows with the model. The model is typed_, the text each
 * cell must hold, plus the undo_ and redo_ steps. Solves are checked against a prediction made
 * before the click. The random choices follow from one seed, and the run stops at the first
 * failure, whose trace names the seed and the action.
 */
#include "MainFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

#include "ModalWatcher.h"
#include "ShownState.h"
#include "core/CellBlock.h"
#include "core/Errors.h"
#include "core/Fpu.h"
#include "core/StoredNumber.h"
#include "ui/steps/StepsWindow.h"
#include "ui/windows/Unit4.h"
#include "ui/toolkit/ErrorBox.h"

namespace {

// The suite's run is bounded to keep it short under the sanitizers; a long run
// sets its own count and a fresh seed through the environment.
constexpr int DefaultActions = 3000;
constexpr std::uint32_t DefaultSeed = 20240611;

const QString NotSolved = "Система не решена !";
const QString PasteClipped = "Часть вставки вне системы отброшена !";
const QString Solved = "Система успешно решена:";
const QString Overflowed = "Floating point overflow.";
const QString AboutTitle = "Техническая информация";

// A variable that is unset or not a whole number gives the fallback: "500" yields 500, "many"
// yields 3000 for the action count.
int Setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Read once for the fixture's generator and once by the test for its report, so both see the same
// seed. Text that is not an unsigned 32-bit number, a negative one included, gives the default.
std::uint32_t SeedSetting()
{
    bool ok = false;
    const std::uint32_t value = qgetenv("GAUSS_MONKEY_SEED").toUInt(&ok);
    return ok ? value : DefaultSeed;
}

// The complete set of texts the message label may show; ExpectInvariants rejects any other. The
// messages must match to the character, including the space before the mark after B, which the K
// messages do not have.
QSet<QString> DesignedMessages()
{
    QSet<QString> texts{NotSolved, Solved, PasteClipped, "Система имеет множество решений.", "Система не имеет решений."};
    for (int i = 1; i <= MaxUnknowns; ++i) {
        const QString row = "Система введена неправильно: Ур-е" + QString::number(i);
        texts << row + ", B !";
        for (int j = 1; j <= MaxUnknowns; ++j)
            texts << row + ", K" + QString::number(j) + "!";
    }
    return texts;
}

// What the first solve of the grid as it stands must end in, worked out apart
// from the windows: the message of the first bad cell, the solver's verdict
// with X and R, or an overflow.
struct Prediction {
    // The fields are to be read in order: a non-empty badCell means the solver was not run, and
    // after an overflow the verdict, x and r say nothing.
    QString badCell;
    bool overflow = false;
    std::string verdict;
    TVector x{};
    TVector r{};
};

bool ReadsAsNumber(const QString& text, Float48& destination)
{
    return StoreCellText(text.toStdString(), destination);
}

Prediction Predict(int n)
{
    Prediction p;
    TMatrix a{};
    TVector b{};
    const toolkit::StringGrid* grid = Form1->StringGrid2;
    const QString prefix = "Система введена неправильно: Ур-е";
    // The coefficients are read row by row before any right-hand side. With a bad B in equation 1
    // and a bad K2 in equation 2, the K2 is therefore the one reported. The grid takes the column
    // first, the matrix the row first.
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (!ReadsAsNumber(grid->Cell(j, i), a[i][j])) {
                p.badCell = prefix + QString::number(i) + ", K" + QString::number(j) + "!";
                return p;
            }
    for (int i = 1; i <= n; ++i)
        if (!ReadsAsNumber(grid->Cell(n + 1, i), b[i])) {
            p.badCell = prefix + QString::number(i) + ", B !";
            return p;
        }
    // An overflow leaves the solver midway, so x and r may be partly filled; Solve looks at the
    // flag before it reads them.
    try {
        SolveGauss(a, b, p.x, p.r, static_cast<std::uint8_t>(n), p.verdict);
    } catch (const EOverflow&) {
        p.overflow = true;
    }
    return p;
}

class MonkeyTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        Form1->AboutBox = new TForm4;
        Form1->show();
        Activate(Form1);
    }

    // The charts delete parts of themselves later; the program's event loop
    // would get to that, so the test lets it before the windows go.
    void TearDown() override
    {
        QCoreApplication::processEvents();
        // Processing events does not deliver deferred deletions posted outside a running event
        // loop, so they are sent explicitly, for all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowsTest::TearDown();
    }

    // The failure trace prints the value as the kind, so inserting an entry renumbers those after
    // it. A new action needs a weight in Pick and a case in ActAndCheck; one that changes cells
    // also belongs in the edit list of Act and the writesGrid list of ActAndCheck.
    enum class Action {
        MainTrackKey,
        MainTrackMouse,
        PassesTrackKey,
        PassesTrackMouse,
        TypeIntoCell,
        ClearCell,
        AutoFill,
        Solve,
        Refine,
        ToggleErrors,
        ToggleRefinement,
        CloseErrors,
        CloseRefinement,
        About,
        Paste,
        Copy,
        Delete,
        Cut,
        Undo,
        Redo,
        WalkSteps,
    };

    // Gives 0 to n - 1 and needs n of at least 1. The test's own choices all come from here, so
    // one call more or less shifts every later choice made with the same seed.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool Chance(int percent) { return Below(100) < percent; }

    // Keys go to the focus widget, which exists only in the active window, so the activation is
    // waited for. A failed assertion leaves just this function; the run then ends because the main
    // loop looks for failures.
    static void Activate(QWidget* window)
    {
        if (QApplication::activeWindow() == window)
            return;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            << "active: " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
    }

    Action Pick()
    {
        static constexpr std::array<std::pair<Action, int>, 21> weights{{
            {Action::MainTrackKey, 8},
            {Action::MainTrackMouse, 4},
            {Action::PassesTrackKey, 3},
            {Action::PassesTrackMouse, 2},
            {Action::TypeIntoCell, 34},
            {Action::ClearCell, 3},
            {Action::AutoFill, 7},
            {Action::Solve, 14},
            {Action::Refine, 7},
            {Action::ToggleErrors, 4},
            {Action::ToggleRefinement, 5},
            {Action::CloseErrors, 2},
            {Action::CloseRefinement, 2},
            {Action::About, 1},
            {Action::Paste, 6},
            {Action::Copy, 3},
            {Action::Delete, 3},
            {Action::Cut, 2},
            {Action::Undo, 5},
            {Action::Redo, 3},
            {Action::WalkSteps, 3},
        }};
        // The weights are summed here and need not make 100; they now make 121. A roll of 14
        // passes the first two entries (14 - 8 = 6, 6 - 4 = 2) and stops at the third, since 2 <
        // 3.
        int total = 0;
        for (const auto& w : weights)
            total += w.second;
        int roll = Below(total);
        for (const auto& w : weights) {
            if (roll < w.second)
                return w.first;
            roll -= w.second;
        }
        // Not reached, because the roll starts below the total; the function still has to return
        // something here.
        return Action::Solve;
    }

    // Well-formed numbers, though not all within range: the exponent form runs from -40 to 39, so
    // 5E39 can come up and be refused. The fraction is written without leading zeros, so 7 gives
    // .7 and not .007, and the last form has no digit before the mark.
    QString Number()
    {
        const QString mark(QChar::fromLatin1(DecimalMark));
        switch (Below(4)) {
        case 0:
            return QString::number(Below(2000) - 1000);
        case 1:
            return QString::number(Below(200) - 100) + mark + QString::number(Below(1000));
        case 2:
            return QString::number(Below(20) - 10) + (Chance(50) ? "E" : "e") + QString::number(Below(80) - 40);
        default:
            return (Chance(50) ? "-" : "") + mark + QString::number(Below(100000));
        }
    }

    // Values around both ends of the range a cell can store, where the solve tests show 1E39
    // refused and 1E-40 read as zero, together with signed zero and exponents far outside.
    QString Extreme()
    {
        static const QStringList edges{"1E38",      "1.7E38",     "-1.7E38",   "2E-39",
                                       "1E39",      "-1E39",      "2.94E-39",  "-2.9E-39",
                                       "1E-40",     "0",          "-0",        "1.7014118346E38",
                                       "1.70141183460469E38",     "3.4E38",    "1E4932",
                                       "1E-4951",   "9E9999"};
        return edges[Below(static_cast<int>(edges.size()))];
    }

    // One to twelve characters from the alphabet. Some of these happen to be valid numbers, such
    // as 12, so nothing here claims the text is bad; Predict finds that out.
    QString Garbage()
    {
        static const QString alphabet = "0123456789.,eE+- xXabcАбвжё";
        QString text;
        for (int i = Below(12) + 1; i > 0; --i)
            text += alphabet[Below(static_cast<int>(alphabet.size()))];
        return text;
    }

    QString Long()
    {
        QString text = Chance(50) ? "" : "-";
        const int digits = 100 + Below(400);
        for (int i = 0; i < digits; ++i)
            text += QChar(u'0' + Below(10));
        // The position runs from 1 to the length, so the mark never comes first but may come last:
        // -123 can become -.123 or -123. with the mark at its end.
        if (Chance(50))
            text.insert(Below(static_cast<int>(text.size())) + 1, QChar::fromLatin1(DecimalMark));
        // A negative exponent can bring a long number back into range: 300 digits with E-290 is a
        // number of about ten digits before the mark.
        if (Chance(30))
            text += "E-" + QString::number(Below(600));
        return text;
    }

    // Half are plain numbers, 15 in 100 extremes, 20 garbage, 7 long ones, and the last 8 numbers
    // with a space before or after, each by its own toss, so a quarter of those have none.
    QString RandomText()
    {
        const int roll = Below(100);
        if (roll < 50)
            return Number();
        if (roll < 65)
            return Extreme();
        if (roll < 85)
            return Garbage();
        if (roll < 92)
            return Long();
        return (Chance(50) ? " " : "") + Number() + (Chance(50) ? " " : "");
    }

    // For ASCII characters the Qt key code equals the code of the upper-case character, so x gives
    // Key_X. The Cyrillic letters have no such match here and travel in the event's text alone.
    static Qt::Key KeyFor(QChar c)
    {
        const char16_t u = c.toUpper().unicode();
        return u < 0x80 ? static_cast<Qt::Key>(u) : Qt::Key_unknown;
    }

    // The target is looked up at each press because the focus may move between two keys, as when
    // typing opens an editor in the cell.
    static void Press(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::sendKeyEvent(QTest::Click, target, key, text, modifiers);
    }

    // The focus moving into the system grid from another control of the
    // window resets the message; from the grid itself or from nowhere it does not.
    void ClickCell(int col, int row)
    {
        Activate(Form1);
        toolkit::StringGrid* grid = Form1->StringGrid2;
        QWidget* from = QApplication::focusWidget();
        // An open cell editor is a child of the grid, so coming from it does not count as
        // entering.
        const bool enters = from != nullptr && from != grid && !grid->isAncestorOf(from);
        const QString message = Form1->Label3->text();
        // The model takes the row first, unlike Cell. The rectangle is in viewport coordinates,
        // which is why the click goes to the viewport and not to the grid.
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, grid) << (focus ? focus->objectName().toStdString() + " in " +
                                               focus->window()->objectName().toStdString()
                                         : std::string("nothing"));
        EXPECT_EQ(Form1->Label3->text(), enters ? NotSolved : message);
    }

    // Columns 1 to n + 1 and rows 1 to n are the editable cells, without the headers. One edit in
    // ten is dropped with Escape, two are committed by clicking elsewhere and seven with Return.
    void TypeIntoCell()
    {
        const int n = Lab().N();
        const int col = 1 + Below(n + 1);
        const int row = 1 + Below(n);
        ClickCell(col, row);
        const QString text = RandomText();
        // Long texts arrive at once, as from an input method; the rest key by key.
        if (text.size() > 40) {
            Press(Qt::Key_unknown, text);
        } else {
            for (QChar c : text)
                Press(KeyFor(c), QString(c));
        }
        switch (Below(10)) {
        case 0:
            // Escape discards the edit, so the function returns before the model takes the text.
            Press(Qt::Key_Escape);
            return;
        case 1:
        case 2: {
            // Clicking another cell commits the edit too.
            const int other = col == 1 ? 2 : 1;
            QTest::mouseClick(Form1->StringGrid2->viewport(), Qt::LeftButton, {},
                              Form1->StringGrid2->visualRect(Form1->StringGrid2->model()->index(row, other))
                                  .center());
            break;
        }
        default:
            Press(Qt::Key_Return);
        }
        typed_[col][row] = text;
    }

    void ClearCell()
    {
        const int n = Lab().N();
        const int col = 1 + Below(n + 1);
        const int row = 1 + Below(n);
        ClickCell(col, row);
        // F2 opens the editor on the existing text, and the text is then deleted inside it.
        // Without F2, Backspace would act on the selected cell itself, which is the path Clear
        // covers.
        Press(Qt::Key_F2);
        Press(Qt::Key_A, {}, Qt::ControlModifier);
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Return);
        typed_[col][row].clear();
    }

    // A block as a spreadsheet or a hand would put it on the clipboard; at times a
    // system of its own size, at times larger than any the grid takes.
    QString ClipboardBlock()
    {
        static const QStringList separators{"\t", ";", " ", "  "};
        static const QStringList lineEnds{"\n", "\r\n", "\r"};
        const QString separator = separators[Below(static_cast<int>(separators.size()))];
        const QString lineEnd = lineEnds[Below(static_cast<int>(lineEnds.size()))];
        const int rows = Chance(10) ? 1 + Below(24) : 1 + Below(5);
        // Half of the blocks have one column more than rows, the shape of a whole system, for
        // example 3 by 4.
        const int cols = Chance(50) ? rows + 1 : 1 + Below(Chance(10) ? 25 : 6);
        QString text;
        for (int r = 0; r < rows; ++r) {
            // About one line in five gets a random width, down to no cells, so the blocks can be
            // ragged.
            const int width = Chance(20) ? Below(cols + 1) : cols;
            QStringList cells;
            // A text may itself contain spaces and so split further. Paste therefore takes the
            // block's shape from the splitter and not from the counts used here.
            for (int c = 0; c < width; ++c)
                cells << (Chance(10) ? QString() : RandomText());
            text += cells.join(separator) + (r + 1 < rows || Chance(50) ? lineEnd : QString());
        }
        return text;
    }

    // The cells, N and message a paste must leave, worked out with the splitter
    // apart from the grid: at the top-left cell of a single cell or of a range made
    // by Shift+click, or one value filling the range.
    void Paste()
    {
        const int n = Lab().N();
        // Only a paste at the first cell can change N, so that cell is chosen more often than
        // chance would choose it.
        const bool first = Chance(40);
        const int col = first ? 1 : 1 + Below(n + 1);
        const int row = first ? 1 : 1 + Below(n);
        ClickCell(col, row);
        int left = col, top = row, right = col, bottom = row;
        if (Chance(30)) {
            const int toCol = 1 + Below(n + 1);
            const int toRow = 1 + Below(n);
            QTest::mouseClick(Form1->StringGrid2->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              Form1->StringGrid2->visualRect(Form1->StringGrid2->model()->index(toRow, toCol)).center());
            // The range may be drawn in any direction: from column 4, row 3 to column 2, row 5
            // gives columns 2 to 4 and rows 3 to 5.
            left = std::min(col, toCol);
            right = std::max(col, toCol);
            top = std::min(row, toRow);
            bottom = std::max(row, toRow);
        }
        const QString text = ClipboardBlock();
        QApplication::clipboard()->setText(text);
        const std::string utf8 = text.toStdString();
        // The limits bound the cells that are kept, while rows and cols may report more than that;
        // the difference is what tells below that something was cut off.
        const CellBlock block = SplitCellBlock(utf8, {MaxUnknowns, MaxUnknowns + 1});
        const QString before = Form1->Label3->text();
        QTest::keyClick(Form1->StringGrid2, Qt::Key_V, Qt::ControlModifier);
        // With nothing to paste, the message, the cells and N must all stay as they were.
        if (block.rows == 0) {
            EXPECT_EQ(Form1->Label3->text(), before);
            return;
        }
        const auto piece = [&](int r, int c) {
            const std::string_view cell = block.cells[r][c];
            return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
        };
        if (block.rows == 1 && block.cols == 1 && (left != right || top != bottom)) {
            for (int c = left; c <= right; ++c)
                for (int r = top; r <= bottom; ++r)
                    typed_[c][r] = piece(0, 0);
            EXPECT_EQ(Lab().N(), n);
            EXPECT_EQ(Form1->Label3->text(), NotSolved);
            return;
        }
        // At the first cell, a block with m rows and m + 1 columns, m from 2 up to the maximum, is
        // taken as a whole system and sets N to m. A single row of two values goes into the
        // current system instead.
        const bool resizes = left == 1 && top == 1 && block.rows >= 2 && block.cols == block.rows + 1 &&
                             block.rows <= MaxUnknowns;
        const int after = resizes ? block.rows : n;
        const int keptRows = static_cast<int>(block.cells.size());
        const int keptCols = keptRows == 0 ? 0 : static_cast<int>(block.cells[0].size());
        // Clipped by what the splitter kept and by the room from the paste position. With N = 3,
        // four rows of three values at column 3, row 2 have room for 3 + 1 - 2 = 2 rows and 3 + 2
        // - 3 = 2 columns, so the clipped message is due.
        const int rows = std::min({block.rows, keptRows, after + 1 - top});
        const int cols = std::min({block.cols, keptCols, after + 2 - left});
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                typed_[left + c][top + r] = piece(r, c);
        EXPECT_EQ(Lab().N(), after);
        EXPECT_EQ(Form1->Label3->text(), block.rows > rows || block.cols > cols ? PasteClipped : NotSolved);
    }

    // A rectangle of one of the three grids, as the mouse selects it.
    void SelectRectangle(toolkit::StringGrid* grid, int left, int top, int right, int bottom)
    {
        // The grid may belong to the errors window, so its own window is activated. The first
        // click sets one corner, and the click with Shift extends the selection to the opposite
        // one.
        Activate(grid->window());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(top, left)).center());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          grid->visualRect(grid->model()->index(bottom, right)).center());
    }

    void Copy()
    {
        const int n = Lab().N();
        const int which = Below(3);
        // The errors grid can take clicks only while its window is showing.
        if (which == 1 && !Form2->isVisible())
            Toggle(Form1->SpeedButton1);
        toolkit::StringGrid* grid = which == 0 ? Form1->StringGrid2 : which == 1 ? Form2->StringGrid1 : Form1->StringGrid1;
        // The system grid has a header column to skip. The two result grids start at column 0 and
        // have a single row of values, row 1.
        const int fixedCol = grid == Form1->StringGrid2 ? 1 : 0;
        const int lastCol = grid == Form1->StringGrid2 ? n + 1 : n - 1;
        const int lastRow = grid == Form1->StringGrid2 ? n : 1;
        const int left = fixedCol + Below(lastCol - fixedCol + 1);
        // The right edge lies between left and the last column. With N = 3 the system grid ends at
        // column 4, so left = 3 gives 3 or 4.
        const int right = left + Below(lastCol - left + 1);
        const int top = 1 + Below(lastRow);
        const int bottom = top + Below(lastRow - top + 1);
        SelectRectangle(grid, left, top, right, bottom);
        const QString expected = CopiedText(grid, left, top, right, bottom);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), expected);
    }

    // Cells are joined by tabs and lines by line feeds, with no line feed after the last line.
    static QString CopiedText(const toolkit::StringGrid* grid, int left, int top, int right, int bottom)
    {
        QStringList lines;
        for (int r = top; r <= bottom; ++r)
            lines << Row(grid, r, left, right).join('\t');
        return lines.join('\n');
    }

    // Delete or Backspace, or Ctrl+X, which copies the rectangle first.
    void Clear(bool cut)
    {
        const int n = Lab().N();
        const int left = 1 + Below(n + 1);
        const int right = left + Below(n + 2 - left);
        const int top = 1 + Below(n);
        const int bottom = top + Below(n + 1 - top);
        SelectRectangle(Form1->StringGrid2, left, top, right, bottom);
        if (cut) {
            // Taken before the key, since cutting empties the cells.
            const QString expected = CopiedText(Form1->StringGrid2, left, top, right, bottom);
            QTest::keyClick(Form1->StringGrid2, Qt::Key_X, Qt::ControlModifier);
            EXPECT_EQ(QApplication::clipboard()->text(), expected);
        } else {
            QTest::keyClick(Form1->StringGrid2, Chance(50) ? Qt::Key_Delete : Qt::Key_Backspace);
        }
        for (int c = left; c <= right; ++c)
            for (int r = top; r <= bottom; ++r)
                typed_[c][r].clear();
        // The message is reset even if the rectangle was empty already, although Act then records
        // no step because no text changed.
        EXPECT_EQ(Form1->Label3->text(), NotSolved);
    }

    // Ctrl+Z, or Ctrl+Y and Ctrl+Shift+Z by turns: the cells and N of the step's
    // start or end, or nothing at all at the end of the history.
    void Replay(bool forward)
    {
        // The click gives the grid the focus and may itself reset the message, so the message to
        // compare with is read after it.
        ClickCell(1 + Below(Lab().N() + 1), 1 + Below(Lab().N()));
        const QString before = Form1->Label3->text();
        if (forward && Chance(50))
            QTest::keyClick(Form1->StringGrid2, Qt::Key_Y, Qt::ControlModifier);
        else if (forward)
            QTest::keyClick(Form1->StringGrid2, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(Form1->StringGrid2, Qt::Key_Z, Qt::ControlModifier);
        std::vector<Step>& from = forward ? redo_ : undo_;
        std::vector<Step>& to = forward ? undo_ : redo_;
        if (from.empty()) {
            EXPECT_EQ(Form1->Label3->text(), before);
            return;
        }
        // A copy, because the next line destroys the entry. The step moves from one list to the
        // other, so undo and redo together hold no more steps than before and no limit is needed
        // here.
        const Step step = from.back();
        from.pop_back();
        to.push_back(step);
        typed_ = forward ? step.after : step.before;
        EXPECT_EQ(Lab().N(), forward ? step.nAfter : step.nBefore);
        // A step that only changed N changes the message no more than the track bar does.
        EXPECT_EQ(Form1->Label3->text(), step.before == step.after ? before : NotSolved);
    }

    // The values come from the program's own generator, so they are checked for form and range and
    // then taken over into the model. For N = 5 the bound is 250, which allows -249 to 249.
    void AutoFill()
    {
        const int n = Lab().N();
        Activate(Form1);
        Click(Form1->Button1);
        EXPECT_EQ(Form1->Label3->text(), NotSolved);
        const int bound = 10 * n * n;
        for (int c = 1; c <= n + 1; ++c)
            for (int r = 1; r <= n; ++r) {
                bool ok = false;
                const int v = Form1->StringGrid2->Cell(c, r).toInt(&ok);
                EXPECT_TRUE(ok && v > -bound && v < bound) << c << "," << r;
                typed_[c][r] = Form1->StringGrid2->Cell(c, r);
            }
    }

    void MoveTrackBar(toolkit::TrackBar* bar, bool mouse)
    {
        static constexpr std::array<Qt::Key, 8> keys{Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,   Qt::Key_Down,
                                                     Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
        Activate(bar->window());
        if (!mouse) {
            bar->setFocus();
            const int presses = 1 + Below(4);
            for (int i = 0; i < presses; ++i)
                QTest::keyClick(bar, keys[Below(static_cast<int>(keys.size()))]);
            return;
        }
        const QPoint from(Below(bar->width()), bar->height() / 2);
        if (Chance(60)) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, from);
            return;
        }
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        // One to four moves, each from 20 pixels left of the bar to 19 past its right end, so
        // dragging beyond both ends is tried too.
        for (int i = Below(4); i >= 0; --i)
            QTest::mouseMove(bar, QPoint(Below(bar->width() + 40) - 20, bar->height() / 2));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(Below(bar->width()), bar->height() / 2));
    }

    // Compares the windows with the stored results, not with a prediction, so it also serves a
    // refined solve. The first three fields are the mean, the largest and the smallest residual,
    // in that order.
    void ExpectShownIsStored(int n)
    {
        QStringList x, r;
        QList<QPointF> points;
        for (int q = 1; q <= n; ++q) {
            x << Text(Last().X[q]);
            r << Text(Last().R[q]);
            points << QPointF(q, static_cast<double>(LoadFloat48(Last().R[q])));
        }
        EXPECT_EQ(Row(Form1->StringGrid1, 1, 0, n - 1), x);
        EXPECT_EQ(Row(Form2->StringGrid1, 1, 0, n - 1), r);
        const ShownState shown = ShownState::Take();
        EXPECT_EQ(shown.errorsChart, points);
        EXPECT_EQ(shown.fields.mid(0, 3), (QStringList{Text(Last().AvgError), Text(Last().MaxError), Text(Last().MinError)}));
    }

    // The history is read from index 1, one entry per pass, and entry k, the last, is also shown
    // as a field. The count is asserted so that the loop does not ask for points that are missing.
    void ExpectRefinementShown()
    {
        const int k = Last().refinement.passes;
        EXPECT_EQ(k, Form3->TrackBar1->Position());
        EXPECT_EQ(Form3->Edit2->text(), Text(Last().refinement.before));
        EXPECT_EQ(Form3->Edit3->text(), Text(Last().refinement.after));
        EXPECT_EQ(Form3->Edit4->text(), Text(Last().refinement.history[k]));
        ASSERT_EQ(Form3->Series1->Count(), k);
        for (int d = 1; d <= k; ++d)
            EXPECT_EQ(Form3->Series1->PointAt(d - 1),
                      QPointF(d, static_cast<double>(LoadFloat48(Last().refinement.history[d]))));
    }

    // A solve from either window: the outcome the grid calls for, and nothing
    // changed but what that outcome writes.
    void Solve(bool refine)
    {
        const int n = Lab().N();
        // The prediction and both snapshots are taken before the click, since the outcome is
        // judged by what changed from them.
        const Prediction p = Predict(n);
        const ShownState before = ShownState::Take();
        const StoredState stored = StoredState::Take();
        if (refine) {
            Activate(Form3);
            Click(Form3->Button1);
        } else {
            Activate(Form1);
            Click(Form1->BitBtn1);
        }
        const QStringList boxes = TakeBoxes();
        ShownState after = ShownState::Take();
        // A refinement that ends without a box shows its own results whatever message the solve
        // gives. They are checked here and then replaced by the earlier ones in the snapshot, so
        // the comparisons below cover the rest.
        if (refine && boxes.isEmpty()) {
            ExpectRefinementShown();
            after.fields = after.fields.mid(0, 3) + before.fields.mid(3);
            after.refinementChart = before.refinementChart;
        }

        if (!p.badCell.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty());
            ShownState expected = before;
            // A bad cell changes the message and nothing else; the stored solution and residuals
            // must keep their exact bytes as well.
            expected.message = p.badCell;
            EXPECT_EQ(after, expected);
            EXPECT_TRUE(SameStore(Last().X, stored.x));
            EXPECT_TRUE(SameStore(Last().R, stored.r));
            return;
        }
        if (p.overflow || !boxes.isEmpty()) {
            // Only the passes of a refinement can overflow where one solve does not.
            EXPECT_TRUE(p.overflow || (refine && p.verdict == VerdictOk));
            // Exactly one box is expected, and after it the windows must look as before, the
            // refinement's fields included.
            EXPECT_EQ(boxes, QStringList{Overflowed});
            EXPECT_EQ(after, before);
            ++overflows_;
            return;
        }
        if (p.verdict != VerdictOk) {
            ShownState expected = before;
            expected.message = QString::fromStdString(p.verdict);
            EXPECT_EQ(after, expected);
            return;
        }
        EXPECT_EQ(Form1->Label3->text(), Solved);
        // The refinement may alter the solution, so just the plain solve is compared byte for byte
        // with the prediction.
        if (!refine) {
            for (int q = 1; q <= n; ++q) {
                EXPECT_TRUE(SameBytes(Last().X[q], p.x[q])) << q;
                EXPECT_TRUE(SameBytes(Last().R[q], p.r[q])) << q;
            }
        }
        ExpectShownIsStored(n);
        ++solved_;
    }

    void About()
    {
        Activate(Form1);
        const int way = Below(3);
        aboutOpened_ = false;
        // The click on BitBtn2 does not return until the box closes, so the closing is queued
        // beforehand and runs in the box's own event loop. If the box is not the active modal
        // window when the timer fires, the callback does nothing.
        QTimer::singleShot(0, Form4, [this, way] {
            if (QApplication::activeModalWidget() != Form4)
                return;
            aboutOpened_ = true;
            if (way == 0)
                Click(Form4->BitBtn1);
            else if (way == 1)
                QTest::keyClick(Form4->BitBtn1, Qt::Key_Return);
            else
                Form4->close();
        });
        Click(Form1->BitBtn2);
        EXPECT_FALSE(Form4->isVisible());
        EXPECT_TRUE(aboutOpened_ || !watcher_.Titles().isEmpty());
        // Should the watcher have come first, it closed the box instead.
        const QStringList titles = watcher_.Titles();
        const QStringList boxes = TakeBoxes();
        EXPECT_TRUE(boxes.isEmpty() || titles == QStringList{AboutTitle}) << titles.join('|').toStdString();
    }

    // The step window opened by its key over whatever the last solve left, solved, stopped,
    // overflowed or changed since, and walked with its keys.
    void WalkSteps()
    {
        Activate(Form1);
        QTest::keyClick(Form1, Qt::Key_F7);
        ASSERT_TRUE(StepsWindow != nullptr && StepsWindow->isVisible());
        static constexpr Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home,
                                           Qt::Key_End,  Qt::Key_1,     Qt::Key_2,      Qt::Key_3};
        // From none to five keys, so the state right after opening is checked as well.
        for (int i = Below(6); i > 0; --i)
            QTest::keyClick(StepsWindow, keys[Below(static_cast<int>(std::size(keys)))]);
        const int last = StepsWindow->LastStep();
        // A negative last step means there is nothing to walk through, and the label shows a dash
        // in place of numbers.
        if (last < 0)
            EXPECT_EQ(StepsWindow->StepLabel->text(), "Шаг —");
        else
            EXPECT_EQ(StepsWindow->StepLabel->text(), QString("Шаг %1 из %2").arg(StepsWindow->Step()).arg(last));
        // Left open half of the time, so that later actions also run beside the step window.
        if (Chance(50))
            StepsWindow->close();
    }

    void Toggle(toolkit::ToggleButton* button)
    {
        Activate(Form1);
        Click(button);
    }

    void Close(QWidget* window)
    {
        if (window->isVisible())
            window->close();
    }

    // Hands over the texts of the boxes closed since the last call and forgets them, so a box is
    // accounted for once. A title other than the program's or the about window's is a failure.
    QStringList TakeBoxes()
    {
        const QStringList texts = watcher_.Texts();
        for (const QString& title : watcher_.Titles())
            EXPECT_TRUE(title == toolkit::ApplicationTitle(QCoreApplication::applicationFilePath()) ||
                        title == AboutTitle)
                << title.toStdString();
        watcher_.Clear();
        return texts;
    }

    // Every change of the cells or of N that a person's edit makes is a step of
    // the history, and so is every change of N by the track bar, a run of them
    // being one step; a new step leaves nothing to redo.
    void Act(Action action)
    {
        const Typed cellsBefore = typed_;
        const int nBefore = Lab().N();
        // Counts the moves as such, because a bar that moved and came back leaves N unchanged but
        // still ends the chance to redo.
        const QSignalSpy moves(Form1->TrackBar1, &QAbstractSlider::valueChanged);
        ActAndCheck(action);
        const int n = Lab().N();
        const bool edit = action == Action::TypeIntoCell || action == Action::ClearCell || action == Action::AutoFill ||
                          action == Action::Paste || action == Action::Delete || action == Action::Cut;
        const bool track = action == Action::MainTrackKey || action == Action::MainTrackMouse;
        if (track && !moves.isEmpty()) {
            redo_.clear();
            // Equal cells before and after mark a step that changed nothing but N. Moving 5 to 7
            // and then to 9 keeps one step, 5 to 9; going on to 5 removes it, as it no longer
            // changes anything. The answer is kept in a variable because the list may be shorter
            // after the removal.
            const bool joins = !undo_.empty() && undo_.back().before == undo_.back().after;
            if (joins)
                undo_.back().nAfter = n;
            if (joins && undo_.back().nAfter == undo_.back().nBefore)
                undo_.pop_back();
            if (!joins && n != nBefore)
                Record({cellsBefore, nBefore, typed_, n});
        } else if (edit && (typed_ != cellsBefore || n != nBefore)) {
            // An edit that leaves the same texts and the same N does not get here, so it records
            // no step and keeps the redo list.
            redo_.clear();
            Record({cellsBefore, nBefore, typed_, n});
        }
    }


    void ActAndCheck(Action action)
    {
        const ShownState shown = ShownState::Take();
        // Turned off for the solves, which compare the windows and collect the boxes themselves.
        bool resultsStay = true;
        switch (action) {
        case Action::MainTrackKey:
        case Action::MainTrackMouse:
            MoveTrackBar(Form1->TrackBar1, action == Action::MainTrackMouse);
            break;
        case Action::PassesTrackKey:
        case Action::PassesTrackMouse:
            if (!Form3->isVisible())
                Toggle(Form1->SpeedButton2);
            MoveTrackBar(Form3->TrackBar1, action == Action::PassesTrackMouse);
            break;
        case Action::TypeIntoCell:
            TypeIntoCell();
            break;
        case Action::ClearCell:
            ClearCell();
            break;
        case Action::AutoFill:
            AutoFill();
            break;
        case Action::Solve:
            Solve(false);
            resultsStay = false;
            break;
        case Action::Refine:
            if (!Form3->isVisible())
                Toggle(Form1->SpeedButton2);
            Solve(true);
            resultsStay = false;
            break;
        case Action::ToggleErrors:
            Toggle(Form1->SpeedButton1);
            break;
        case Action::ToggleRefinement:
            Toggle(Form1->SpeedButton2);
            break;
        case Action::CloseErrors:
            Close(Form2);
            break;
        case Action::CloseRefinement:
            Close(Form3);
            break;
        case Action::About:
            About();
            break;
        case Action::Paste:
            Paste();
            break;
        case Action::Copy:
            Copy();
            break;
        case Action::Delete:
        case Action::Cut:
            Clear(action == Action::Cut);
            break;
        case Action::Undo:
        case Action::Redo:
            Replay(action == Action::Redo);
            break;
        case Action::WalkSteps:
            WalkSteps();
            break;
        }
        // Lets queued events finish, so that their effects fall within this action's checks and
        // not the next one's.
        QCoreApplication::processEvents();
        if (resultsStay) {
            EXPECT_TRUE(TakeBoxes().isEmpty());
            ShownState expected = shown;
            const ShownState now = ShownState::Take();
            // Copy is listed although it writes no cell, because clicking into the system grid can
            // reset the message. Where an action expects one particular message, its own method
            // has checked that already; here either of the two is let through and everything else
            // must be unchanged.
            const bool writesGrid = action == Action::TypeIntoCell || action == Action::ClearCell ||
                                    action == Action::AutoFill || action == Action::Paste ||
                                    action == Action::Delete || action == Action::Cut || action == Action::Undo ||
                                    action == Action::Redo || action == Action::Copy;
            if ((now.message == NotSolved || now.message == PasteClipped) && writesGrid)
                expected.message = now.message;
            EXPECT_EQ(now, expected);
        }
    }

    void ExpectInvariants()
    {
        EXPECT_EQ(Form1->SpeedButton1->Down(), Form2->isVisible());
        EXPECT_EQ(Form1->SpeedButton2->Down(), Form3->isVisible());
        EXPECT_TRUE(messages_.contains(Form1->Label3->text())) << Form1->Label3->text().toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(Form4->isVisible());
        // The floating-point mode must be back at its working value after each action, also after
        // a solve that ended in an overflow.
        EXPECT_EQ(Fpu::ReadControlWord() & Fpu::ControlWordMask, Fpu::WorkingControlWord & Fpu::ControlWordMask);

        const int n = Lab().N();
        // Asserted, not just expected, because n sets the ranges of the checks below.
        ASSERT_GE(n, 1);
        ASSERT_LE(n, MaxUnknowns);
        EXPECT_EQ(Form1->TrackBar1->Position(), n);
        EXPECT_EQ(Form1->Edit1->text(), QString::number(n));
        EXPECT_EQ(Form3->Edit1->text(), QString::number(Form3->TrackBar1->Position()));

        EXPECT_EQ(Row(Form1->StringGrid1, 0, 0, n - 1), Numbered("X", 1, n));
        EXPECT_EQ(Row(Form2->StringGrid1, 0, 0, n - 1), Numbered("P", 1, n));
        EXPECT_EQ(Row(Form1->StringGrid2, 0, 0, n + 1), QStringList{""} + Numbered("K", 1, n) + QStringList{"B"});
        EXPECT_EQ(Column(Form1->StringGrid2, 0, 1, n), Numbered("Ур-е:", 1, n));
        EXPECT_EQ(Form1->StringGrid1->ColCount(), n);
        EXPECT_EQ(Form2->StringGrid1->ColCount(), n);
        EXPECT_EQ(Form1->StringGrid2->ColCount(), n + 2);
        EXPECT_EQ(Form1->StringGrid2->RowCount(), n + 1);

        // The width stays at 465 up to six unknowns (51 * 6 + 127 = 433) and is 484 for seven; the
        // height for five is 22 * 5 + 203 = 313.
        EXPECT_EQ(Form1->frameGeometry().size(), QSize(std::max(465, 51 * n + 127), 22 * n + 203));
        EXPECT_EQ(Form1->StringGrid2->size(), QSize(51 * n + 105, 22 * n + 25));
        EXPECT_EQ(Form1->StringGrid1->width(), 51 * n + 3);
        EXPECT_EQ(Form2->StringGrid1->width(), 51 * n + 3);
        EXPECT_EQ(Form2->frameGeometry().width(), std::max(465, 51 * n + 25));
        EXPECT_EQ(Form3->size(), QSize(257, 277));

        // Runs over the full capacity and not just the current N, since texts hidden by a smaller
        // N must still be there when it grows.
        for (int c = 1; c <= MaxUnknowns + 1; ++c)
            for (int r = 1; r <= MaxUnknowns; ++r)
                ASSERT_EQ(Form1->StringGrid2->Cell(c, r), typed_[c][r]) << c << "," << r;
    }

    std::mt19937 random_{SeedSetting()};
    ModalWatcher watcher_;
    QSet<QString> messages_ = DesignedMessages();
    using Typed = std::array<std::array<QString, MaxUnknowns + 1>, MaxUnknowns + 2>;
    // Holds the whole grid and N on both sides of a change, so a step can be replayed in either
    // direction without its neighbours.
    struct Step {
        Typed before;
        int nBefore;
        Typed after;
        int nAfter;
    };
    // The grid keeps this many steps, the latest ones.
    static constexpr std::size_t Depth = 100;
    // Indexed by column and then row, like Cell, with index 0 of both left unused for the headers.
    // It starts empty, as the grid does.
    Typed typed_{};
    // The steps undo takes back and redo makes again, as the grid must keep them.
    std::vector<Step> undo_;
    std::vector<Step> redo_;

    // Drops the oldest step once the limit is reached, so a hundred and first change makes the
    // first one impossible to undo.
    void Record(const Step& step)
    {
        if (undo_.size() == Depth)
            undo_.erase(undo_.begin());
        undo_.push_back(step);
    }
    bool aboutOpened_ = false;
    int solved_ = 0;
    int overflows_ = 0;
};

TEST_F(MonkeyTest, RandomUserActionsKeepEveryInvariant)
{
    const int actions = Setting("GAUSS_MONKEY_ACTIONS", DefaultActions);
    const std::uint32_t seed = SeedSetting();
    // The program's own generator, which the random fill uses, gets the seed too; without it the
    // same run could not be repeated.
    RandomSeed = seed;
    ExpectInvariants();
    // Stopping at the first failure keeps later actions from running against a model that no
    // longer matches the windows.
    for (int i = 0; i < actions && !HasFailure(); ++i) {
        const Action action = Pick();
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", action " << i << " (kind "
                                          << static_cast<int>(action) << ")");
        Act(action);
        ExpectInvariants();
    }
    // The counts are reported and not checked; they show how many of the actions really ended in a
    // solution or an overflow.
    RecordProperty("solved", solved_);
    RecordProperty("overflows", overflows_);
    std::fputs(qPrintable(QString("monkey: %1 actions, seed %2, %3 solved, %4 overflows\n")
                              .arg(actions)
                              .arg(seed)
                              .arg(solved_)
                              .arg(overflows_)),
               stdout);
}

}  // namespace
