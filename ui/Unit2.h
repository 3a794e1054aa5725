#pragma once

#include <QLabel>
#include <QWidget>

#include "ui/toolkit/Bevel.h"
#include "ui/toolkit/LineChart.h"
#include "ui/toolkit/ReadOnlyField.h"
#include "ui/toolkit/StringGrid.h"

class QCloseEvent;
class QShowEvent;

// The residual of every equation after the last successful solve.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    // Without a parent the window belongs to the main window, so it has no
    // task-bar entry of its own.
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QLabel* Label4;
    toolkit::ReadOnlyField* Edit1;
    QLabel* Label1;
    toolkit::ReadOnlyField* Edit2;
    QLabel* Label2;
    toolkit::Bevel* Bevel1;
    toolkit::StringGrid* StringGrid1;
    toolkit::LineChart* Chart1;
    toolkit::LineSeries* Series1;

    void FormCreate();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

extern TForm2* Form2;
