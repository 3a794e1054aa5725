#pragma once

#include <QWidget>

#include "ladder/PivotScore.h"

class QLabel;
namespace toolkit {
class TextTable;
}

// The score of pivots chosen by hand: a row for them and one for every strategy, and a line that
// says how they came out against complete pivoting, the par.
class ScorePanel : public QWidget {
    Q_OBJECT

public:
    explicit ScorePanel(QWidget* parent);

    toolkit::TextTable* Table;
    QLabel* Verdict;

    void Show(const ladder::PivotScore& score);
    void Clear();
};
