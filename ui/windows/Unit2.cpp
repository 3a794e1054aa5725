#include "ui/windows/Unit2.h"

#include <QCloseEvent>
#include <algorithm>

#include "core/StoredNumber.h"
#include "ui/session/LabSession.h"
#include "ui/windows/FormParts.h"
#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/Fonts.h"

TForm2* Form2 = nullptr;

namespace {

constexpr int StartColumns = 5;

}  // namespace

TForm2::TForm2(LabSession& session, int leastWidth, QWidget* parent)
    : QWidget(parent ? parent : MainWindow(), Qt::Dialog | DialogFrame), session_(session), leastWidth_(leastWidth)
{
    // The window's font comes at its first showing.
    StartForm(this, "Form2", QStringLiteral("Погрешности решения для каждого ур-я системы"), font());
    const QFont bold12 = toolkit::WindowFont(12, true);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Погрешности:"), {41, 4, 103, 16},
                       toolkit::WindowFont(15, true));
    Bevel1 = MakeBevel(this, "Bevel1", toolkit::Bevel::Style::Sunken, {5, 4, 216, 70});
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Максимал.:"), {9, 26, 70, 13}, bold12);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Минимал.:"), {12, 50, 63, 13}, bold12);
    Edit1 = MakeField(this, "Edit1", {79, 21, 138, 24});
    Edit2 = MakeField(this, "Edit2", {79, 47, 138, 24});
    StringGrid1 = Place(new toolkit::StringGrid(this, StartColumns, 2, 0, 1, ColumnWidth, 20, false),
                        "StringGrid1", {5, 78, 258, 46});
    Chart1 = Place(new toolkit::LineChart(this, QColor(255, 0, 0)), "Chart1", {226, 5, 232, 70});
    Series1 = Chart1->Series();
    Series1->setObjectName(QStringLiteral("Series1"));

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, StringGrid1);
    Edit1->setFocus();

    NameByLabel(Edit1, Label4);
    NameByLabel(Edit2, Label2);
    StringGrid1->setAccessibleName(QStringLiteral("Погрешности"));

    move(0, -1);
    setFixedSize(460, 127);
    FormCreate();
    FitToUnknowns(session_.N());
    connect(&session_, &LabSession::OrderChanged, this, [this](int n) { FitToUnknowns(n); });
    connect(&session_, &LabSession::SystemChanged, this, &TForm2::ClearExactNotes);
    connect(&session_, &LabSession::Solved, this, &TForm2::ShowSolve);
}

// A line edit lays out its text as soon as it is made, and the first text in a font loads the
// font: the window takes its font when it is first shown, so the start does not pay for a window
// it does not show.
void TForm2::setVisible(bool visible)
{
    if (visible && !shownOnce_) {
        shownOnce_ = true;
        setFont(toolkit::WindowFont(10));
    }
    QWidget::setVisible(visible);
}

void TForm2::FormCreate()
{
    NumberColumns(StringGrid1, QStringLiteral("P"), 1, StartColumns, -1);
}

void TForm2::FormClose()
{
    if (ShownBy)
        ShownBy->SetDown(!ShownBy->Down());
}

// The residuals of a published solve, and the exact ones beside them.
void TForm2::ShowSolve()
{
    const LastSolve& last = session_.Last();
    ClearExactNotes();
    if (last.published)
        ShowResiduals(last.R, session_.N(), last.MaxError, last.MinError);
    for (std::size_t q = 0; q < last.exact.solutions.size(); ++q)
        StringGrid1->SetCellNote(static_cast<int>(q), 1, QString::fromStdString(last.exact.residuals[q]));
}

void TForm2::ClearExactNotes()
{
    StringGrid1->ClearCellNotes();
}

void TForm2::ShowResiduals(const TVector& r, int n, const Float48& largest, const Float48& smallest)
{
    Series1->Clear();
    for (int q = 1; q <= n; ++q) {
        StringGrid1->SetCell(q - 1, 1, NumberText(r[q]));
        Series1->AddXY(q, ChartValue(r[q]), QString(), QColor(255, 0, 0));
    }
    Edit1->setText(NumberText(largest));
    Edit2->setText(NumberText(smallest));
}

// Columns it did not show before get their headers; the width never falls below the main
// window's least.
void TForm2::FitToUnknowns(int n)
{
    const int shownBefore = StringGrid1->ColCount();
    StringGrid1->resize(ColumnWidth * n + n + 3, StringGrid1->height());
    StringGrid1->SetColCount(n);
    NumberColumns(StringGrid1, QStringLiteral("P"), shownBefore + 1, n, -1);
    SetOuterWidth(this, std::max(StringGrid1->x() + ColumnWidth * n + n + 20, leastWidth_));
}

void TForm2::closeEvent(QCloseEvent* event)
{
    toolkit::Guarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}
