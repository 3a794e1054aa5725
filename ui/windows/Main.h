#pragma once

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include "ui/session/LabSession.h"
#include "ui/windows/FormParts.h"
#include "ui/toolkit/Bevel.h"
#include "ui/toolkit/PictureButton.h"
#include "ui/toolkit/ReadOnlyField.h"
#include "ui/toolkit/StringGrid.h"
#include "ui/toolkit/ToggleButton.h"
#include "ui/toolkit/TrackBar.h"

class ReportCommands;
class TForm1;

extern TForm1* Form1;

enum class ClassicMatrix;
struct ClassicSystem;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(LabSession& session, QWidget* parent = nullptr);
    ~TForm1() override;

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

    QAction* CopyExactValues;
    // "Пример": the classic systems of the textbooks, each written into the system grid as one step.
    QAction* Examples;
    // "Ход решения…": the window that walks through the last solve's elimination.
    QAction* ShowSteps = nullptr;
    // The report and the charts' pictures, offered in every grid's and chart's context menu.
    ReportCommands* Reports = nullptr;
    // The windows that the toggle buttons and "Тех. Инф." show, as start-up pairs them.
    QWidget* ErrorsWindow = nullptr;
    QWidget* RefinementWindow = nullptr;
    QPointer<QDialog> AboutBox;

    LabSession& Session() const { return session_; }
    // Writes a system into the system grid as one step that undo takes back with the N it set.
    void FillSystem(const ClassicSystem& system);

    // What the last solve of the system as it stands said on the message line (also when it found
    // no solution, a bad cell or an overflow), for the report; empty once the system changes.
    struct SolveMessage {
        QString text;
        // A click into the system grid has since reset the line on screen, as designed.
        bool reset = false;
    };
    const SolveMessage& LastMessage() const { return lastMessage_; }

    void TrackBar1Change();
    void FormCreate();
    void Button1Click();
    void BitBtn1Click();
    void StringGrid2Enter();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn2Click();

    // No window that follows N is narrower, frame included.
    int MinimumWidth() const;

    void setVisible(bool visible) override;

private:
    InstanceVariable<TForm1> instance_{Form1, this};

    void WriteHeaders(int shownBefore, int n);
    void FitMainWindow(int n);
    void ShowMessage(const QString& text);
    void FitMessage();
    void ShowSolve();
    void Publish(const LastSolve& last, int n);
    void ShowExactAnswer(const LastSolve& last);
    void ClearExactAnswer();
    void CopyExactValuesTriggered();
    void FillExample(ClassicMatrix matrix);

    LabSession& session_;
    QStringList exactValues_;
    SolveMessage lastMessage_;
};
