#include "ui/ladder/LadderWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "ladder/Ladder.h"
#include "ui/ladder/LadderLook.h"
#include "ui/session/LabSession.h"
#include "ui/session/SolveLadder.h"
#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/LaterOnce.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/LinesChart.h"
#include "ui/toolkit/TextTable.h"
#include "ui/toolkit/WindowCommand.h"

// Open makes a window only while this is null. It uses the variable straight after construction
// without assigning it, so the window's instance_ member must have filled it by then.
TLadderWindow* LadderWindow = nullptr;

namespace {

const QKeySequence EntryKey(Qt::Key_F8);

constexpr int RowHeight = 22;
constexpr int HeaderHeight = 24;
constexpr int RungColumn = 240;
constexpr int StrategyColumn = 150;
constexpr int ChartWidth = 420;
constexpr int ChartHeight = 300;

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// The palette colours the whole label, so the dash in front of the text stands for the line; the
// pen's width and style do not show here.
QLabel* LineKey(const QPen& pen, const QString& text)
{
    auto* label = new QLabel(QStringLiteral("— ") + text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, pen.color());
    label->setPalette(palette);
    return label;
}

}  // namespace

// The three steps keep this order: the layout and the connections use the controls that
// MakeControls creates.
TLadderWindow::TLadderWindow(QWidget* owner, LabSession& session) : QWidget(owner, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("LadderWindow"));
    setWindowTitle(QStringLiteral("Точность в разных форматах"));
    setFont(toolkit::WindowFont(11));
    MakeControls();
    LayOutControls();
    ConnectControls();
}

TLadderWindow::~TLadderWindow() = default;

void TLadderWindow::MakeControls()
{
    // The labels start without a parent; the window's layout adopts them in LayOutControls.
    Condition = new QLabel;
    Condition->setFont(toolkit::WindowFont(12, true));
    Condition->setTextFormat(Qt::PlainText);
    Condition->setToolTip(QStringLiteral("κ∞ = ‖A‖∞·‖A⁻¹‖∞ набранной матрицы, вычисленное точно"));
    Rule = new QLabel;
    Rule->setTextFormat(Qt::PlainText);
    Rule->setToolTip(QStringLiteral("Формат из t десятичных знаков при устойчивом методе оставляет около t − lg κ "
                                    "верных цифр; p — число двоичных разрядов формата"));
    State = new QLabel;
    State->setTextFormat(Qt::PlainText);
    State->setWordWrap(true);
    QPalette statePalette = State->palette();
    statePalette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    State->setPalette(statePalette);

    Table = new toolkit::TextTable(this);
    // The bars can stay off because the fixed size below is computed to hold every row and column.
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Table->verticalHeader()->setDefaultSectionSize(RowHeight);
    Table->verticalHeader()->setFixedWidth(RungColumn);
    Table->horizontalHeader()->setDefaultSectionSize(StrategyColumn);
    Table->horizontalHeader()->setFixedHeight(HeaderHeight);
    // With four strategies and seven rungs this is 240 + 4 * 150 = 840 by 24 + 7 * 22 = 178, plus
    // the frame on both sides. A further rung would need a larger RungCount, or its row would be
    // out of reach.
    Table->setFixedSize(RungColumn + ladder::StrategyCount * StrategyColumn + 2 * Table->frameWidth(),
                        HeaderHeight + LadderLook::RungCount * RowHeight + 2 * Table->frameWidth());
    Table->setContextMenuPolicy(Qt::ActionsContextMenu);
    Table->setAccessibleName(QStringLiteral("Верные цифры по форматам и способам выбора ведущего"));

    Chart = new toolkit::LinesChart(this, LadderLook::ChartPens(), LadderLook::ChartRange, LadderLook::ChartTick);
    Chart->setFixedSize(ChartWidth, ChartHeight);
    Chart->setAccessibleName(QStringLiteral("Верные цифры против знаков формата"));
    Chart->setContextMenuPolicy(Qt::ActionsContextMenu);

    CopyFigures = toolkit::WindowCommand(this, QStringLiteral("Копировать все показатели"), QKeySequence::Copy);
    // One action serves three widgets: the window gives it the key, the table and the chart list
    // it in their context menus.
    addAction(CopyFigures);
    Table->addAction(CopyFigures);
    Chart->addAction(CopyFigures);
}

