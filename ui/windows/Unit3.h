#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "core/GaussLib.h"
#include "ui/windows/FormParts.h"
#include "ui/toolkit/Bevel.h"
#include "ui/toolkit/LineChart.h"
#include "ui/toolkit/ReadOnlyField.h"
#include "ui/toolkit/ToggleButton.h"
#include "ui/toolkit/TrackBar.h"

class LabSession;
class QCloseEvent;
class TForm3;

extern TForm3* Form3;

// Runs a solve with refinement passes and shows how the mean residual changed.
class TForm3 : public QWidget {
    Q_OBJECT

public:
    // Without a parent the window belongs to the main window, so it has no
    // task-bar entry of its own.
    explicit TForm3(LabSession& session, QWidget* parent = nullptr);

    toolkit::Bevel* Bevel1;
    QLabel* Label1;
    toolkit::TrackBar* TrackBar1;
    toolkit::ReadOnlyField* Edit1;
    QLabel* Label4;
    toolkit::ReadOnlyField* Edit2;
    toolkit::ReadOnlyField* Edit3;
    QLabel* Label2;
    QLabel* Label3;
    toolkit::Bevel* Bevel2;
    QPushButton* Button1;
    QLabel* Label5;
    toolkit::ReadOnlyField* Edit4;
    QLabel* Label6;
    toolkit::LineChart* Chart1;
    toolkit::LineSeries* Series1;

    // The main window's button that shows this window, flipped when the user closes it.
    toolkit::ToggleButton* ShownBy = nullptr;

    void TrackBar1Change();
    void Button1Click();
    void FormClose();

    // The mean residual before and after the passes, and the change after each of passes 1..passes.
    void ShowRefinement(const Float48& before, const Float48& after, const TVector& history, int passes);

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowExactNotes();

    InstanceVariable<TForm3> instance_{Form3, this};
    LabSession& session_;
    bool shownOnce_ = false;
};
