#include "ui/steps/ScorePanel.h"

#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/TextTable.h"

namespace {

constexpr int RowHeight = 20;
constexpr int HeaderHeight = 22;
constexpr int ColumnWidths[] = {170, 100, 80};

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

ScorePanel::ScorePanel(QWidget* parent) : QWidget(parent)
{
    Table = new toolkit::TextTable(this);
    Table->setAccessibleName(QStringLiteral("Счёт"));
    Table->setFocusPolicy(Qt::NoFocus);
    Table->verticalHeader()->setDefaultSectionSize(RowHeight);
    Table->horizontalHeader()->setFixedHeight(HeaderHeight);
    Table->setContextMenuPolicy(Qt::ActionsContextMenu);
    Verdict = new QLabel(this);
    Verdict->setFont(toolkit::WindowFont(11, true));
    Verdict->setTextFormat(Qt::PlainText);
    Verdict->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Счёт: ошибка при точном решении"), this));
    layout->addWidget(Table);
    layout->addWidget(Verdict);
    Clear();
}

void ScorePanel::Show(const ladder::PivotScore& score)
{
    if (!score.failure.empty()) {
        Clear();
        Verdict->setText(Text(score.failure));
        return;
    }
    QStringList rows;
    std::vector<toolkit::TableCell> cells;
    for (const ladder::PivotScoreRow& row : score.rows) {
        rows << Text(row.name);
        for (const std::string& text : {row.units, row.digits, row.growth}) {
            toolkit::TableCell& cell = cells.emplace_back();
            cell.text = Text(text);
            cell.strong = rows.size() <= 2;
        }
    }
    Table->SetCells(rows, {QStringLiteral("Ед. последнего разряда"), QStringLiteral("Верных цифр"), QStringLiteral("Рост")},
                    std::move(cells), {});
    int width = Table->verticalHeader()->sizeHint().width() + 2 * Table->frameWidth();
    for (int col = 0; col < 3; ++col) {
        Table->horizontalHeader()->resizeSection(col, ColumnWidths[col]);
        width += ColumnWidths[col];
    }
    Table->setFixedSize(width, HeaderHeight + static_cast<int>(rows.size()) * RowHeight + 2 * Table->frameWidth());
    Verdict->setFixedWidth(width);
    Verdict->setText(Text(score.verdict));
}

void ScorePanel::Clear()
{
    Table->Clear();
    Verdict->clear();
}
