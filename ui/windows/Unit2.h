#pragma once

#include <QLabel>
#include <QWidget>

#include "core/GaussLib.h"
#include "ui/windows/FormParts.h"
#include "ui/toolkit/Bevel.h"
#include "ui/toolkit/LineChart.h"
#include "ui/toolkit/ReadOnlyField.h"
#include "ui/toolkit/StringGrid.h"
#include "ui/toolkit/ToggleButton.h"

class LabSession;
class QCloseEvent;
class TForm2;

extern TForm2* Form2;

// The residual of every equation after the last successful solve.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    // Without a parent the window belongs to the main window, so it has no
    // task-bar entry of its own. It is never narrower than leastWidth, frame included.
    explicit TForm2(LabSession& session, int leastWidth, QWidget* parent = nullptr);

    QLabel* Label4;
    toolkit::ReadOnlyField* Edit1;
    QLabel* Label1;
    toolkit::ReadOnlyField* Edit2;
    QLabel* Label2;
    toolkit::Bevel* Bevel1;
    toolkit::StringGrid* StringGrid1;
    toolkit::LineChart* Chart1;
    toolkit::LineSeries* Series1;

    // The main window's button that shows this window, flipped when the user closes it.
    toolkit::ToggleButton* ShownBy = nullptr;

    void FormCreate();
    void FormClose();

    // The residual of equations 1..n in the grid and the chart, with its largest and smallest value.
    void ShowResiduals(const TVector& r, int n, const Float48& largest, const Float48& smallest);

    // The grid's columns and the window's width follow the number of unknowns.
    void FitToUnknowns(int n);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowSolve();
    void ClearExactNotes();

    InstanceVariable<TForm2> instance_{Form2, this};
    LabSession& session_;
    int leastWidth_;
    bool shownOnce_ = false;
};
