#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "ui/toolkit/InstanceVariable.h"

class LabSession;
class QAction;
class QLabel;
class QPushButton;
class QRadioButton;
namespace exact {
class StepTexts;
}
namespace toolkit {
class LogChart;
class TextTable;
}

class TStepsWindow;

extern TStepsWindow* StepsWindow;

// "Ход решения": the elimination of the session's last solve step by step, every six-byte number beside
// its exact counterpart on the same path and how far rounding has moved it. It is made on
// first use and follows every later solve while it is open.
class TStepsWindow : public QWidget {
    Q_OBJECT

public:
    enum class View { Stored, Exact, Difference };

    // "Ход решения…" with its key, for the main window and the grids that show the session's solve.
    static QAction* NewEntry(QWidget* owner, LabSession& session);
    // The line that the message label's tooltip ends with.
    static QString OpeningHint();
    // Shows the window, made on first use, with the session's last solve.
    static void Open(QWidget* owner, LabSession& session);

    ~TStepsWindow() override;

    QLabel* StepLabel;
    QPushButton* FirstButton;
    QPushButton* PreviousButton;
    QPushButton* NextButton;
    QPushButton* LastButton;
    QRadioButton* StoredView;
    QRadioButton* ExactView;
    QRadioButton* DifferenceView;
    QLabel* Words;
    QLabel* Growth;
    QLabel* Difference;
    QLabel* Parting;
    toolkit::TextTable* Matrix;
    toolkit::LogChart* Chart;
    QAction* CopyMatrix;

    // The step shown, 0..LastStep(); LastStep() is -1 while there is no solve to show.
    int Step() const { return step_; }
    int LastStep() const;
    void ShowStep(int step);
    void ShowView(View view);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TStepsWindow(QWidget* owner, LabSession& session);
    void MakeControls();
    void LayOutControls();
    void ConnectControls();

    void FollowLater();
    void Follow();
    void ShowNothing(const QString& why);
    void FitToOrder(int n);
    void SizeColumns(const QList<int>& widths);
    void ShowChart();
    void FillMatrix();
    void FillSubstitution();
    void EnableControls();

    InstanceVariable<TStepsWindow> instance_{StepsWindow, this};
    LabSession& session_;
    std::unique_ptr<exact::StepTexts> notes_;
    int generation_ = -1;
    int step_ = 0;
    int matrixColumn_ = 0;
    View view_ = View::Stored;
    bool followPending_ = false;
};
