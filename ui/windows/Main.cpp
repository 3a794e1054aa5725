#include "ui/windows/Main.h"

#include <QApplication>
#include <QClipboard>
#include <QPalette>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/Fpu.h"
#include "core/Random.h"
#include "core/Refinement.h"
#include "core/Residuals.h"
#include "core/StoredNumber.h"
#include "ui/session/ExactPart.h"
#include "ui/report/ReportCommands.h"
#include "ui/steps/StepsWindow.h"
#include "ui/windows/Unit2.h"
#include "ui/windows/Unit3.h"
#include "ui/windows/Unit4.h"
#include "ui/toolkit/Fonts.h"

bool InputValid = false;
TMatrix A{};
TMatrix AWork{};
TVector B{};
TVector BWork{};
TVector X{};
TVector XStep{};
TVector R{};
TVector RStep{};
Float48 MaxError{};
Float48 MinError{};
Float48 AvgError{};

TForm1* Form1 = nullptr;

QWidget* MainWindow()
{
    return Form1;
}

namespace {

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

QString BadCellMessage(int row, const QString& column)
{
    return QStringLiteral("Система введена неправильно: Ур-е") + IntegerText(row) + QStringLiteral(", ") +
           column + QStringLiteral("!");
}

// A solve from the main window's button must never refine because an earlier
// call ended before it could clear the request.
class ClearOnExit {
public:
    explicit ClearOnExit(bool& flag) : flag_(flag) {}
    ~ClearOnExit() { flag_ = false; }
    ClearOnExit(const ClearOnExit&) = delete;
    ClearOnExit& operator=(const ClearOnExit&) = delete;

private:
    bool& flag_;
};

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | DialogFrame)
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
        if (rows >= 2 && cols == rows + 1 && rows <= MaxUnknowns)
            TrackBar1->setValue(rows);
    });
    connect(StringGrid2, &toolkit::StringGrid::SizeWanted, TrackBar1, [this](int rows, int cols) {
        if (rows >= 1 && cols == rows + 1 && rows <= MaxUnknowns)
            TrackBar1->setValue(rows);
    });
    connect(StringGrid2, &toolkit::StringGrid::Written, Label3,
            [this](bool clipped) { ShowMessage(clipped ? PasteClipped : NotSolved); });

    CopyExactValues = new QAction(QStringLiteral("Копировать точные значения"), StringGrid1);
    CopyExactValues->setEnabled(false);
    StringGrid1->addAction(CopyExactValues);
    connect(CopyExactValues, &QAction::triggered, this,
            [this] { toolkit::Guarded([this] { CopyExactValuesTriggered(); }); });
    Reports = new ReportCommands(this);
    Reports->OfferIn(StringGrid1);
    Reports->OfferIn(StringGrid2);
    ShowSteps = TStepsWindow::NewEntry(this);
    addAction(ShowSteps);
    StringGrid1->addAction(ShowSteps);
    StringGrid2->addAction(ShowSteps);

    move(0, 155);
    setFixedSize(460, 260);
    FormCreate();
    // The described start size hides equation 5 below the grid's edge.
    FitMainWindow(Unknowns);

    // An exact answer to a system that has since changed would mislead: any write into the
    // system grid (typing, paste, clearing, undo, auto-fill, headers of a new N) drops it.
    connect(StringGrid2->model(), &QAbstractItemModel::dataChanged, this, [this] { ClearExactAnswer(); });
}

void TForm1::FormCreate()
{
    SeedRandom();
    Unknowns = StartUnknowns;
    InputValid = false;
    WriteHeaders(0, StartUnknowns);
}

// The headers of the columns and rows that n adds to the shownBefore already headed.
void TForm1::WriteHeaders(int shownBefore, int n)
{
    NumberColumns(StringGrid1, QStringLiteral("X"), shownBefore + 1, n, -1);
    NumberColumns(StringGrid2, QStringLiteral("K"), shownBefore + 1, n, 0);
    StringGrid2->SetCell(n + 1, 0, QStringLiteral("B"));
    NumberRows(StringGrid2, QStringLiteral("Ур-е:"), shownBefore + 1, n);
}

int TForm1::MinimumWidth() const
{
    return Bevel3->x() + Bevel3->width() + 8;
}

