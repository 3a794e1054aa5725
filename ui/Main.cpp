/*
 * Reads a system of linear equations from a grid, solves it with SolveGauss and shows the solution
 * with its residuals. The solve button runs SolveSystem: ReadSystem fills A and B, then SolveGauss
 * or Refine fills X and R, and Publish writes those two into this window and Form2. The vectors
 * and matrices are globals indexed from 1, matching the grid, whose row 0 and column 0 hold names.
 * Unknowns is the current order; TrackBar1Change changes it and resizes the grids. Form2 must
 * exist before the slider moves or a solution is published.
 */
#include "ui/Main.h"

#include <QIcon>
#include <QPalette>
#include <QShowEvent>
#include <algorithm>

#include "core/Errors.h"
#include "core/Fpu.h"
#include "core/NumberText.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/toolkit/Fonts.h"

// Outcome of the last ReadSystem, whose loops also use it as their stop condition.
bool InputValid = false;
// The system as read. Refine gives SolveGauss the copies AWork and BWork instead, since every pass
// needs the same A again.
TMatrix A{};
TMatrix AWork{};
TVector B{};
TVector BWork{};
TVector X{};
TVector XStep{};
TVector R{};
TVector RStep{};
// Taken over the signed residuals in R, not over their magnitudes; Publish sets all three.
Float48 MaxError{};
Float48 MinError{};
Float48 AvgError{};

TForm1* Form1 = nullptr;

