#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/PivotGame.h"
#include "core/PivotRound.h"
#include "ui/toolkit/InstanceVariable.h"

class LabSession;
class RoundPanel;
class ScorePanel;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
namespace exact {
class StepTexts;
}
namespace toolkit {
class LaterOnce;
class LogChart;
class TextTable;
}

class TStepsWindow;

extern TStepsWindow* StepsWindow;

// "Ход решения": the elimination of the session's last solve step by step, every six-byte number beside
// its exact counterpart on the same path and how far rounding has moved it. It is made on
// first use and follows every later solve while it is open. The same elimination can be walked
// with the pivots of another strategy, or with pivots the user chooses one by one ("свой"),
// which are then scored against the exact solution beside every strategy, also in rounds of
// nine systems.
class TStepsWindow : public QWidget {
    Q_OBJECT

public:
    enum class View { Stored, Exact, Difference };
    // In the order of the choice "Выбор ведущего".
    enum class Pivots { Complete, Column, Rook, None, Own };
    // Writes a system into the system grid as the user would.
    using SystemFiller = std::function<void(const ClassicSystem&)>;

    // "Ход решения…" with its key, for the main window and the grids that show the session's solve.
    static QAction* NewEntry(QWidget* owner, LabSession& session);
    // The line that the message label's tooltip ends with.
    static QString OpeningHint();
    // Shows the window, made on first use, with the session's last solve.
    static void Open(QWidget* owner, LabSession& session);
    // "Раунд из девяти систем": asks for the seed and plays the round in the window.
    static QAction* NewRoundEntry(QWidget* owner, LabSession& session, SystemFiller fill);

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
    QComboBox* Strategy;
    QLabel* Notice;
    QLabel* GolfLegend;
    ScorePanel* Score;
    RoundPanel* Round;

    // The step shown, 0..LastStep(); LastStep() is -1 while there is no solve to show.
    int Step() const { return step_; }
    int LastStep() const;
    void ShowStep(int step);
    void ShowView(View view);
    void ShowPivots(Pivots pivots);

    // Choosing the pivots: the next pivot is to be chosen. The cursor moves among the positions
    // still to eliminate; a choice names the equation and unknown (from 1) of the pivot.
    bool Choosing() const;
    const PivotGame* Game() const { return game_ ? &*game_ : nullptr; }
    void MoveCursor(int rows, int cols);
    void ChooseAtCursor();
    void ChoosePivot(int row, int col);
    void TakeBack();
    void StartOver();

    // A round of nine systems from its seed, played from its first system.
    void StartRound(std::uint32_t seed, SystemFiller fill);
    void PlayNextSystem();
    const PivotRound* PlayedRound() const { return round_ ? &*round_ : nullptr; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TStepsWindow(QWidget* owner, LabSession& session);
    void MakeControls();
    void LayOutControls();
    void ConnectControls();

    void FollowLater();
    void Follow();
    void Explain();
    void Refresh();
    void ShowScore();
    void PlaySystem(int index);
    void ShowNothing(const QString& why);
    void FitToOrder(int n);
    void SizeColumns(const QList<int>& widths);
    void ShowChart();
    void FillMatrix();
    void FillSubstitution();
    void EnableControls();

    InstanceVariable<TStepsWindow> instance_{StepsWindow, this};
    LabSession& session_;
    toolkit::LaterOnce* follow_ = nullptr;
    std::unique_ptr<exact::StepTexts> notes_;
    int generation_ = -1;
    int step_ = 0;
    int matrixColumn_ = 0;
    View view_ = View::Stored;
    Pivots pivots_ = Pivots::Complete;
    std::optional<PivotGame> game_;
    int gameGeneration_ = -1;
    // The cursor's position among the shown rows and columns, from 0.
    int cursorRow_ = 0;
    int cursorCol_ = 0;
    std::optional<PivotRound> round_;
    int playing_ = 0;
    int roundGeneration_ = -1;
    SystemFiller fill_;
    // The table the copy key copies.
    toolkit::TextTable* copied_ = nullptr;
};