void TForm1::FitMainWindow(int n)
{
    const int gridLeft = StringGrid2->x();
    const int gridTop = StringGrid2->y();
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
    const int shownBefore = StringGrid2->ColCount() - 2;
    const int n = TrackBar1->Position();
    if (n != shownBefore)
        ClearExactAnswer();
    Unknowns = n;
    Edit1->setText(IntegerText(n));
    FitMainWindow(n);
    Form2->FitToUnknowns(n);
    WriteHeaders(shownBefore, n);
}

void TForm1::Button1Click()
{
    StringGrid2->CommitEditor();
    const int n = Unknowns;
    const toolkit::StringGrid::EditStep step(*StringGrid2);
    for (int c = 1; c <= n + 1; ++c) {
        for (int r = 1; r <= n; ++r) {
            const std::int32_t magnitude = RandomBelow(10 * n * n);
            const std::int32_t sign = RandomBelow(2);
            StringGrid2->SetCell(c, r, IntegerText(sign == 1 ? -magnitude : magnitude));
        }
    }
    ShowMessage(NotSolved);
}

void TForm1::BitBtn1Click()
{
    SolveSystem();
}

void TForm1::StringGrid2Enter()
{
    ShowMessage(NotSolved);
    lastSolve_.messageReset = !lastSolve_.message.isEmpty();
}

void TForm1::SpeedButton1Click()
{
    Form2->setVisible(!Form2->isVisible());
}

void TForm1::SpeedButton2Click()
{
    Form3->setVisible(!Form3->isVisible());
}

void TForm1::BitBtn2Click()
{
    if (Form4)
        Form4->exec();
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
    if (visible)
        FitMessage();
    QWidget::setVisible(visible);
}

void TForm1::SolveSystem()
{
    StringGrid2->CommitEditor();
    const ClearOnExit clearRequest(RefineRequested);
    ClearExactAnswer();
    Fpu::ClearFlags();
    const int n = Unknowns;
    if (!ReadSystem(n)) {
        ExplainReading(n);
        KeepMessage(Label3->text());
        return;
    }
    EliminationTrace& trace = TStepsWindow::RecordSolve();
    std::string verdict;
    const bool refining = RefineRequested;
    try {
        if (refining)
            Refine(n, verdict, trace);
        else
            SolveGauss(A, B, X, R, static_cast<std::uint8_t>(n), verdict, trace);
        if (verdict != VerdictOk) {
            ShowMessage(QString::fromStdString(verdict));
            ShowExactAnswer(n, false, false);
            KeepMessage(Label3->text());
            return;
        }
        Publish(n);
    } catch (const EOverflow& overflow) {
        // The error box tells what stopped the six-byte solve; the exact answer says where the
        // solution lies.
        ShowExactAnswer(n, false, false);
        KeepMessage(QString::fromUtf8(overflow.what()));
        throw;
    }
    ShowExactAnswer(n, true, refining);
    KeepMessage(Label3->text());
}

// What this solve said, for the report, which must not show the line on screen once a click
// into the grid has reset it.
void TForm1::KeepMessage(const QString& message)
{
    lastSolve_.message = message;
    lastSolve_.messageReset = false;
}

bool TForm1::ReadSystem(int n)
{
    InputValid = true;
    for (int i = 1; i <= n && InputValid; ++i) {
        for (int j = 1; j <= n && InputValid; ++j) {
            if (!StoreCellText(StringGrid2->Cell(j, i).toStdString(), A[i][j])) {
                InputValid = false;
                ShowMessage(BadCellMessage(i, QStringLiteral("K") + IntegerText(j)));
            }
        }
    }
    for (int i = 1; i <= n && InputValid; ++i) {
        if (!StoreCellText(StringGrid2->Cell(n + 1, i).toStdString(), B[i])) {
            InputValid = false;
            ShowMessage(BadCellMessage(i, QStringLiteral("B ")));
        }
    }
    return InputValid;
}

