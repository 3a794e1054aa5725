#include "ui/windows/Main.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPalette>
#include <algorithm>

#include "core/ClassicSystems.h"
#include "core/Errors.h"
#include "core/Random.h"
#include "ui/steps/StepsWindow.h"
#include "ui/toolkit/Fonts.h"

TForm1* Form1 = nullptr;

QWidget* MainWindow()
{
    return Form1;
}

namespace {

// The slider, the N field, both grids and the session all start from this one value and must
// agree, because later changes of N work from the grid's column count.
constexpr int StartUnknowns = 5;
constexpr int SolutionRowHeight = 20;
constexpr int SystemRowHeight = 21;

const QString NotSolved = QStringLiteral("Система не решена !");
const QString Solved = QStringLiteral("Система успешно решена:");
const QString PasteClipped = QStringLiteral("Часть вставки вне системы отброшена !");

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The caller passes the column as it is headed: row 2 with "K3" ends the text in "2, K3!".
QString BadCellMessage(int row, const QString& column)
{
    return QStringLiteral("Система введена неправильно: Ур-е") + IntegerText(row) + QStringLiteral(", ") +
           column + QStringLiteral("!");
}

}  // namespace

TForm1::TForm1(LabSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | DialogFrame), session_(session)
{
    StartForm(this, "Form1", QStringLiteral("Решение систем ур-й методом Гаусса"), toolkit::WindowFont(11));
    setWindowIcon(PictureIcon(QStringLiteral(":/pictures/icon.png")));
    const QFont bold12 = toolkit::WindowFont(12, true);

    Bevel2 = MakeBevel(this, "Bevel2", toolkit::Bevel::Style::Sunken, {186, 5, 152, 66});
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Число неизвестных:"), {8, 8, 123, 13}, bold12);
    Bevel1 = MakeBevel(this, "Bevel1", toolkit::Bevel::Style::Sunken, {3, 5, 180, 66});
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Сообщение:"), {4, 78, 72, 13}, bold12);
    SetTextColour(Label2, Qt::black);
    Label3 = MakeLabel(this, "Label3", QString(), {80, 78, 126, 13}, bold12);
    SetTextColour(Label3, Qt::red);
    ShowMessage(NotSolved);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Средняя погрешность:"), {191, 7, 136, 13}, bold12);
    Label5 = MakeLabel(this, "Label5", QStringLiteral("X:"), {17, 96, 34, 36},
                       toolkit::TimesFont(32, true));
    Bevel3 = MakeBevel(this, "Bevel3", toolkit::Bevel::Style::Sunken, {341, 6, 116, 66});

    SpeedButton1 = Place(new toolkit::ToggleButton(this), "SpeedButton1", {346, 9, 105, 19});
    SpeedButton1->setText(QStringLiteral("Погрешности"));
    SpeedButton1->setFont(bold12);
    SpeedButton2 = Place(new toolkit::ToggleButton(this), "SpeedButton2", {346, 30, 105, 18});
    SpeedButton2->setText(QStringLiteral("Уточнение"));
    SpeedButton2->setFont(bold12);

    // The slider gets its start value in its constructor, before its Changed signal is connected
    // below, so building the window does not run TrackBar1Change.
    TrackBar1 = Place(new toolkit::TrackBar(this, 1, MaxUnknowns, StartUnknowns), "TrackBar1",
                      {8, 24, 137, 22});
    Edit1 = MakeField(this, "Edit1", {144, 24, 33, 24});
    Edit1->setText(IntegerText(StartUnknowns));
    Button1 = Place(new QPushButton(QStringLiteral("Авто-заполнение"), this), "Button1", {8, 46, 169, 21});
    Button1->setFont(bold12);
    BitBtn1 = MakePictureButton(this, "BitBtn1", QStringLiteral("&Решение системы"),
                                QStringLiteral(":/pictures/retry.png"), {192, 46, 141, 21}, bold12);
    Edit2 = MakeField(this, "Edit2", {192, 24, 140, 18});
    StringGrid1 = Place(new toolkit::StringGrid(this, StartUnknowns, 2, 0, 1, ColumnWidth,
                                                SolutionRowHeight, false),
                        "StringGrid1", {58, 93, 259, 45});
    StringGrid2 = Place(new toolkit::StringGrid(this, StartUnknowns + 2, StartUnknowns + 1, 1, 1,
                                                ColumnWidth, SystemRowHeight, true),
                        "StringGrid2", {7, 142, 360, 114});
    BitBtn2 = MakePictureButton(this, "BitBtn2", QStringLiteral("&Тех. Инф."),
                                QStringLiteral(":/pictures/help.png"), {347, 50, 104, 20}, bold12);

    setTabOrder(TrackBar1, Edit1);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, BitBtn1);
    setTabOrder(BitBtn1, Edit2);
    setTabOrder(Edit2, StringGrid1);
    setTabOrder(StringGrid1, StringGrid2);
    setTabOrder(StringGrid2, BitBtn2);
    TrackBar1->setFocus();

    NameByLabel(TrackBar1, Label1);
    NameByLabel(Edit1, Label1);
    NameByLabel(Edit2, Label4);
    StringGrid1->setAccessibleName(QStringLiteral("Решение"));
    StringGrid2->setAccessibleName(QStringLiteral("Система"));

    ConnectHandler(TrackBar1, &toolkit::TrackBar::Changed, this, &TForm1::TrackBar1Change);
    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    ConnectHandler(StringGrid2, &toolkit::StringGrid::Entered, this, &TForm1::StringGrid2Enter);
    ConnectHandler(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    ConnectHandler(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    // A pasted system of at least two equations brings its own N, set as the user would set it;
    // undo and redo bring back the N of their step.
    StringGrid2->SetLargestBlock(MaxUnknowns, MaxUnknowns + 1);
    connect(StringGrid2, &toolkit::StringGrid::BlockSizeWanted, TrackBar1, [this](int rows, int cols) {
        // Only the shape of a whole system counts, N rows by N + 1 columns: a block of 3 by 4 sets
        // N to 3, while 3 by 3 leaves N alone. Setting the slider runs TrackBar1Change before this
        // handler returns.
        if (rows >= 2 && cols == rows + 1 && rows <= MaxUnknowns)
            TrackBar1->setValue(rows);
    });
    connect(StringGrid2, &toolkit::StringGrid::SizeWanted, TrackBar1, [this](int rows, int cols) {
        // One row is accepted here, unlike above, since a step of the history can lead back to N =
        // 1, a grid of 1 by 2.
        if (rows >= 1 && cols == rows + 1 && rows <= MaxUnknowns)
            TrackBar1->setValue(rows);
    });
    connect(StringGrid2, &toolkit::StringGrid::Written, Label3,
            [this](bool clipped) { ShowMessage(clipped ? PasteClipped : NotSolved); });

    CopyExactValues = new QAction(QStringLiteral("Копировать точные значения"), StringGrid1);
    // Stays disabled until ShowExactAnswer has at least one value to copy.
    CopyExactValues->setEnabled(false);
    StringGrid1->addAction(CopyExactValues);
    connect(CopyExactValues, &QAction::triggered, this,
            [this] { toolkit::Guarded([this] { CopyExactValuesTriggered(); }); });

    Examples = new QAction(QStringLiteral("Пример"), StringGrid2);
    auto* examples = new QMenu(this);
    // The matrix is captured by value, so each menu entry keeps its own after the loop has moved
    // on.
    for (const ClassicMatrix matrix : ClassicMatrices)
        connect(examples->addAction(QString::fromUtf8(ClassicName(matrix))), &QAction::triggered, this,
                [this, matrix] { toolkit::Guarded([this, matrix] { FillExample(matrix); }); });
    Examples->setMenu(examples);
    StringGrid2->addAction(Examples);

    move(0, 155);
    setFixedSize(460, 260);
    FormCreate();
    // The described start size hides equation 5 below the grid's edge.
    FitMainWindow(session_.N());

    // An exact answer to a system that has since changed would mislead: any write into the
    // system grid (typing, paste, clearing, undo, auto-fill, headers of a new N) drops it.
    connect(StringGrid2->model(), &QAbstractItemModel::dataChanged, &session_, &LabSession::SystemEdited);
    // These connections are made after FormCreate, so its SetN and its header writes do not reach
    // them.
    connect(&session_, &LabSession::SystemChanged, this, &TForm1::ClearExactAnswer);
    connect(&session_, &LabSession::SystemChanged, this, [this] { lastMessage_ = {}; });
    connect(&session_, &LabSession::Solved, this, &TForm1::ShowSolve);
}

// The grids go before the window's own part does: what they still report must not reach it.
TForm1::~TForm1()
{
    // Both links are cut, from the grid's model to the session and from the session to this
    // window; otherwise a late report could run ClearExactAnswer on widgets and members already
    // gone.
    StringGrid2->model()->disconnect(&session_);
    session_.disconnect(this);
}

void TForm1::FormCreate()
{
    SeedRandom();
    session_.SetN(StartUnknowns);
    WriteHeaders(0, StartUnknowns);
}

// The headers of the columns and rows that n adds to the shownBefore already headed.
void TForm1::WriteHeaders(int shownBefore, int n)
{
    // The solution grid has no header column, so X1 stands in column 0, while K1 stands in column
    // 1 beside the equation names.
    NumberColumns(StringGrid1, QStringLiteral("X"), shownBefore + 1, n, -1);
    NumberColumns(StringGrid2, QStringLiteral("K"), shownBefore + 1, n, 0);
    // Written after the K headers because B moves with n. From 3 to 5, K4 replaces the old B in
    // column 4 and B goes to column 6; from 5 to 3 the loops write nothing and B replaces K4.
    StringGrid2->SetCell(n + 1, 0, QStringLiteral("B"));
    NumberRows(StringGrid2, QStringLiteral("Ур-е:"), shownBefore + 1, n);
}

// The right edge of the rightmost bevel and a margin, 341 + 116 + 8 = 465, so that a small N does
// not cut off the buttons above the grid.
int TForm1::MinimumWidth() const
{
    return Bevel3->x() + Bevel3->width() + 8;
}

void TForm1::FitMainWindow(int n)
{
    const int gridLeft = StringGrid2->x();
    const int gridTop = StringGrid2->y();
    // For n = 5 the grid asks for 7 * 50 + 7 + 5 + 20 = 382, so the minimum of 465 wins; the
    // height is 6 * 21 + 142 + 5 + 40 = 313. From n = 7, with 484, the grid sets the width.
    SetOuterSize(this, std::max((n + 2) * ColumnWidth + gridLeft + n + 20, MinimumWidth()),
                 (n + 1) * SystemRowHeight + gridTop + n + 40);
    StringGrid2->resize((n + 2) * ColumnWidth + n + 5, (n + 1) * SystemRowHeight + n + 4);
    StringGrid2->SetColCount(n + 2);
    StringGrid2->SetRowCount(n + 1);
    StringGrid1->resize(ColumnWidth * n + n + 3, StringGrid1->height());
    StringGrid1->SetColCount(n);
}

// A change of N is a step of the grid's history, after the text of an open cell editor.
void TForm1::TrackBar1Change()
{
    StringGrid2->CommitEditor();
    const toolkit::StringGrid::EditStep step(*StringGrid2);
    // The system grid has one header column and one B column beside the N unknowns, so this is the
    // old N. It must be read before FitMainWindow changes the column count.
    const int shownBefore = StringGrid2->ColCount() - 2;
    const int n = TrackBar1->Position();
    session_.SetN(n);
    Edit1->setText(IntegerText(n));
    // The grids must have their new size before the headers are written, since a larger N puts
    // headers in columns and rows that did not exist.
    FitMainWindow(n);
    WriteHeaders(shownBefore, n);
}

void TForm1::Button1Click()
{
    StringGrid2->CommitEditor();
    const int n = session_.N();
    // The step lives until the method returns, so the whole fill belongs to one step of the
    // history.
    const toolkit::StringGrid::EditStep step(*StringGrid2);
    for (int c = 1; c <= n + 1; ++c) {
        for (int r = 1; r <= n; ++r) {
            // The bound grows with the square of n: 250 for n = 5. The magnitude is drawn before
            // the sign, column by column, so another order would make another system from the same
            // random sequence.
            const std::int32_t magnitude = RandomBelow(10 * n * n);
            const std::int32_t sign = RandomBelow(2);
            StringGrid2->SetCell(c, r, IntegerText(sign == 1 ? -magnitude : magnitude));
        }
    }
    ShowMessage(NotSolved);
}

// A classic system of the current N (or of its own), written as paste writes: one step that undo
// takes back with the N it set.
void TForm1::FillExample(ClassicMatrix matrix)
{
    StringGrid2->CommitEditor();
    FillSystem(MakeClassicSystem(matrix, session_.N()));
}

void TForm1::FillSystem(const ClassicSystem& system)
{
    StringGrid2->CommitEditor();
    const toolkit::StringGrid::EditStep step(*StringGrid2);
    if (system.n != session_.N())
        TrackBar1->setValue(system.n);
    for (int r = 1; r <= system.n; ++r)
        for (int c = 1; c <= system.n + 1; ++c)
            StringGrid2->SetCell(c, r,
                                 QString::fromStdString(system.cells[static_cast<std::size_t>((r - 1) * (system.n + 1) + c - 1)]));
    ShowMessage(QString::fromStdString(system.description));
}

void TForm1::BitBtn1Click()
{
    // Nothing is shown from here; the result arrives through the session's Solved signal in
    // ShowSolve.
    session_.Solve();
}

void TForm1::StringGrid2Enter()
{
    ShowMessage(NotSolved);
    // Marks that the line no longer shows the last solve's message. With no stored message there
    // is nothing to mark.
    lastMessage_.reset = !lastMessage_.text.isEmpty();
}

void TForm1::SpeedButton1Click()
{
    ErrorsWindow->setVisible(!ErrorsWindow->isVisible());
}

void TForm1::SpeedButton2Click()
{
    RefinementWindow->setVisible(!RefinementWindow->isVisible());
}

void TForm1::BitBtn2Click()
{
    // Without an about box the click does nothing; with one, exec holds this handler until the box
    // is closed.
    if (AboutBox)
        AboutBox->exec();
}

// The label's tooltip explains the message it stood beside, so a new message drops it.
void TForm1::ShowMessage(const QString& text)
{
    Label3->setToolTip(QString());
    Label3->setText(text);
    if (isVisible())
        FitMessage();
}

// The label is as wide as its message. Measuring loads the label's font, so the start leaves it
// to the window's first showing.
void TForm1::FitMessage()
{
    Label3->resize(Label3->sizeHint().width(), Label3->height());
}

void TForm1::setVisible(bool visible)
{
    // Messages set while the window was hidden were not measured, so the label is fitted here,
    // before the window appears.
    if (visible)
        FitMessage();
    QWidget::setVisible(visible);
}

// Every solve ends here, whatever stopped it; the numbers and texts are the session's.
void TForm1::ShowSolve()
{
    const LastSolve& last = session_.Last();
    // Comes before the switch so that no ending, not even NotRun, leaves the notes or exact values
    // of an earlier solve standing.
    ClearExactAnswer();
    const int n = session_.N();
    switch (last.end) {
    case LastSolve::End::NotRun:
        return;
    case LastSolve::End::BadCell:
        // A column past the unknowns is the right-hand side: with n = 3, column 4 is named "B "
        // and column 2 is named "K2".
        ShowMessage(BadCellMessage(last.badRow, last.badColumn > n ? QStringLiteral("B ")
                                                                   : QStringLiteral("K") + IntegerText(last.badColumn)));
        // Must follow ShowMessage, which empties the tooltip.
        Label3->setToolTip(QString::fromStdString(last.readingNote));
        lastMessage_ = {Label3->text()};
        return;
    case LastSolve::End::Verdict:
        ShowMessage(QString::fromStdString(last.verdict));
        break;
    case LastSolve::End::Overflow:
        break;
    case LastSolve::End::Published:
        Publish(last, n);
        break;
    }
    // An overflow leaves the line as it was; what the solve said is the error box's text.
    lastMessage_ = {last.end == LastSolve::End::Overflow ? QString::fromUtf8(EOverflow().what()) : Label3->text()};
    // Runs after the message is set, for the same reason: its tooltip would be lost to a later
    // ShowMessage.
    ShowExactAnswer(last);
}

void TForm1::Publish(const LastSolve& last, int n)
{
    // X counts from 1 and the grid's columns from 0, so X[1] goes to column 0, in row 1 under its
    // header.
    for (int q = 1; q <= n; ++q)
        StringGrid1->SetCell(q - 1, 1, NumberText(last.X[q]));
    Edit2->setText(NumberText(last.AvgError));
    ShowMessage(Solved);
}

// The windows get the texts the exact library made; nothing here computes with the numbers.
void TForm1::ShowExactAnswer(const LastSolve& last)
{
    // Without an explanation the notes, values and copy command stay as ClearExactAnswer left
    // them.
    if (!last.explained)
        return;
    const exact::ExactAnswer& answer = last.exact;
    Label3->setToolTip(QString::fromStdString(answer.verdict) + TStepsWindow::OpeningHint());
    // Appending relies on ClearExactAnswer having emptied the list, so that an index in
    // exactValues_ is also a column of the solution grid. There must be a value for each solution.
    for (std::size_t q = 0; q < answer.solutions.size(); ++q) {
        StringGrid1->SetCellNote(static_cast<int>(q), 1, QString::fromStdString(answer.solutions[q]));
        exactValues_ << QString::fromStdString(answer.values[q]);
    }
    CopyExactValues->setEnabled(std::any_of(exactValues_.cbegin(), exactValues_.cend(),
                                            [](const QString& value) { return !value.isEmpty(); }));
}

// Takes back what ShowExactAnswer added and nothing more: the numbers in the solution grid and the
// text of the message line stay.
void TForm1::ClearExactAnswer()
{
    Label3->setToolTip(QString());
    StringGrid1->ClearCellNotes();
    exactValues_.clear();
    CopyExactValues->setEnabled(false);
}

// The chosen unknowns' exact values, tab-separated as the grid's own copy lays out a row.
void TForm1::CopyExactValuesTriggered()
{
    const QRect area = StringGrid1->ChosenArea();
    // With nothing chosen the clipboard keeps what it had.
    if (!area.isValid())
        return;
    QStringList values;
    // Columns without a stored value are left out: with three values, a choice of columns 1 to 4
    // copies columns 1 and 2. An empty value still takes its place between tabs, so the others
    // stay aligned.
    for (int col = area.left(); col <= area.right() && col < exactValues_.size(); ++col)
        values << exactValues_[col];
    QApplication::clipboard()->setText(values.join(u'\t'));
}
