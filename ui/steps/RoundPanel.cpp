#include "ui/steps/RoundPanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/PivotRound.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/TextTable.h"

namespace {

constexpr int RowHeight = 20;
constexpr int HeaderHeight = 22;
constexpr int ColumnWidths[] = {90, 90, 70};

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QString ParWord(Par par)
{
    switch (par) {
    case Par::Beat:
        return QStringLiteral("лучше");
    case Par::Met:
        return QStringLiteral("вровень");
    case Par::Missed:
        break;
    }
    return QStringLiteral("хуже");
}

}  // namespace

RoundPanel::RoundPanel(QWidget* parent) : QWidget(parent)
{
    Title = new QLabel(this);
    Title->setFont(toolkit::WindowFont(11, true));
    Title->setTextFormat(Qt::PlainText);
    Table = new toolkit::TextTable(this);
    Table->setAccessibleName(QStringLiteral("Раунд"));
    Table->setFocusPolicy(Qt::NoFocus);
    Table->verticalHeader()->setDefaultSectionSize(RowHeight);
    Table->horizontalHeader()->setFixedHeight(HeaderHeight);
    Table->setContextMenuPolicy(Qt::ActionsContextMenu);
    Tally = new QLabel(this);
    Tally->setTextFormat(Qt::PlainText);
    NextSystem = new QPushButton(QStringLiteral("Следующая система >"), this);
    NextSystem->setFocusPolicy(Qt::NoFocus);
    NextSystem->setToolTip(QStringLiteral("Ctrl+N; двойной щелчок по строке таблицы — сыграть её систему заново"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Title);
    layout->addWidget(Table);
    layout->addWidget(Tally);
    layout->addWidget(NextSystem, 0, Qt::AlignLeft);
}

void RoundPanel::Show(const PivotRound& round, int playing)
{
    const bool over = round.Next() == PivotRound::Size;
    Title->setText(QStringLiteral("Раунд из девяти систем порядка %1, зерно %2:\n").arg(round.N()).arg(round.Seed()) +
                   (over ? QStringLiteral("раунд окончен.")
                         : QStringLiteral("система %1 из %2, %3.")
                               .arg(playing + 1)
                               .arg(PivotRound::Size)
                               .arg(Text(round.At(playing).name))));
    QStringList rows;
    std::vector<toolkit::TableCell> cells;
    const auto add = [&cells](const QString& text, bool strong) {
        toolkit::TableCell& cell = cells.emplace_back();
        cell.text = text;
        cell.strong = strong;
    };
    for (int i = 0; i < PivotRound::Size; ++i) {
        const PivotRound::Hole& hole = round.At(i);
        rows << QStringLiteral("%1. ").arg(i + 1) + Text(hole.name);
        add(hole.played ? Text(hole.own) : QString(), i == playing);
        add(hole.played ? Text(hole.parText) : QString(), i == playing);
        add(hole.played ? ParWord(hole.par) : QString(), i == playing);
    }
    rows << QStringLiteral("Итого");
    add(Text(round.OwnTotal()), true);
    add(Text(round.ParTotal()), true);
    add(QString(), true);
    QStringList tips;
    for (int i = 0; i < PivotRound::Size; ++i)
        tips << Text(round.At(i).system.description);
    Table->SetCells(rows, {QStringLiteral("Свой, ед."), QStringLiteral("Пар, ед."), QStringLiteral("Итог")},
                    std::move(cells), [tips](int row, int) { return tips.value(row); });
    int width = Table->verticalHeader()->sizeHint().width() + 2 * Table->frameWidth();
    for (int col = 0; col < 3; ++col) {
        Table->horizontalHeader()->resizeSection(col, ColumnWidths[col]);
        width += ColumnWidths[col];
    }
    Table->setFixedSize(width, HeaderHeight + static_cast<int>(rows.size()) * RowHeight + 2 * Table->frameWidth());
    Tally->setText(QStringLiteral("Итог против пара: ") + Text(round.Tally()) + u'.');
    NextSystem->setEnabled(!over && playing + 1 < PivotRound::Size);
}