// The first solve, then passes that each correct X by the solution for its
// residual. Before and after the passes the mean is taken of the same
// accurate residual, so their difference shows only what the passes changed.
void TForm1::Refine(int n, std::string& verdict, EliminationTrace& trace)
{
    const auto order = static_cast<std::uint8_t>(n);
    AWork = A;
    BWork = B;
    SolveGauss(AWork, BWork, XStep, RStep, order, verdict, trace);
    if (verdict != VerdictOk) {
        // The failed solve wrote neither XStep nor RStep: the mean is of what an earlier call left.
        StoreMean(RStep, n, AvgErrorBefore);
        X = XStep;
        R = RStep;
        return;
    }
    X = XStep;
    R = RStep;
    firstSolve_ = X;
    StoreResiduals(A, B, X, n, R);
    StoreMean(R, n, AvgErrorBefore);
    const int passes = std::clamp(RefinePasses, 0, MaxRefinePasses);
    for (int q = 1; q <= passes; ++q) {
        RefinePass(A, B, AWork, BWork, XStep, RStep, X, R, order, verdict);
        if (verdict != VerdictOk)
            return;
        StoreMean(R, n, AvgErrorAfter);
        StoreDifference(AvgErrorAfter, AvgErrorBefore, DiffHistory[q]);
    }
}

void TForm1::Publish(int n)
{
    StoreStatistics(R, n, MaxError, MinError, AvgError);
    for (int q = 1; q <= n; ++q)
        StringGrid1->SetCell(q - 1, 1, NumberText(X[q]));
    Form2->ShowResiduals(R, n, MaxError, MinError);
    Edit2->setText(NumberText(AvgError));
    ShowMessage(Solved);
}

std::vector<std::string> TForm1::SystemTexts(int n) const
{
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(n * (n + 1)));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n + 1; ++j)
            cells.push_back(StringGrid2->Cell(j, i).toStdString());
    return cells;
}

// A number that does not fit six bytes reads as a bad cell; the tooltip says why.
void TForm1::ExplainReading(int n)
{
    if (ExplainsExactly)
        Label3->setToolTip(QString::fromStdString(ExactPart::ExplainReading(n, SystemTexts(n))));
}

// The windows get the texts the exact library makes, and the report the answer they came from;
// nothing here computes with the numbers.
void TForm1::ShowExactAnswer(int n, bool published, bool refined)
{
    lastSolve_.published = published;
    lastSolve_.refined = refined;
    if (!ExplainsExactly)
        return;
    const std::vector<std::string> cells = SystemTexts(n);
    exact::ExactAnswer answer =
        ExactPart::ExplainSolve(n, cells, published ? &X : nullptr, published && refined ? &firstSolve_ : nullptr);

    Label3->setToolTip(QString::fromStdString(answer.verdict) + TStepsWindow::OpeningHint());
    for (std::size_t q = 0; q < answer.solutions.size(); ++q) {
        const int col = static_cast<int>(q);
        StringGrid1->SetCellNote(col, 1, QString::fromStdString(answer.solutions[q]));
        if (Form2)
            Form2->StringGrid1->SetCellNote(col, 1, QString::fromStdString(answer.residuals[q]));
        exactValues_ << QString::fromStdString(answer.values[q]);
    }
    CopyExactValues->setEnabled(std::any_of(exactValues_.cbegin(), exactValues_.cend(),
                                            [](const QString& value) { return !value.isEmpty(); }));
    if (Form3) {
        Form3->Edit2->SetNote(QString::fromStdString(answer.errorBefore));
        Form3->Edit3->SetNote(QString::fromStdString(answer.errorAfter));
    }
    lastSolve_.exact = std::move(answer);
}

void TForm1::ClearExactAnswer()
{
    lastSolve_ = {};
    TStepsWindow::SystemChanged();
    Label3->setToolTip(QString());
    StringGrid1->ClearCellNotes();
    exactValues_.clear();
    CopyExactValues->setEnabled(false);
    if (Form2)
        Form2->StringGrid1->ClearCellNotes();
    if (Form3) {
        Form3->Edit2->SetNote(QString());
        Form3->Edit3->SetNote(QString());
    }
}

// The chosen unknowns' exact values, tab-separated as the grid's own copy lays out a row.
void TForm1::CopyExactValuesTriggered()
{
    const QRect area = StringGrid1->ChosenArea();
    if (!area.isValid())
        return;
    QStringList values;
    for (int col = area.left(); col <= area.right() && col < exactValues_.size(); ++col)
        values << exactValues_[col];
    QApplication::clipboard()->setText(values.join(u'\t'));
}
