#pragma once

#include <QWidget>

class PivotRound;
class QLabel;
class QPushButton;
namespace toolkit {
class TextTable;
}

// A round of nine systems: its seed, the system in play, the score of each played and the total
// against par.
class RoundPanel : public QWidget {
    Q_OBJECT

public:
    explicit RoundPanel(QWidget* parent);

    QLabel* Title;
    toolkit::TextTable* Table;
    QLabel* Tally;
    QPushButton* NextSystem;

    void Show(const PivotRound& round, int playing);
};
