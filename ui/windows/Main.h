#pragma once

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Float48.h"
#include "core/GaussLib.h"
#include "exact/ExactAnswer.h"
#include "ui/windows/FormParts.h"
#include "ui/toolkit/Bevel.h"
#include "ui/toolkit/PictureButton.h"
#include "ui/toolkit/ReadOnlyField.h"
#include "ui/toolkit/StringGrid.h"
#include "ui/toolkit/ToggleButton.h"
#include "ui/toolkit/TrackBar.h"

class ReportCommands;
class TForm1;

constexpr int MaxUnknowns = 20;

// The solving state. It outlives every window and is written only by
// TForm1::SolveSystem.
extern bool InputValid;
extern TMatrix A;
extern TMatrix AWork;
extern TVector B;
extern TVector BWork;
extern TVector X;
extern TVector XStep;
extern TVector R;
extern TVector RStep;
extern Float48 MaxError;
extern Float48 MinError;
extern Float48 AvgError;

extern TForm1* Form1;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    QLabel* Label1;
    toolkit::TrackBar* TrackBar1;
    toolkit::ReadOnlyField* Edit1;
    QPushButton* Button1;
    toolkit::Bevel* Bevel1;
    toolkit::PictureButton* BitBtn1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    toolkit::ReadOnlyField* Edit2;
    toolkit::Bevel* Bevel2;
    toolkit::StringGrid* StringGrid1;
    toolkit::StringGrid* StringGrid2;
    QLabel* Label5;
    toolkit::Bevel* Bevel3;
    toolkit::ToggleButton* SpeedButton1;
    toolkit::ToggleButton* SpeedButton2;
    toolkit::PictureButton* BitBtn2;

    std::int32_t Unknowns = 0;
    Float48 AvgErrorBefore{};
    Float48 AvgErrorAfter{};
    TVector DiffHistory{};
    std::int32_t RefinePasses = 0;
    bool RefineRequested = false;
    // Every solve that reaches the solver also solves the typed system exactly and puts the exact
    // answer beside the shown one, in tooltips.
    bool ExplainsExactly = true;
    QAction* CopyExactValues;
    // "Ход решения…": the window that walks through the last solve's elimination.
    QAction* ShowSteps;
    // The report and the charts' pictures, offered in every grid's and chart's context menu.
    ReportCommands* Reports;

    // What the windows show of the last solve, kept while the system stays as it was solved.
    struct ShownSolve {
        // The windows' results are of this system, and came from refinement passes.
        bool published = false;
        bool refined = false;
        // What the last solve of this system said on the message line (also when it found no
        // solution or a bad cell); empty while the system has not been solved since it changed.
        QString message;
        // A click into the system grid has since reset the line on screen, as designed.
        bool messageReset = false;
        // Empty when the exact answer was not sought.
        exact::ExactAnswer exact;
    };
    const ShownSolve& LastSolve() const { return lastSolve_; }

    void TrackBar1Change();
    void FormCreate();
    void Button1Click();
    void BitBtn1Click();
    void StringGrid2Enter();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn2Click();

    void SolveSystem();

    // No window that follows N is narrower, frame included.
    int MinimumWidth() const;

    // The system grid's texts of equations 1..n, row by row: the coefficients, then B.
    std::vector<std::string> SystemTexts(int n) const;

    void setVisible(bool visible) override;

private:
    InstanceVariable<TForm1> instance_{Form1, this};

    void WriteHeaders(int shownBefore, int n);
    void FitMainWindow(int n);
    void ShowMessage(const QString& text);
    void FitMessage();
    bool ReadSystem(int n);
    void Refine(int n, std::string& verdict, EliminationTrace& trace);
    void Publish(int n);
    void ExplainReading(int n);
    void ShowExactAnswer(int n, bool published, bool refined);
    void KeepMessage(const QString& message);
    void ClearExactAnswer();
    void CopyExactValuesTriggered();

    // The solution before the refinement passes, for the exact error it had.
    TVector firstSolve_{};
    QStringList exactValues_;
    ShownSolve lastSolve_;
};
