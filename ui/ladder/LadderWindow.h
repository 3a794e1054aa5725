#pragma once

#include <QString>
#include <QWidget>
#include <memory>

#include "ui/toolkit/InstanceVariable.h"

class LabSession;
class QAction;
class QLabel;
namespace ladder {
struct Ladder;
}
namespace toolkit {
class LaterOnce;
class LinesChart;
class TextTable;
}

class TLadderWindow;

extern TLadderWindow* LadderWindow;

// "Точность в разных форматах": the last solved system in seven number formats with four pivot
// strategies, how many digits each keeps against the exact solution, and what its condition
// number predicts. It is made on first use and follows every later solve while it is open.
class TLadderWindow : public QWidget {
    Q_OBJECT

public:
    // "Точность в разных форматах…" with its key, for the main window and the grids that show
    // the session's solve.
    static QAction* NewEntry(QWidget* owner, LabSession& session);
    // Shows the window, made on first use, with the session's last solve.
    static void Open(QWidget* owner, LabSession& session);

    ~TLadderWindow() override;

    QLabel* Condition;
    QLabel* Rule;
    QLabel* State;
    toolkit::TextTable* Table;
    toolkit::LinesChart* Chart;
    QAction* CopyFigures;

    // The ladder shown; null while there is none.
    const ladder::Ladder* Shown() const { return ladder_.get(); }

private:
    TLadderWindow(QWidget* owner, LabSession& session);
    void MakeControls();
    void LayOutControls();
    void ConnectControls();

    void FollowLater();
    void Follow();
    void ShowNothing(const QString& why);
    void ShowLadder();

    LabSession& session_;
    toolkit::LaterOnce* follow_ = nullptr;
    InstanceVariable<TLadderWindow> instance_{LadderWindow, this};
    std::shared_ptr<const ladder::Ladder> ladder_;
};
