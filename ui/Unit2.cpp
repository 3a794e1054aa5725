/*
 * Builds a fixed-size window of summary fields, a grid and a chart, and keeps it in step with the
 * main window. The constructor publishes the instance through a global pointer, places the parts
 * by pixel and writes the grid headings. The main window then fits the size, once at construction
 * and again at each show. Closing the window flips the main window's speed button.
 */
#include "ui/Unit2.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "core/NumberText.h"
#include "ui/FormParts.h"
#include "ui/Main.h"
#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/Fonts.h"

TForm2* Form2 = nullptr;

namespace {

constexpr int StartColumns = 5;

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QWidget(parent ? parent : Form1, Qt::Dialog | DialogFrame)
{
    Form2 = this;
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Погрешности решения для каждого ур-я системы"));
    setFont(toolkit::WindowFont(10));
    const QFont bold12 = toolkit::WindowFont(12, true);

    Label1 = MakeLabel(this, "Label1", QStringLiteral("Погрешности:"), {41, 4, 103, 16},
                       toolkit::WindowFont(15, true));
    Bevel1 = MakeBevel(this, "Bevel1", toolkit::Bevel::Style::Sunken, {5, 4, 216, 70});
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Максимал.:"), {9, 26, 70, 13}, bold12);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Минимал.:"), {12, 50, 63, 13}, bold12);
    Edit1 = MakeField(this, "Edit1", {79, 21, 138, 24});
    Edit2 = MakeField(this, "Edit2", {79, 47, 138, 24});
    StringGrid1 = new toolkit::StringGrid(this, StartColumns, 2, 0, 1, 50, 20, false);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setGeometry(5, 78, 258, 46);
    Chart1 = new toolkit::LineChart(this, QColor(255, 0, 0));
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setGeometry(226, 5, 232, 70);
    // The series comes from the chart, so Chart1 must exist first.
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
    // Runs after the grid is created, since it writes the headings straight into its cells.
    FormCreate();
    if (Form1)
        Form1->FitErrorsWindow(Form1->Unknowns, StartColumns);
}

TForm2::~TForm2()
{
    // Only the instance the pointer still names clears it; destroying an older window leaves a
    // newer one reachable.
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::FormCreate()
{
    // Headings count from 1 and columns from 0: q = 1 puts "P1" in column 0, q = 5 puts "P5" in
    // column 4.
    for (int q = 1; q <= StartColumns; ++q)
        StringGrid1->SetCell(q - 1, 0, QStringLiteral("P") + QString::fromStdString(FormatInteger(q)));
}

void TForm2::FormClose()
{
    // This flips the state instead of setting it, so a second call would undo the first.
    Form1->SpeedButton1->SetDown(!Form1->SpeedButton1->Down());
}

void TForm2::closeEvent(QCloseEvent* event)
{
    // Only a close event gets here; hiding the window by code leaves the button as it is.
    toolkit::Guarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

// The frame is known only once the window is shown, and the width rule counts it in.
void TForm2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (Form1)
        Form1->FitErrorsWindow(Form1->Unknowns, Form1->Unknowns);
}