namespace {

constexpr int StartUnknowns = 5;
constexpr int ColumnWidth = 50;
constexpr int SolutionRowHeight = 20;
constexpr int SystemRowHeight = 21;

const QString NotSolved = QStringLiteral("Система не решена !");
const QString Solved = QStringLiteral("Система успешно решена:");

QString NumberText(const Float48& value)
{
    return QString::fromStdString(FormatNumber(LoadFloat48(value)));
}

QString IntegerText(int value)
{
    return QString::fromStdString(FormatInteger(value));
}

// Changes the text colour alone and keeps the rest of the widget's palette.
void Paint(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A parse that fails or a number beyond the six-byte range marks the cell as
// bad; the destination keeps what it held.
bool ReadCell(const toolkit::StringGrid& grid, int col, int row, Float48& destination)
{
    // Only these two errors count as bad input; any other exception passes on to the caller.
    try {
        StoreFloat48(ParseNumber(grid.Cell(col, row).toStdString()), destination);
        return true;
    } catch (const EConvertError&) {
        return false;
    } catch (const EOverflow&) {
        return false;
    }
}

// The sum is kept in the target itself, so an overflow leaves the partial sum there.
void StoreMean(const TVector& values, int n, Float48& target)
{
    // n must be at least 1, as it divides the sum. Signs are kept, so opposite values cancel: 0.3
    // and -0.1 give a mean of 0.1.
    target = Float48{};
    for (int i = 1; i <= n; ++i)
        StoreFloat48(LoadFloat48(target) + LoadFloat48(values[i]), target);
    StoreFloat48(LoadFloat48(target) / static_cast<long double>(n), target);
}

// The residual of x on the system as read. The row sum stays in extended
// precision and only the residual is stored: summed in six-byte steps, the
// residual of a good solution is mostly rounding noise and the correction it
// feeds makes x worse instead of better.
void StoreResiduals(const TMatrix& a, const TVector& b, const TVector& x, int n, TVector& r)
{
    // r must not be the same vector as x, because later rows still read x. With coefficients 2 and
    // 1, x = (2, 0.9) and b = 5, the row sum is 4.9 and the residual 0.1.
    for (int i = 1; i <= n; ++i) {
        long double s = 0.0L;
        for (int j = 1; j <= n; ++j)
            s += LoadFloat48(a[i][j]) * LoadFloat48(x[j]);
        StoreFloat48(LoadFloat48(b[i]) - s, r[i]);
    }
}

// Clears the flag when its scope ends, whether by a return or by an exception. It keeps a
// reference, so the flag must outlive it.
class RequestEnd {
public:
    explicit RequestEnd(bool& flag) : flag_(flag) {}
    ~RequestEnd() { flag_ = false; }
    RequestEnd(const RequestEnd&) = delete;
    RequestEnd& operator=(const RequestEnd&) = delete;

private:
    bool& flag_;
};

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | DialogFrame)
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Решение систем ур-й методом Гаусса"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.png")));
    setFont(toolkit::WindowFont(11));
    const QFont bold12 = toolkit::WindowFont(12, true);

    // Each bevel is created before the controls that lie on it: Qt stacks later siblings on top,
    // so the reverse order would put the frame over them.
    Bevel2 = MakeBevel(this, "Bevel2", toolkit::Bevel::Style::Sunken, {186, 5, 152, 66});
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Число неизвестных:"), {8, 8, 123, 13}, bold12);
    Bevel1 = MakeBevel(this, "Bevel1", toolkit::Bevel::Style::Sunken, {3, 5, 180, 66});
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Сообщение:"), {4, 78, 72, 13}, bold12);
    Paint(Label2, Qt::black);
    Label3 = MakeLabel(this, "Label3", QString(), {80, 78, 126, 13}, bold12);
    Paint(Label3, Qt::red);
    // Needs Label3, so it cannot move above that label's creation.
    ShowMessage(NotSolved);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Средняя погрешность:"), {191, 7, 136, 13}, bold12);
    Label5 = MakeLabel(this, "Label5", QStringLiteral("X:"), {17, 96, 34, 36},
                       toolkit::TimesFont(32, true));
    Bevel3 = MakeBevel(this, "Bevel3", toolkit::Bevel::Style::Sunken, {341, 6, 116, 66});

    SpeedButton1 = new toolkit::ToggleButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Погрешности"));
    SpeedButton1->setFont(bold12);
    SpeedButton1->setGeometry(346, 9, 105, 19);
    SpeedButton2 = new toolkit::ToggleButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Уточнение"));
    SpeedButton2->setFont(bold12);
    SpeedButton2->setGeometry(346, 30, 105, 18);

    TrackBar1 = new toolkit::TrackBar(this, 1, MaxUnknowns, StartUnknowns);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setGeometry(8, 24, 137, 22);
    Edit1 = MakeField(this, "Edit1", {144, 24, 33, 24});
    Edit1->setText(IntegerText(StartUnknowns));
    Button1 = new QPushButton(QStringLiteral("Авто-заполнение"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(bold12);
    Button1->setGeometry(8, 46, 169, 21);
    BitBtn1 = new toolkit::PictureButton(this, QStringLiteral("&Решение системы"),
                                         QIcon(QStringLiteral(":/pictures/retry.png")));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setFont(bold12);
    BitBtn1->setGeometry(192, 46, 141, 21);
    Edit2 = MakeField(this, "Edit2", {192, 24, 140, 18});
    StringGrid1 = new toolkit::StringGrid(this, StartUnknowns, 2, 0, 1, ColumnWidth,
                                          SolutionRowHeight, false);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(58, 93, 259, 45);
    // One column for the equations' names, one per unknown and one for B, and a heading row: 7 by
    // 6 at the start.
    StringGrid2 = new toolkit::StringGrid(this, StartUnknowns + 2, StartUnknowns + 1, 1, 1,
                                          ColumnWidth, SystemRowHeight, true);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setGeometry(7, 142, 360, 114);
    BitBtn2 = new toolkit::PictureButton(this, QStringLiteral("&Тех. Инф."),
                                         QIcon(QStringLiteral(":/pictures/help.png")));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setFont(bold12);
    BitBtn2->setGeometry(347, 50, 104, 20);

    setTabOrder(TrackBar1, Edit1);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, BitBtn1);
    setTabOrder(BitBtn1, Edit2);
    setTabOrder(Edit2, StringGrid1);
    setTabOrder(StringGrid1, StringGrid2);
    setTabOrder(StringGrid2, BitBtn2);
    TrackBar1->setFocus();

    // Connected after the controls have their start values, so setting those runs no handler. This
    // matters for the slider, whose handler reaches into Form2.
    ConnectHandler(TrackBar1, &toolkit::TrackBar::Changed, this, &TForm1::TrackBar1Change);
    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    ConnectHandler(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    ConnectHandler(StringGrid2, &toolkit::StringGrid::Entered, this, &TForm1::StringGrid2Enter);
    ConnectHandler(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    ConnectHandler(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    ConnectHandler(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);

    move(0, 155);
    setFixedSize(460, 260);
    // Has to come before the fit below, which takes its order from Unknowns.
    FormCreate();
    // The described start size hides equation 5 below the grid's edge.
    FitMainWindow(Unknowns);
}

TForm1::~TForm1()
{
    // Leaves the pointer alone if another form has taken it over since.
    if (Form1 == this)
        Form1 = nullptr;
}

// Sets the start order and writes every heading once; later changes of the order write only what
// TrackBar1Change finds new.
void TForm1::FormCreate()
{
    SeedRandom();
    Unknowns = StartUnknowns;
    InputValid = false;
    for (int c = 0; c < StartUnknowns; ++c)
        StringGrid1->SetCell(c, 0, QStringLiteral("X") + IntegerText(c + 1));
    for (int c = 1; c <= StartUnknowns; ++c)
        StringGrid2->SetCell(c, 0, QStringLiteral("K") + IntegerText(c));
    StringGrid2->SetCell(StartUnknowns + 1, 0, QStringLiteral("B"));
    for (int r = 1; r <= StartUnknowns; ++r)
        StringGrid2->SetCell(0, r, QStringLiteral("Ур-е:") + IntegerText(r));
}

// Sizes the window and both grids for n unknowns. The window never gets narrower than the right
// edge of Bevel3 plus 8. For n = 5 the grid asks for 7 * 50 + 7 + 5 + 20 = 382, so the minimum of
// 341 + 116 + 8 = 465 wins; from n = 7, with 484, the grid decides.
void TForm1::FitMainWindow(int n)
{
    const int minimumWidth = Bevel3->x() + Bevel3->width() + 8;
    const int gridLeft = StringGrid2->x();
    const int gridTop = StringGrid2->y();
    SetOuterSize(this, std::max((n + 2) * ColumnWidth + gridLeft + n + 20, minimumWidth),
                 (n + 1) * SystemRowHeight + gridTop + n + 40);
    StringGrid2->resize((n + 2) * ColumnWidth + n + 5, (n + 1) * SystemRowHeight + n + 4);
    StringGrid2->SetColCount(n + 2);
    StringGrid2->SetRowCount(n + 1);
    StringGrid1->resize(ColumnWidth * n + n + 3, StringGrid1->height());
    StringGrid1->SetColCount(n);
}

// The frame is known only once the window is shown, and the size rules count it in.
void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FitMainWindow(Unknowns);
}

// Fits the residual grid in Form2 to n columns and names only those from shownBefore on. The width
// limit is taken from this window's Bevel3, so both windows share one minimum.
void TForm1::FitErrorsWindow(int n, int shownBefore)
{
    toolkit::StringGrid* grid = Form2->StringGrid1;
    grid->resize(ColumnWidth * n + n + 3, grid->height());
    grid->SetColCount(n);
    for (int c = shownBefore; c < n; ++c)
        grid->SetCell(c, 0, QStringLiteral("P") + IntegerText(c + 1));
    const int minimumWidth = Bevel3->x() + Bevel3->width() + 8;
    SetOuterWidth(Form2, std::max(grid->x() + ColumnWidth * n + n + 20, minimumWidth));
}

void TForm1::TrackBar1Change()
{
    // Must be read before FitMainWindow changes the column count; the two extra columns are the
    // names and B.
    const int shownBefore = StringGrid2->ColCount() - 2;
    const int n = TrackBar1->Position();
    Unknowns = n;
    Edit1->setText(IntegerText(n));
    FitMainWindow(n);
    FitErrorsWindow(n, shownBefore);
    // Going from 5 to 7 adds X6 and X7 here and K6 and K7 below, where K6 replaces the old B
    // heading and B moves to column 8. When the order shrinks these loops do nothing, and only the
    // B heading is rewritten.
    for (int c = shownBefore; c < n; ++c)
        StringGrid1->SetCell(c, 0, QStringLiteral("X") + IntegerText(c + 1));
    for (int c = shownBefore + 1; c <= n; ++c)
        StringGrid2->SetCell(c, 0, QStringLiteral("K") + IntegerText(c));
    StringGrid2->SetCell(n + 1, 0, QStringLiteral("B"));
    for (int r = shownBefore + 1; r <= n; ++r)
        StringGrid2->SetCell(0, r, QStringLiteral("Ур-е:") + IntegerText(r));
}

void TForm1::Button1Click()
{
    const int n = Unknowns;
    // Runs to n + 1 so that the B column is filled too.
    for (int c = 1; c <= n + 1; ++c) {
        for (int r = 1; r <= n; ++r) {
            // The bound grows with the square of the order: 250 for n = 5. Size and sign are drawn
            // in separate statements, which fixes the order of the two draws.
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

// Entering the grid is enough to withdraw the solved message, even if no cell is changed
// afterwards.
void TForm1::StringGrid2Enter()
{
    ShowMessage(NotSolved);
}

void TForm1::SpeedButton1Click()
{
    // Goes by the window's own visibility, so a window closed in another way opens again at the
    // next click.
    Form2->setVisible(!Form2->isVisible());
}

void TForm1::SpeedButton2Click()
{
    Form3->setVisible(!Form3->isVisible());
}

void TForm1::BitBtn2Click()
{
    // Modal: exec returns only when the dialog is closed. Without a Form4 the click does nothing.
    if (Form4)
        Form4->exec();
}

void TForm1::ShowMessage(const QString& text)
{
    Label3->setText(text);
    // The messages differ in length, and a longer one would be cut off at the label's old width.
    Label3->resize(Label3->sizeHint().width(), Label3->height());
}

void TForm1::SolveSystem()
{
    // Also on a bad cell or an error, so the solve button never refines by surprise.
    const RequestEnd requestEnd(RefineRequested);
    // Keeps floating-point flags left by earlier work out of this run.
    Fpu::ClearFlags();
    const int n = Unknowns;
    // ReadSystem has already shown which cell is bad.
    if (!ReadSystem(n))
        return;
    std::string verdict;
    if (RefineRequested)
        Refine(n, verdict);
    else
        SolveGauss(A, B, X, R, static_cast<std::uint8_t>(n), verdict);
    // On any other verdict the text itself becomes the message, and the results of the previous
    // solve stay on display.
    if (verdict != VerdictOk) {
        ShowMessage(QString::fromStdString(verdict));
        return;
    }
    Publish(n);
}

// Stops at the first bad cell and names it in the message. Cells read before it are already
// stored, so after a false return A and B may mix new and old numbers. B is read only if all of A
// was good.
bool TForm1::ReadSystem(int n)
{
    InputValid = true;
    for (int i = 1; i <= n && InputValid; ++i) {
        for (int j = 1; j <= n && InputValid; ++j) {
            if (!ReadCell(*StringGrid2, j, i, A[i][j])) {
                InputValid = false;
                ShowMessage(QStringLiteral("Система введена неправильно: Ур-е") + IntegerText(i) +
                            QStringLiteral(", K") + IntegerText(j) + QStringLiteral("!"));
            }
        }
    }
    for (int i = 1; i <= n && InputValid; ++i) {
        if (!ReadCell(*StringGrid2, n + 1, i, B[i])) {
            InputValid = false;
            ShowMessage(QStringLiteral("Система введена неправильно: Ур-е") + IntegerText(i) +
                        QStringLiteral(", B !"));
        }
    }
    return InputValid;
}

// Each pass solves A·XStep = R for the residual R of the current X, adds the
// correction to X and takes the residual of the corrected X afresh.
void TForm1::Refine(int n, std::string& verdict)
{
    const auto order = static_cast<std::uint8_t>(n);
    // Fresh copies keep A and B as read, whatever SolveGauss does with its arguments; the
    // residuals below depend on that.
    AWork = A;
    BWork = B;
    SolveGauss(AWork, BWork, XStep, RStep, order, verdict);
    // The mean before refinement comes from the solver's own residual, not from the accurate one
    // computed below.
    StoreMean(RStep, n, AvgErrorBefore);
    X = XStep;
    R = RStep;
    if (verdict != VerdictOk)
        return;
    // The solver's own residual is summed in six-byte steps; the first
    // correction needs the accurate one like every later pass.
    StoreResiduals(A, B, X, n, R);
    // q indexes DiffHistory, so the pass count is held within 0 and MaxOrder. With 0 passes X
    // stays the first solution and AvgErrorAfter is not touched.
    const int passes = std::clamp(RefinePasses, 0, MaxOrder);
    for (int q = 1; q <= passes; ++q) {
        AWork = A;
        BWork = R;
        SolveGauss(AWork, BWork, XStep, RStep, order, verdict);
        // X and R still belong together here, as the last completed pass left them.
        if (verdict != VerdictOk)
            return;
        for (int i = 1; i <= n; ++i)
            StoreFloat48(LoadFloat48(X[i]) + LoadFloat48(XStep[i]), X[i]);
        StoreResiduals(A, B, X, n, R);
        StoreMean(R, n, AvgErrorAfter);
        // Compared with the mean before the first pass, not with the previous pass: 0.004 before
        // and 0.001 now give -0.003.
        StoreFloat48(LoadFloat48(AvgErrorAfter) - LoadFloat48(AvgErrorBefore), DiffHistory[q]);
    }
}

void TForm1::Publish(int n)
{
    // The vectors count from 1 and this grid's columns from 0, hence q - 1.
    for (int q = 1; q <= n; ++q)
        StringGrid1->SetCell(q - 1, 1, NumberText(X[q]));

    AvgError = Float48{};
    // Starting from the first residual rather than from zero gives the right extremes even when
    // all residuals have the same sign.
    MinError = R[1];
    MaxError = R[1];
    toolkit::LineSeries* series = Form2->Series1;
    series->Clear();
    for (int q = 1; q <= n; ++q) {
        const long double r = LoadFloat48(R[q]);
        Form2->StringGrid1->SetCell(q - 1, 1, NumberText(R[q]));
        series->AddXY(q, static_cast<double>(r), QString(), QColor(255, 0, 0));
        // AvgError holds the running sum until the division after the loop. Residuals 0.002,
        // -0.005 and 0.001 sum to -0.002, so the mean is about -0.00067, with maximum 0.002 and
        // minimum -0.005.
        StoreFloat48(LoadFloat48(AvgError) + r, AvgError);
        if (r < LoadFloat48(MinError))
            MinError = R[q];
        if (r > LoadFloat48(MaxError))
            MaxError = R[q];
    }
    Form2->Edit1->setText(NumberText(MaxError));
    Form2->Edit2->setText(NumberText(MinError));

    StoreFloat48(LoadFloat48(AvgError) / static_cast<long double>(n), AvgError);
    Edit2->setText(NumberText(AvgError));
    // Comes last, so an error raised while the results are written leaves the earlier message
    // standing.
    ShowMessage(Solved);
}