void TLadderWindow::LayOutControls()
{
    auto* keys = new QVBoxLayout;
    const QList<QPen> pens = LadderLook::ChartPens();
    const QStringList names = LadderLook::ChartLineNames();
    // Pens and names are paired by index, so the names must be at least as many as the pens.
    for (int line = 0; line < pens.size(); ++line)
        keys->addWidget(LineKey(pens[line], names[line]));
    auto* axes = new QLabel(QStringLiteral("По горизонтали — знаков в формате (p·lg 2), по вертикали — верных цифр."));
    axes->setWordWrap(true);
    keys->addWidget(axes);
    keys->addStretch();
    auto* chartBand = new QHBoxLayout;
    chartBand->addWidget(Chart);
    chartBand->addLayout(keys, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Condition);
    layout->addWidget(Rule);
    layout->addWidget(State);
    layout->addWidget(Table, 0, Qt::AlignLeft);
    layout->addWidget(new QLabel(QStringLiteral("В клетке — верные цифры решения; чем темнее, тем больше их из тех, что "
                                                "держит формат. Подсказка клетки — все показатели словами.")));
    layout->addLayout(chartBand);
    // The user cannot resize the window; it follows the layout's size hint, so it grows and
    // shrinks as State is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TLadderWindow::ConnectControls()
{
    connect(CopyFigures, &QAction::triggered, this, [this] {
        if (ladder_)
            QApplication::clipboard()->setText(Text(ladder_->copy));
    });
    // A solve runs inside a handler; the window takes it up once the handler is done, solved or not.
    follow_ = new toolkit::LaterOnce(this, [this] { Follow(); });
    connect(&session_, &LabSession::Solved, this, &TLadderWindow::FollowLater);
    connect(&session_, &LabSession::SystemChanged, this, &TLadderWindow::FollowLater);
}

QAction* TLadderWindow::NewEntry(QWidget* owner, LabSession& session)
{
    QAction* action = toolkit::WindowCommand(owner, QStringLiteral("Точность в разных форматах…"), EntryKey);
    // The owner is the connection's context, so no trigger arrives after it is gone. The session
    // is held by reference and must outlive the entry.
    connect(action, &QAction::triggered, owner,
            [owner, &session] { toolkit::Guarded([owner, &session] { Open(owner, session); }); });
    return action;
}

void TLadderWindow::Open(QWidget* owner, LabSession& session)
{
    // A text still being typed is the cell's: the window must not show a solve of a system that
    // the screen no longer shows.
    session.CommitTyping();
    if (LadderWindow == nullptr)
        new TLadderWindow(owner, session);
    // Called directly, since FollowLater ignores signals while the window is hidden: one that is
    // opened again may have missed several solves.
    LadderWindow->Follow();
    LadderWindow->show();
    LadderWindow->raise();
    LadderWindow->activateWindow();
}

void TLadderWindow::FollowLater()
{
    if (isVisible())
        follow_->Ask();
}

// The ladder is measured when the window opens or a solve arrives, never at the solve's click.
void TLadderWindow::Follow()
{
    const std::shared_ptr<const ladder::Ladder> ladder = SolveLadder::Of(session_).Current();
    if (!ladder) {
        // The generation tells the two empty cases apart: above 0 a solve is taken to be out of
        // date, otherwise none has been made.
        ShowNothing(session_.Generation() > 0
                        ? QStringLiteral("Система изменилась после решения: прежние показатели больше не "
                                         "показываются. Решите систему снова.")
                        : QStringLiteral("Система ещё не решалась: показатели появятся после решения."));
        return;
    }
    // The same object means that the controls already show it, so they are not filled again. A
    // failed ladder is never stored in ladder_, so its message is written each time.
    if (ladder == ladder_)
        return;
    if (!ladder->failure.empty()) {
        ShowNothing(Text(ladder->failure));
        return;
    }
    ladder_ = ladder;
    ShowLadder();
}

void TLadderWindow::ShowNothing(const QString& why)
{
    ladder_.reset();
    Condition->setText(QStringLiteral("Число обусловленности κ∞ = —"));
    Rule->clear();
    State->setText(why);
    State->show();
    Table->Clear();
    // Every line gets an empty list, the prediction and the diagonal included, so no trace of the
    // former ladder stays in the chart.
    for (int line = 0; line < LadderLook::ChartPens().size(); ++line)
        Chart->SetLine(line, {});
    CopyFigures->setEnabled(false);
}

void TLadderWindow::ShowLadder()
{
    Condition->setText(QStringLiteral("Число обусловленности κ∞ = ") + Text(ladder_->kappa));
    Rule->setText(Text(ladder_->rule));
    State->hide();
    const LadderLook::TableTexts texts = LadderLook::Table(*ladder_);
    // The tooltip callback keeps this bare pointer and reads the ladder when asked, so it must not
    // be called once ladder_ has let go of that ladder.
    const ladder::Ladder* shown = ladder_.get();
    Table->SetCells(texts.rows, texts.cols, texts.cells, [shown](int row, int col) {
        return Text(shown->rungs[static_cast<std::size_t>(row)].cells[col].tooltip);
    });
    const QList<QList<QPointF>> lines = LadderLook::ChartLines(*ladder_);
    for (int line = 0; line < lines.size(); ++line)
        Chart->SetLine(line, lines[line]);
    CopyFigures->setEnabled(true);
}
