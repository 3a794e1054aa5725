/*
 * Runs a solve with a chosen number of refinement passes and shows what the passes changed. The
 * slider only sets the count; the button hands it to the session, then reads the refinement record
 * back from the session's last solve into three fields and the chart. Exact-error notes take a
 * separate path: they follow the session's signals, so a solve started from another window updates
 * them too, while the fields and chart wait for this window's button.
 */
#include "ui/windows/Unit3.h"

#include <QCloseEvent>
#include <algorithm>

#include "core/Refinement.h"
#include "core/StoredNumber.h"
#include "ui/session/LabSession.h"
#include "ui/windows/FormParts.h"
#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/Fonts.h"

TForm3* Form3 = nullptr;

namespace {

// Starts both the slider and the field beside it, so it has to lie within the slider's range, 1 to
// MaxRefinePasses.
constexpr int StartPasses = 25;

// The substitute faces run wider than the ones the titles were measured for;
// a title that no longer fits grows to both sides about its centre.
void FitTitle(QLabel* label)
{
    const int width = std::max(label->width(), label->sizeHint().width());
    // Half the new width is taken off the centre: a title at 22 and 197 wide has its centre at
    // 120, so a text needing 220 starts at 10.
    label->setGeometry(label->geometry().center().x() - width / 2, label->y(), width,
                       label->height());
}

}  // namespace

TForm3::TForm3(LabSession& session, QWidget* parent)
    : QWidget(parent ? parent : MainWindow(), Qt::Dialog | DialogFrame), session_(session)
{
    // The window's font comes at its first showing.
    StartForm(this, "Form3", QStringLiteral("Уточнение решения"), font());
    const QFont regular15 = toolkit::WindowFont(15);
    const QFont bold12 = toolkit::WindowFont(12, true);

    Bevel2 = MakeBevel(this, "Bevel2", toolkit::Bevel::Style::Sunken, {2, 55, 251, 188});
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Погрешности решений:"), {45, 57, 150, 16},
                       regular15);
    Bevel1 = MakeBevel(this, "Bevel1", toolkit::Bevel::Style::Sunken, {2, 2, 251, 51});
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Число повторных пересчётов:"),
                       {22, 7, 197, 16}, regular15);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("До пересчёта ->"), {9, 81, 98, 13}, bold12);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("После ->"), {54, 107, 53, 13}, bold12);
    Label5 = MakeLabel(this, "Label5", QStringLiteral("Разница ->"), {40, 133, 66, 13}, bold12);
    Label6 = MakeLabel(this, "Label6", QStringLiteral("Диаграмма изменения разницы:"),
                       {10, 157, 198, 13}, bold12);
    TrackBar1 = Place(new toolkit::TrackBar(this, 1, MaxRefinePasses, StartPasses), "TrackBar1",
                      {6, 24, 207, 22});
    Edit1 = MakeField(this, "Edit1", {213, 24, 33, 24});
    // Written directly because the slider's handler is connected further down, so the starting
    // position would not reach the field through it.
    Edit1->setText(IntegerText(StartPasses));
    Edit2 = MakeField(this, "Edit2", {109, 76, 138, 24});
    Edit3 = MakeField(this, "Edit3", {109, 103, 138, 24});
    Button1 = Place(new QPushButton(QStringLiteral("Уточнение решения системы"), this), "Button1",
                    {34, 246, 196, 27});
    Button1->setFont(toolkit::WindowFont(11, true));
    Edit4 = MakeField(this, "Edit4", {109, 129, 138, 24});
    Chart1 = Place(new toolkit::LineChart(this, QColor(128, 0, 255)), "Chart1", {7, 173, 241, 67});
    Series1 = Chart1->Series();
    Series1->setObjectName(QStringLiteral("Series1"));

    setTabOrder(TrackBar1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Button1);
    setTabOrder(Button1, Edit4);
    TrackBar1->setFocus();

    NameByLabel(TrackBar1, Label1);
    NameByLabel(Edit1, Label1);
    NameByLabel(Edit2, Label4);
    NameByLabel(Edit3, Label2);
    NameByLabel(Edit4, Label5);
    NameByLabel(Chart1, Label6);

    ConnectHandler(TrackBar1, &toolkit::TrackBar::Changed, this, &TForm3::TrackBar1Change);
    ConnectHandler(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    // The exact error of the solution before and after the passes, beside the two means.
    connect(&session_, &LabSession::SystemChanged, this, &TForm3::ShowExactNotes);
    connect(&session_, &LabSession::Solved, this, &TForm3::ShowExactNotes);

    move(520, 154);
    setFixedSize(257, 277);
}

// The window's font and the titles' widths come at the first showing: laying out or measuring a
// text loads its font, which the start would otherwise pay for a window it does not show.
void TForm3::setVisible(bool visible)
{
    if (visible && !shownOnce_) {
        // Set once and never cleared, so hiding and showing the window again does not measure the
        // titles anew.
        shownOnce_ = true;
        setFont(toolkit::WindowFont(10));
        FitTitle(Label1);
        FitTitle(Label3);
    }
    QWidget::setVisible(visible);
}

void TForm3::TrackBar1Change()
{
    Edit1->setText(IntegerText(TrackBar1->Position()));
}

void TForm3::Button1Click()
{
    // The record is read straight after this call, so Solve must have finished and stored its
    // result by the time it returns.
    session_.Solve(TrackBar1->Position());
    const RefinementRecord& record = session_.Last().refinement;
    ShowRefinement(record.before, record.after, record.history, record.passes);
}

void TForm3::ShowExactNotes()
{
    // Reads whatever Last() holds when the signal arrives, so the session has to update it before
    // emitting.
    const exact::ExactAnswer& answer = session_.Last().exact;
    Edit2->SetNote(QString::fromStdString(answer.errorBefore));
    Edit3->SetNote(QString::fromStdString(answer.errorAfter));
}

void TForm3::ShowRefinement(const Float48& before, const Float48& after, const TVector& history, int passes)
{
    Edit2->setText(NumberText(before));
    Edit3->setText(NumberText(after));
    // history is indexed by pass number: after 3 passes this shows history[3], the last change,
    // and the chart gets points 1, 2 and 3.
    Edit4->setText(NumberText(history[passes]));
    // Without this, a run of 3 passes after one of 25 would keep the old points.
    Series1->Clear();
    for (int d = 1; d <= passes; ++d)
        Series1->AddXY(d, ChartValue(history[d]), QString(), QColor(0, 0, 255));
}

void TForm3::FormClose()
{
    // ShownBy stays null until a button is paired with the window; closing then flips nothing.
    if (ShownBy)
        ShownBy->SetDown(!ShownBy->Down());
}

void TForm3::closeEvent(QCloseEvent* event)
{
    // An error in the handler is caught here, so the close still reaches the base class.
    toolkit::Guarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}
