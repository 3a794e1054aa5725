#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "ui/toolkit/Bevel.h"
#include "ui/toolkit/LineChart.h"
#include "ui/toolkit/ReadOnlyField.h"
#include "ui/toolkit/TrackBar.h"

class QCloseEvent;

// Runs a solve with refinement passes and shows how the mean residual changed.
class TForm3 : public QWidget {
    Q_OBJECT

public:
    // Without a parent the window belongs to the main window, so it has no
    // task-bar entry of its own.
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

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

    void TrackBar1Change();
    void Button1Click();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TForm3* Form3;
