#include "ui/steps/StepsWindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/EliminationTrace.h"
#include "core/PivotPath.h"
#include "core/StepWords.h"
#include "exact/StepTexts.h"
#include "ui/session/ExactModuleLoader.h"
#include "ui/session/LabSession.h"
#include "ui/session/ShownNumbers.h"
#include "ui/steps/RoundPanel.h"
#include "ui/steps/ScorePanel.h"
#include "ui/toolkit/ErrorBox.h"
#include "ui/toolkit/LaterOnce.h"
#include "ui/toolkit/Fonts.h"
#include "ui/toolkit/LogChart.h"
#include "ui/toolkit/TextTable.h"
#include "ui/toolkit/WindowCommand.h"

// Filled through the instance_ member while the constructor runs, not by an assignment in this
// file; Open relies on it being set right after new.
TStepsWindow* StepsWindow = nullptr;

namespace {

const QKeySequence EntryKey(Qt::Key_F7);

// Pixels. FitToOrder computes the table's height from these two, so MakeControls pins the real row
// and header sizes to them.
constexpr int RowHeight = 20;
constexpr int HeaderHeight = 22;
// The table of twenty equations still fits a screen 1280 pixels wide, frames included.
constexpr int WidestTable = 1216;
constexpr int ChartWidth = 330;
// The chart takes 20 pixels less than the band, 150, which leaves room for the line keys under it.
constexpr int BandHeight = 170;
// One width for each text that FillSubstitution puts in a row, in the same order. Their sum, 510,
// is also the least width FitToOrder gives the columns together.
constexpr int SubstitutionColumns[] = {130, 130, 70, 100, 80};

const QColor GrowthColour(0, 0, 200);
const QColor DifferenceColour(200, 0, 0);
// Where complete pivoting, the par, and partial pivoting would take the next pivot.
const QColor CompleteHint(0, 150, 0);
const QColor ColumnHint(230, 120, 0);

const QString PivotNames[] = {QStringLiteral("полный (как в программе)"), QStringLiteral("по столбцу"),
                              QStringLiteral("ладейный"), QStringLiteral("без выбора"), QStringLiteral("свой")};

PivotStrategy StrategyOf(TStepsWindow::Pivots pivots)
{
    switch (pivots) {
    case TStepsWindow::Pivots::Column:
        return PivotStrategy::Column;
    case TStepsWindow::Pivots::Rook:
        return PivotStrategy::Rook;
    case TStepsWindow::Pivots::None:
        return PivotStrategy::None;
    case TStepsWindow::Pivots::Complete:
    case TStepsWindow::Pivots::Own:
        break;
    }
    return PivotStrategy::Complete;
}

// None leaves the switch and yields an invalid QColor, meaning no shade; Swatch has to turn that
// into white for the legend.
QColor ShadeOf(exact::Distance distance)
{
    switch (distance) {
    case exact::Distance::None:
        break;
    case exact::Distance::Few:
        return {255, 241, 184};
    case exact::Distance::Many:
        return {255, 198, 128};
    case exact::Distance::Far:
        return {255, 138, 138};
    }
    return {};
}

// The handler is captured by value because the connection keeps the wrapper long after
// ConnectControls has returned. The wrapper takes no argument, so the checked flag of clicked is
// dropped.
template <class Handler>
auto Guard(Handler handler)
{
    return [handler] { toolkit::Guarded(handler); };
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QPushButton* StepButton(const QString& text, const QString& keys)
{
    auto* button = new QPushButton(text);
    // A button that took the focus on a click would receive the keys that keyPressEvent needs.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(keys);
    return button;
}

QRadioButton* ViewButton(const QString& text, const QString& key)
{
    auto* button = new QRadioButton(text);
    // With the focus, a radio button would use the arrow keys to change the view instead of the
    // step.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QStringLiteral("Клавиша ") + key);
    return button;
}

QLabel* TextLabel(const QFont& font)
{
    auto* label = new QLabel;
    label->setFont(font);
    label->setWordWrap(true);
    // The texts come from elsewhere and are shown literally: a "<" in them must not start markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* Swatch(const QColor& colour, const QString& text)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sample = new QLabel;
    sample->setFixedSize(18, 14);
    sample->setFrameShape(QFrame::Box);
    // A child widget does not paint its palette's Window colour unless told to, and without this
    // the sample would stay empty.
    sample->setAutoFillBackground(true);
    QPalette palette = sample->palette();
    palette.setColor(QPalette::Window, colour.isValid() ? colour : QColor(Qt::white));
    sample->setPalette(palette);
    layout->addWidget(sample);
    layout->addWidget(new QLabel(text));
    return box;
}

QLabel* LineKey(const QColor& colour, const QString& text)
{
    auto* label = new QLabel(QStringLiteral("— ") + text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

}  // namespace

TStepsWindow::TStepsWindow(QWidget* owner, LabSession& session) : QWidget(owner, Qt::Window), session_(session)
{
    setObjectName(QStringLiteral("StepsWindow"));
    setWindowTitle(QStringLiteral("Ход решения"));
    setFont(toolkit::WindowFont(11));
    setFocusPolicy(Qt::StrongFocus);
    MakeControls();
    LayOutControls();
    ConnectControls();
    FitToOrder(session_.N());
    // A solve runs inside a handler; the window takes it up once the handler is done, solved or not.
    follow_ = new toolkit::LaterOnce(this, [this] { Follow(); });
    connect(&session_, &LabSession::SystemChanged, this, &TStepsWindow::FollowLater);
    connect(&session_, &LabSession::Solved, this, &TStepsWindow::FollowLater);
}

// Defined here, where exact::StepTexts is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TStepsWindow::~TStepsWindow() = default;

void TStepsWindow::MakeControls()
{
    const QFont bold = toolkit::WindowFont(11, true);
    StepLabel = new QLabel;
    StepLabel->setFont(toolkit::WindowFont(12, true));
    StepLabel->setAlignment(Qt::AlignCenter);
    StepLabel->setMinimumWidth(110);
    FirstButton = StepButton(QStringLiteral("<< В начало"), QStringLiteral("Home"));
    PreviousButton = StepButton(QStringLiteral("< Назад"), QStringLiteral("Стрелка влево или PgUp"));
    NextButton = StepButton(QStringLiteral("Вперёд >"), QStringLiteral("Стрелка вправо или PgDn"));
    LastButton = StepButton(QStringLiteral("В конец >>"), QStringLiteral("End"));
    StoredView = ViewButton(QStringLiteral("Шестибайтовые"), QStringLiteral("1"));
    ExactView = ViewButton(QStringLiteral("Точные"), QStringLiteral("2"));
    DifferenceView = ViewButton(QStringLiteral("Разница, ед. последнего разряда"), QStringLiteral("3"));
    StoredView->setChecked(true);

    Words = TextLabel(font());
    Growth = TextLabel(bold);
    Growth->setToolTip(QStringLiteral("Наибольший модуль в части, которую ещё предстоит исключить, к наибольшему "
                                      "модулю в хранимой матрице"));
    Difference = TextLabel(bold);
    Parting = TextLabel(bold);
    QPalette partingPalette = Parting->palette();
    partingPalette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    Parting->setPalette(partingPalette);

    Matrix = new toolkit::TextTable(this);
    copied_ = Matrix;
    Matrix->verticalHeader()->setDefaultSectionSize(RowHeight);
    Matrix->horizontalHeader()->setFixedHeight(HeaderHeight);
    Matrix->setContextMenuPolicy(Qt::ActionsContextMenu);
    Matrix->setAccessibleName(QStringLiteral("Матрица шага"));
    Chart = new toolkit::LogChart(this, {GrowthColour, DifferenceColour});
    Chart->setFixedSize(ChartWidth, BandHeight - 20);
    Chart->setAccessibleName(QStringLiteral("Рост элементов и наибольшая разница по шагам"));

    CopyMatrix = toolkit::WindowCommand(this, QStringLiteral("Копировать таблицу"), QKeySequence::Copy);
    addAction(CopyMatrix);
    Matrix->addAction(CopyMatrix);

    Strategy = new QComboBox;
    Strategy->setFocusPolicy(Qt::NoFocus);
    Strategy->addItems(QStringList(std::cbegin(PivotNames), std::cend(PivotNames)));
    Strategy->setAccessibleName(QStringLiteral("Выбор ведущего"));
    Strategy->setToolTip(QStringLiteral("Клавиши Ctrl+1 — полный (как в программе), Ctrl+2 — по столбцу, Ctrl+3 — "
                                        "ладейный, Ctrl+4 — без выбора, Ctrl+5 — свой"));
    Notice = TextLabel(bold);
    QPalette noticePalette = Notice->palette();
    noticePalette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    Notice->setPalette(noticePalette);
    Notice->hide();
    GolfLegend = new QLabel(QStringLiteral(
        "Свой выбор: щелчок по ячейке неисключённой части и Enter или двойной щелчок; стрелки двигают курсор. "
        "Зелёная рамка — ведущий полного выбора (пар), оранжевый пунктир — выбора по столбцу. "
        "Backspace или Ctrl+Z — отменить выбор, Home — начать заново."));
    GolfLegend->setWordWrap(true);
    GolfLegend->hide();
    Score = new ScorePanel(this);
    Score->Table->addAction(CopyMatrix);
    Score->hide();
    Round = new RoundPanel(this);
    Round->Table->addAction(CopyMatrix);
    Round->hide();
}

void TStepsWindow::LayOutControls()
{
    auto* steps = new QHBoxLayout;
    steps->addWidget(FirstButton);
    steps->addWidget(PreviousButton);
    steps->addWidget(StepLabel);
    steps->addWidget(NextButton);
    steps->addWidget(LastButton);
    steps->addSpacing(20);
    steps->addWidget(StoredView);
    steps->addWidget(ExactView);
    steps->addWidget(DifferenceView);
    steps->addStretch();
    auto* pivots = new QHBoxLayout;
    auto* strategyLabel = new QLabel(QStringLiteral("Выбор ведущего:"));
    strategyLabel->setBuddy(Strategy);
    pivots->addWidget(strategyLabel);
    pivots->addWidget(Strategy);
    pivots->addStretch();

    auto* story = new QWidget;
    auto* storyLayout = new QVBoxLayout(story);
    storyLayout->setContentsMargins(0, 0, 4, 0);
    for (QLabel* label : {Notice, Words, Growth, Difference, Parting})
        storyLayout->addWidget(label);
    storyLayout->addStretch();
    auto* scroll = new QScrollArea;
    // The window's keys move between steps; a scroll area with the focus would take the arrows.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(story);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(BandHeight);

    auto* chartKeys = new QHBoxLayout;
    chartKeys->addWidget(LineKey(GrowthColour, QStringLiteral("рост элементов")));
    chartKeys->addWidget(LineKey(DifferenceColour, QStringLiteral("наибольшая разница, ед.")));
    auto* chartBox = new QVBoxLayout;
    chartBox->addWidget(Chart);
    chartBox->addLayout(chartKeys);
    auto* band = new QHBoxLayout;
    band->addWidget(scroll, 1);
    band->addLayout(chartBox);

    auto* legend = new QHBoxLayout;
    legend->addWidget(Swatch(ShadeOf(exact::Distance::None), QStringLiteral("точно")));
    legend->addWidget(Swatch(ShadeOf(exact::Distance::Few), QStringLiteral("до 8 ед.")));
    legend->addWidget(Swatch(ShadeOf(exact::Distance::Many), QStringLiteral("до 2²⁰ ед.")));
    legend->addWidget(Swatch(ShadeOf(exact::Distance::Far), QStringLiteral("больше 2²⁰ ед. или «точно 0»")));
    legend->addSpacing(16);
    auto* marks = new QLabel(QStringLiteral("Рамка — ведущий элемент, жирным — его строка и столбец, серым — "
                                            "исключённая часть. Ед. — единицы последнего разряда "
                                            "шестибайтового формата при точном значении."));
    marks->setWordWrap(true);
    legend->addWidget(marks, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(steps);
    layout->addLayout(pivots);
    layout->addLayout(band);
    layout->addWidget(Matrix, 0, Qt::AlignLeft);
    layout->addLayout(legend);
    layout->addWidget(GolfLegend);
    auto* results = new QHBoxLayout;
    results->setSpacing(24);
    results->addWidget(Score, 0, Qt::AlignTop);
    results->addWidget(Round, 0, Qt::AlignTop);
    results->addStretch();
    layout->addLayout(results);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TStepsWindow::ConnectControls()
{
    connect(FirstButton, &QPushButton::clicked, this,
            Guard([this] { pivots_ == Pivots::Own ? StartOver() : ShowStep(0); }));
    connect(PreviousButton, &QPushButton::clicked, this, Guard([this] { ShowStep(step_ - 1); }));
    connect(NextButton, &QPushButton::clicked, this, Guard([this] { ShowStep(step_ + 1); }));
    connect(LastButton, &QPushButton::clicked, this, Guard([this] { ShowStep(LastStep()); }));
    connect(StoredView, &QRadioButton::clicked, this, Guard([this] { ShowView(View::Stored); }));
    connect(ExactView, &QRadioButton::clicked, this, Guard([this] { ShowView(View::Exact); }));
    connect(DifferenceView, &QRadioButton::clicked, this, Guard([this] { ShowView(View::Difference); }));
    // The copy key copies the table last clicked; the tables never take the focus, which would
    // take the window's keys with it.
    connect(CopyMatrix, &QAction::triggered, this, [this] {
        QApplication::clipboard()->setText((copied_->isVisible() ? copied_ : Matrix)->Text());
    });
    for (toolkit::TextTable* table : {Matrix, Score->Table, Round->Table}) {
        connect(table, &QAbstractItemView::pressed, this, [this, table] { copied_ = table; });
        connect(table->verticalHeader(), &QHeaderView::sectionPressed, this, [this, table] { copied_ = table; });
    }
    connect(Strategy, &QComboBox::activated, this,
            [this](int index) { toolkit::Guarded([this, index] { ShowPivots(static_cast<Pivots>(index)); }); });
    // A click puts the cursor on a cell to choose from, a double click chooses it.
    connect(Matrix, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        setFocus();
        if (!Choosing())
            return;
        cursorRow_ = index.row();
        cursorCol_ = index.column();
        toolkit::Guarded([this] { MoveCursor(0, 0); });
    });
    connect(Matrix, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!Choosing())
            return;
        cursorRow_ = index.row();
        cursorCol_ = index.column();
        toolkit::Guarded([this] { ChooseAtCursor(); });
    });
    connect(Round->NextSystem, &QPushButton::clicked, this, Guard([this] { PlayNextSystem(); }));
    // Any system of the round can be played again; the latest play counts.
    // Any system of the round can be played again, by a double click on its line; the latest
    // play counts.
    const auto replay = [this](int row) {
        if (round_ && row >= 0 && row < PivotRound::Size)
            toolkit::Guarded([this, row] { PlaySystem(row); });
    };
    connect(Round->Table, &QAbstractItemView::doubleClicked, this,
            [replay](const QModelIndex& index) { replay(index.row()); });
    connect(Round->Table->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, replay);
}

QAction* TStepsWindow::NewEntry(QWidget* owner, LabSession& session)
{
    QAction* action = toolkit::WindowCommand(owner, QStringLiteral("Ход решения…"), EntryKey);
    // The owner is the context object, so the connection ends with it. The session is captured by
    // reference and has to outlive the action.
    connect(action, &QAction::triggered, owner,
            [owner, &session] { toolkit::Guarded([owner, &session] { Open(owner, session); }); });
    return action;
}

QString TStepsWindow::OpeningHint()
{
    return QStringLiteral("\nХод решения по шагам: ") + EntryKey.toString(QKeySequence::NativeText) +
           QStringLiteral(" или «Ход решения…» в контекстном меню таблиц.");
}

void TStepsWindow::Open(QWidget* owner, LabSession& session)
{
    // A text still being typed is the cell's: the window must not offer a solve of a system that
    // the screen no longer shows.
    session.CommitTyping();
    // Owner and session count only when the window is made; while it exists, later calls show the
    // same window with the session it was built with.
    if (StepsWindow == nullptr)
        new TStepsWindow(owner, session);
    // Comes before show because FollowLater ignores signals while the window is hidden, so what it
    // holds may be out of date.
    StepsWindow->Follow();
    StepsWindow->show();
    StepsWindow->raise();
    StepsWindow->activateWindow();
}

void TStepsWindow::FollowLater()
{
    if (isVisible())
        follow_->Ask();
}

void TStepsWindow::Follow()
{
    if (!session_.Current()) {
        ShowNothing(session_.Generation() > 0
                        ? QStringLiteral("Система изменилась после решения: прежний ход решения больше не "
                                         "показывается. Решите систему снова.")
                        : QStringLiteral("Система ещё не решалась: ход решения появится после решения."));
        return;
    }
    if (notes_ && generation_ == session_.Generation())
        return;
    Refresh();
}

// The path of the pivots shown: the solve's own, another strategy's on the system it stored, or
// the user's choices so far, which start over with every new solve.
void TStepsWindow::Explain()
{
    const LastSolve& last = session_.Last();
    if (pivots_ == Pivots::Complete) {
        notes_ = ExactModuleLoader::ExplainSteps(last.trace, last.cells);
        return;
    }
    TMatrix a{};
    TVector b{};
    ReceivedSystem(last.trace, a, b);
    if (pivots_ != Pivots::Own) {
        notes_ = ExactModuleLoader::ExplainSteps(RecordPath(a, b, last.trace.N, StrategyOf(pivots_)), last.cells);
        return;
    }
    if (!game_ || gameGeneration_ != session_.Generation()) {
        game_.emplace(a, b, last.trace.N);
        gameGeneration_ = session_.Generation();
    }
    // A choice adds a step to the path or takes one back: the steps before it are told already.
    notes_ = ExactModuleLoader::ExplainSteps(game_->Trace(), last.cells, std::move(notes_));
}

void TStepsWindow::Refresh()
{
    Explain();
    if (!notes_) {
        ShowNothing(QString::fromStdString(ExactModuleLoader::Unavailable()));
        return;
    }
    generation_ = session_.Generation();
    FitToOrder(notes_->Trace().N);
    ShowChart();
    ShowScore();
    GolfLegend->setVisible(pivots_ == Pivots::Own);
    if (Choosing()) {
        const int next = game_->NextStep() - 1;
        cursorRow_ = cursorCol_ = next;
    }
    ShowStep(pivots_ == Pivots::Own ? LastStep() : std::clamp(step_, 0, LastStep()));
    if (Choosing() && game_->Stuck()) {
        Notice->setText(QStringLiteral("Все оставшиеся элементы равны 0: ведущий элемент выбрать нельзя."));
        Notice->show();
    }
}

// Once the last pivot is chosen: the score, and in a round, the system's line.
void TStepsWindow::ShowScore()
{
    const bool scored = pivots_ == Pivots::Own && game_ && game_->Over();
    Score->setVisible(scored);
    if (!scored)
        return;
    const LastSolve& last = session_.Last();
    const ladder::PivotScore score = ExactModuleLoader::ScorePivots(game_->N(), last.cells, game_->Pivots());
    Score->Show(score);
    if (round_ && roundGeneration_ == session_.Generation() && score.failure.empty()) {
        round_->Record(playing_, score.par, score.rows[0].units, score.rows[1].units, score.ownUnits, score.parUnits);
        Round->Show(*round_, playing_);
    }
}

void TStepsWindow::ShowNothing(const QString& why)
{
    notes_.reset();
    game_.reset();
    generation_ = -1;
    Score->hide();
    Notice->hide();
    StepLabel->setText(QStringLiteral("Шаг —"));
    Words->setText(why);
    for (QLabel* label : {Growth, Difference, Parting})
        label->clear();
    Matrix->Clear();
    Chart->SetLine(0, {});
    Chart->SetLine(1, {});
    EnableControls();
}

int TStepsWindow::LastStep() const
{
    return notes_ ? notes_->LastStep() : -1;
}

// Columns wide enough for fifteen digits and an exponent, as wide as the table of back
// substitution for a small system, narrower where twenty equations would not fit the screen
// otherwise; the grids cut what does not fit. A table wider than the window, in a larger font,
// scrolls.
void TStepsWindow::FitToOrder(int n)
{
    const QFontMetrics metrics(Matrix->font());
    const int header = metrics.horizontalAdvance(QStringLiteral("Ур-е:20")) + 12;
    Matrix->verticalHeader()->setFixedWidth(header);
    int substitution = 0;
    for (int width : SubstitutionColumns)
        substitution += width;
    const int natural = metrics.horizontalAdvance(QStringLiteral("-0,000123456789012345")) + 10;
    // The wider of the natural width and an equal share of 510, capped so that the table keeps
    // within WidestTable. Suppose the header takes 60 and the natural width is 150: two equations
    // get 510 / 3 = 170, while twenty get (1216 - 60 - 4) / 21 = 54, and longer texts are cut. The
    // n + 1 counts the right-hand side.
    matrixColumn_ = std::min(std::max(natural, substitution / (n + 1)), (WidestTable - header - 4) / (n + 1));
    // The same widget shows both kinds of table, so it is never narrower than the substitution
    // columns and does not change size between steps.
    const int width = std::max(matrixColumn_ * (n + 1), substitution) + header + 2 * Matrix->frameWidth();
    Matrix->setFixedSize(width, HeaderHeight + n * RowHeight + 2 * Matrix->frameWidth());
}

// Each table at its own widths: the header keeps a section's width across a change of its model.
void TStepsWindow::SizeColumns(const QList<int>& widths)
{
    // Called after SetCells, since only then does the header have the sections to resize.
    for (qsizetype col = 0; col < widths.size(); ++col)
        Matrix->horizontalHeader()->resizeSection(static_cast<int>(col), widths[col]);
}

// Both lines span every step, so Follow draws them once for a solve and ShowStep only moves the
// mark. The step number is the x value, and each list must hold LastStep() + 1 values.
void TStepsWindow::ShowChart()
{
    QList<QPointF> growth, largest;
    for (int step = 0; step <= LastStep(); ++step) {
        growth << QPointF(step, notes_->Growth()[static_cast<std::size_t>(step)]);
        largest << QPointF(step, notes_->LargestDifference()[static_cast<std::size_t>(step)]);
    }
    Chart->SetLine(0, growth);
    Chart->SetLine(1, largest);
}

void TStepsWindow::ShowStep(int step)
{
    if (!notes_ || step < 0 || step > LastStep())
        return;
    if (Choosing())
        step = LastStep();
    step_ = step;
    StepLabel->setText(Choosing() ? QStringLiteral("Шаг %1 из %2: выберите ведущий элемент")
                                        .arg(game_->NextStep())
                                        .arg(game_->N())
                                  : QStringLiteral("Шаг %1 из %2").arg(step).arg(LastStep()));
    QString words = Text(StepWords(notes_->Trace(), step));
    if (step == LastStep() && !notes_->Trace().Finished() && !Choosing())
        words += u' ' + Text(InterruptionWords(notes_->Trace()));
    Words->setText(words);
    const exact::StepFigures figures = notes_->Figures(step);
    Growth->setText(Text(figures.growth));
    Growth->setVisible(!figures.growth.empty());
    Difference->setText(Text(figures.difference));
    Parting->setText(Text(figures.parting));
    Parting->setVisible(!figures.parting.empty());
    if (notes_->IsSubstitution(step))
        FillSubstitution();
    else
        FillMatrix();
    Chart->Mark(step);
    EnableControls();
}

void TStepsWindow::ShowView(View view)
{
    // Remembered even when no matrix is on screen; the next FillMatrix uses it. The buttons are
    // set explicitly because the keys 1 to 3 arrive here without touching them.
    view_ = view;
    StoredView->setChecked(view == View::Stored);
    ExactView->setChecked(view == View::Exact);
    DifferenceView->setChecked(view == View::Difference);
    // Back substitution shows stored and exact values side by side, so a change of view has
    // nothing to redraw there.
    if (notes_ && !notes_->IsSubstitution(step_))
        FillMatrix();
}

// Equations and unknowns in the order the elimination has put them: the pivot framed, its
// row and column strong, the part below the pivots faint.
void TStepsWindow::FillMatrix()
{
    const EliminationTrace& trace = notes_->Trace();
    const int n = trace.N;
    const int k = step_;
    const bool pivot = notes_->FoundPivot(k);
    const std::vector<int> rows = notes_->RowOrder(k);
    const std::vector<int> cols = notes_->ColOrder(k);
    const std::vector<exact::StepCell> cells = notes_->Cells(k);
    const int eliminated = pivot ? k : k - 1;
    const View view = notes_->ExactMissing().empty() ? view_ : View::Stored;
    const bool choosing = Choosing();
    const auto hinted = [&](PivotStrategy strategy, int p, int q) {
        const std::optional<PivotCell> hint = choosing && !game_->Stuck() ? game_->Hint(strategy) : std::nullopt;
        return hint && hint->Row == rows[static_cast<std::size_t>(p - 1)] && hint->Col == cols[static_cast<std::size_t>(q - 1)];
    };

    QStringList rowHeaders, colHeaders;
    for (int p = 1; p <= n; ++p) {
        rowHeaders << QStringLiteral("Ур-е:") + IntegerText(rows[static_cast<std::size_t>(p - 1)]);
        colHeaders << QStringLiteral("K") + IntegerText(cols[static_cast<std::size_t>(p - 1)]);
    }
    colHeaders << QStringLiteral("B");

    std::vector<toolkit::TableCell> shown;
    shown.reserve(static_cast<std::size_t>(n * (n + 1)));
    for (int p = 1; p <= n; ++p)
        for (int q = 1; q <= n + 1; ++q) {
            const int col = q <= n ? cols[static_cast<std::size_t>(q - 1)] : n + 1;
            const exact::StepCell& cell =
                cells[static_cast<std::size_t>(EliminationTrace::Index(n, rows[static_cast<std::size_t>(p - 1)], col))];
            toolkit::TableCell& table = shown.emplace_back();
            table.text = Text(view == View::Stored  ? cell.stored
                              : view == View::Exact ? cell.exact
                                                    : cell.difference);
            table.shade = ShadeOf(cell.distance);
            table.strong = pivot && !choosing && (p == k || q == k);
            table.framed = pivot && !choosing && p == k && q == k;
            table.faint = p > eliminated && q <= eliminated;
            if (choosing && q <= n) {
                table.outline = hinted(PivotStrategy::Complete, p, q) ? CompleteHint : QColor();
                table.dashedOutline = hinted(PivotStrategy::Column, p, q) ? ColumnHint : QColor();
                table.highlighted = p - 1 == cursorRow_ && q - 1 == cursorCol_;
            }
        }
    Matrix->SetCells(rowHeaders, colHeaders, std::move(shown), [this, k, rows, cols, n](int row, int col) {
        const int column = col < n ? cols[static_cast<std::size_t>(col)] : n + 1;
        return Text(notes_->CellTip(k, rows[static_cast<std::size_t>(row)], column));
    });
    Matrix->MarkHeaders(pivot && !choosing ? k - 1 : -1, pivot && !choosing ? k - 1 : -1);
    SizeColumns(QList<int>(n + 1, matrixColumn_));
}

// The unknowns in the order back substitution finds them, each as stored, as the exact path
// gives it and how far apart the two are, as the solution's tooltips count it.
void TStepsWindow::FillSubstitution()
{
    const std::vector<exact::SubstitutedUnknown> unknowns = notes_->Substitution();
    QStringList rowHeaders;
    std::vector<toolkit::TableCell> shown;
    for (const exact::SubstitutedUnknown& unknown : unknowns) {
        rowHeaders << QStringLiteral("X") + IntegerText(unknown.col);
        for (const std::string& text : {unknown.stored, unknown.exact, unknown.error, unknown.units, unknown.digits}) {
            toolkit::TableCell& cell = shown.emplace_back();
            cell.text = Text(text);
            cell.shade = ShadeOf(unknown.distance);
        }
    }
    Matrix->SetCells(rowHeaders,
                     {QStringLiteral("Шестибайтовое"), QStringLiteral("Точное"), QStringLiteral("Ошибка"),
                      QStringLiteral("Ед. посл. разряда"), QStringLiteral("Верных цифр")},
                     std::move(shown), [unknowns](int row, int) {
                         const exact::SubstitutedUnknown& unknown = unknowns[static_cast<std::size_t>(row)];
                         QString tip = QStringLiteral("X") + IntegerText(unknown.col) + QStringLiteral(" = ") +
                                       Text(unknown.stored);
                         if (!unknown.exactTip.empty())
                             tip += QStringLiteral("\nТочное решение: ") + Text(unknown.exactTip);
                         return tip;
                     });
    SizeColumns(QList<int>(std::cbegin(SubstitutionColumns), std::cend(SubstitutionColumns)));
}

void TStepsWindow::EnableControls()
{
    const bool shown = notes_ != nullptr;
    const bool browsing = shown && !Choosing();
    FirstButton->setEnabled(pivots_ == Pivots::Own ? game_ && !game_->Pivots().empty() : shown && step_ > 0);
    FirstButton->setToolTip(pivots_ == Pivots::Own ? QStringLiteral("Home: начать выбор заново") : QStringLiteral("Home"));
    PreviousButton->setEnabled(browsing && step_ > 0);
    NextButton->setEnabled(browsing && step_ < LastStep());
    LastButton->setEnabled(browsing && step_ < LastStep());
    const bool matrix = shown && !notes_->IsSubstitution(step_);
    const bool exact = matrix && notes_->ExactMissing().empty();
    StoredView->setEnabled(matrix);
    ExactView->setEnabled(exact);
    DifferenceView->setEnabled(exact);
    CopyMatrix->setEnabled(shown);
}

void TStepsWindow::ShowPivots(Pivots pivots)
{
    pivots_ = pivots;
    Strategy->setCurrentIndex(static_cast<int>(pivots));
    Notice->hide();
    if (notes_)
        Refresh();
    else
        GolfLegend->setVisible(pivots == Pivots::Own);
}

bool TStepsWindow::Choosing() const
{
    return pivots_ == Pivots::Own && game_ && notes_ && !game_->Over();
}

// The cursor stays among the positions still to eliminate.
void TStepsWindow::MoveCursor(int rows, int cols)
{
    if (!Choosing())
        return;
    const int first = game_->NextStep() - 1;
    const int last = game_->N() - 1;
    cursorRow_ = std::clamp(cursorRow_ + rows, first, last);
    cursorCol_ = std::clamp(cursorCol_ + cols, first, last);
    FillMatrix();
}

void TStepsWindow::ChooseAtCursor()
{
    if (!Choosing())
        return;
    const int step = LastStep();
    if (cursorCol_ >= game_->N())
        return;
    ChoosePivot(notes_->RowOrder(step)[static_cast<std::size_t>(cursorRow_)],
                notes_->ColOrder(step)[static_cast<std::size_t>(cursorCol_)]);
}

void TStepsWindow::ChoosePivot(int row, int col)
{
    if (!Choosing())
        return;
    switch (game_->Choose(row, col)) {
    case PivotGame::Choice::Zero:
        Notice->setText(QStringLiteral("0 не может быть ведущим элементом."));
        Notice->show();
        return;
    case PivotGame::Choice::Outside:
        Notice->setText(QStringLiteral("Ведущий элемент выбирается в части, которую ещё предстоит исключить."));
        Notice->show();
        return;
    case PivotGame::Choice::Taken:
        break;
    }
    Notice->hide();
    Refresh();
}

void TStepsWindow::TakeBack()
{
    if (pivots_ != Pivots::Own || !game_ || !game_->TakeBack())
        return;
    Notice->hide();
    Refresh();
}

void TStepsWindow::StartOver()
{
    if (pivots_ != Pivots::Own || !game_)
        return;
    game_->Restart();
    Notice->hide();
    Refresh();
}

QAction* TStepsWindow::NewRoundEntry(QWidget* owner, LabSession& session, SystemFiller fill)
{
    auto* action = new QAction(QStringLiteral("Раунд из девяти систем"), owner);
    connect(action, &QAction::triggered, owner, [owner, &session, fill] {
        toolkit::Guarded([owner, &session, fill] {
            bool given = false;
            const int seed = QInputDialog::getInt(
                owner, QStringLiteral("Раунд из девяти систем"),
                QStringLiteral("Зерно раунда (одно и то же зерно даёт тот же раунд):"),
                static_cast<int>(PivotRound::NewSeed()), 1, 999999999, 1, &given);
            if (!given)
                return;
            Open(owner, session);
            StepsWindow->StartRound(static_cast<std::uint32_t>(seed), fill);
        });
    });
    return action;
}

void TStepsWindow::StartRound(std::uint32_t seed, SystemFiller fill)
{
    fill_ = std::move(fill);
    round_.emplace(session_.N(), seed);
    Round->show();
    PlaySystem(0);
}

void TStepsWindow::PlayNextSystem()
{
    if (round_ && playing_ + 1 < PivotRound::Size)
        PlaySystem(playing_ + 1);
}

// The round's system is written into the grid and solved, and its pivots are the user's to choose.
void TStepsWindow::PlaySystem(int index)
{
    playing_ = index;
    Round->Show(*round_, playing_);
    fill_(round_->At(index).system);
    pivots_ = Pivots::Own;
    Strategy->setCurrentIndex(static_cast<int>(pivots_));
    session_.Solve();
    roundGeneration_ = session_.Generation();
    Follow();
}

void TStepsWindow::keyPressEvent(QKeyEvent* event)
{
    const auto run = [event](auto handler) {
        toolkit::Guarded(handler);
        event->accept();
    };
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_5) {
            const auto pivots = static_cast<Pivots>(event->key() - Qt::Key_1);
            return run([this, pivots] { ShowPivots(pivots); });
        }
        if (event->key() == Qt::Key_N)
            return run([this] { PlayNextSystem(); });
    }
    if (pivots_ == Pivots::Own) {
        if (event->matches(QKeySequence::Undo) || event->key() == Qt::Key_Backspace)
            return run([this] { TakeBack(); });
        if (event->key() == Qt::Key_Home)
            return run([this] { StartOver(); });
    }
    if (Choosing()) {
        switch (event->key()) {
        case Qt::Key_Left:
            return run([this] { MoveCursor(0, -1); });
        case Qt::Key_Right:
            return run([this] { MoveCursor(0, 1); });
        case Qt::Key_Up:
            return run([this] { MoveCursor(-1, 0); });
        case Qt::Key_Down:
            return run([this] { MoveCursor(1, 0); });
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return run([this] { ChooseAtCursor(); });
        default:
            return QWidget::keyPressEvent(event);
        }
    }
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_PageUp:
        return run([this] { ShowStep(step_ - 1); });
    case Qt::Key_Right:
    case Qt::Key_PageDown:
        return run([this] { ShowStep(step_ + 1); });
    case Qt::Key_Home:
        return run([this] { ShowStep(0); });
    case Qt::Key_End:
        return run([this] { ShowStep(LastStep()); });
    case Qt::Key_1:
        return run([this] { ShowView(View::Stored); });
    case Qt::Key_2:
        return run([this] { ShowView(View::Exact); });
    case Qt::Key_3:
        return run([this] { ShowView(View::Difference); });
    default:
        QWidget::keyPressEvent(event);
    }
}
