#include "ui/toolkit/StringGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>
#include <string>

#include "core/CellBlock.h"
#include "ui/toolkit/CellDelegate.h"
#include "ui/toolkit/GridModel.h"

namespace toolkit {

namespace {

// Restores a flag however the scope is left.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = before_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

bool IsPlainKey(const QKeyEvent* event, Qt::Key key)
{
    return event->key() == key && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

StringGrid::StringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols, int fixedRows,
                       int colWidth, int rowHeight, bool editable)
    : QTableView(parent)
{
    model_ = new GridModel(this, colCount, rowCount, fixedCols, fixedRows, editable,
                           QApplication::palette());

    // A section holds the cell and the one-pixel grid line to its right or below it. The
    // headers are hidden before the model arrives, so that the view never measures their
    // section titles, which it would only throw away.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(colWidth + 1);
    verticalHeader()->setDefaultSectionSize(rowHeight + 1);
    setModel(model_);
    setItemDelegate(new CellDelegate(this));

    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                   | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);

    // A read-only grid's current cell is no selection of the user's and must not
    // look like a highlighted value.
    if (colCount > fixedCols && rowCount > fixedRows)
        selectionModel()->setCurrentIndex(FirstValueCell(), editable ? QItemSelectionModel::ClearAndSelect
                                                                     : QItemSelectionModel::NoUpdate);

    connect(qApp, &QApplication::focusChanged, this, &StringGrid::NoteFocusChange);
    connect(model_, &GridModel::Typed, this, [this] { history_.Clear(); });
}

int StringGrid::ColCount() const
{
    return model_->ColCount();
}

void StringGrid::SetColCount(int count)
{
    if (!ownWrite_)
        history_.Clear();
    model_->SetColCount(count);
}

int StringGrid::RowCount() const
{
    return model_->RowCount();
}

void StringGrid::SetRowCount(int count)
{
    if (!ownWrite_)
        history_.Clear();
    model_->SetRowCount(count);
}

QString StringGrid::Cell(int col, int row) const
{
    return model_->Text(col, row);
}

void StringGrid::SetCell(int col, int row, const QString& text)
{
    if (!ownWrite_)
        history_.Clear();
    model_->SetText(col, row, text);
}

void StringGrid::SetCellNote(int col, int row, const QString& note)
{
    model_->SetNote(col, row, note);
}

void StringGrid::ClearCellNotes()
{
    model_->ClearNotes();
}

QString StringGrid::ShownText(int col, int row) const
{
    const QModelIndex cell = model_->index(row, col);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(cell);
    return static_cast<const CellDelegate*>(itemDelegate())->ShownText(option, cell);
}

QString StringGrid::SelectedText() const
{
    const QModelIndexList cells = ChosenCells();
    if (cells.isEmpty())
        return {};
    int left = cells.front().column(), right = left, top = cells.front().row(), bottom = top;
    for (const QModelIndex& cell : cells) {
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
    }
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList texts;
        for (int col = left; col <= right; ++col)
            texts << Cell(col, row);
        lines << texts.join(u'\t');
    }
    return lines.join(u'\n');
}

void StringGrid::Copy() const
{
    if (!ChosenCells().isEmpty())
        QApplication::clipboard()->setText(SelectedText());
}

void StringGrid::SelectValues()
{
    if (ColCount() <= model_->FixedCols() || RowCount() <= model_->FixedRows())
        return;
    const QItemSelection values(FirstValueCell(), model_->index(RowCount() - 1, ColCount() - 1));
    selectionModel()->select(values, QItemSelectionModel::ClearAndSelect);
}

// A spreadsheet's single copied cell ends in a line break, which must not end up
// inside the cell being edited.
bool StringGrid::ClipboardHoldsBlock() const
{
    const QString text = QApplication::clipboard()->text();
    if (text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r'))
        return true;
    const CellBlock block = SplitCellBlock(text.toStdString());
    return block.rows > 1 || block.cols > 1;
}

void StringGrid::Paste()
{
    if (!model_->Editable())
        return;
    const std::string text = QApplication::clipboard()->text().toStdString();
    const CellBlock block = SplitCellBlock(text);
    if (block.rows == 0)
        return;
    const QModelIndex start = PasteStart();
    if (!start.isValid())
        return;
    const int col0 = start.column();
    const int row0 = start.row();
    const FlagScope own(ownWrite_);
    history_.Begin(ColCount(), RowCount());
    if (start == FirstValueCell())
        emit BlockSizeWanted(block.rows, block.cols);

    const int cols = std::min({block.cols, MaxBlockCols, ColCount() - col0});
    const int rows = std::min({block.rows, MaxBlockRows, RowCount() - row0});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::string_view piece = block.cells[r][c];
            Write(col0 + c, row0 + r, QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
        }
    if (rows > 0 && cols > 0) {
        setCurrentIndex(model_->index(row0, col0));
        selectionModel()->select(QItemSelection(model_->index(row0, col0), model_->index(row0 + rows - 1, col0 + cols - 1)),
                                 QItemSelectionModel::ClearAndSelect);
    }
    emit Written(block.rows > rows || block.cols > cols);
}

void StringGrid::ClearSelected()
{
    if (!model_->Editable())
        return;
    const QModelIndexList cells = ChosenCells();
    if (cells.isEmpty())
        return;
    const FlagScope own(ownWrite_);
    history_.Begin(ColCount(), RowCount());
    for (const QModelIndex& cell : cells)
        Write(cell.column(), cell.row(), QString());
    emit Written(false);
}

void StringGrid::Undo()
{
    if (!model_->Editable() || history_.Empty())
        return;
    const GridStep step = history_.TakeLast();
    const FlagScope own(ownWrite_);
    if (step.colCount != ColCount() || step.rowCount != RowCount())
        emit BlockSizeWanted(step.rowCount - model_->FixedRows(), step.colCount - model_->FixedCols());
    for (auto cell = step.before.rbegin(); cell != step.before.rend(); ++cell)
        model_->SetText(cell->col, cell->row, cell->text);
    emit Written(false);
}

void StringGrid::Write(int col, int row, const QString& text)
{
    history_.Note(col, row, Cell(col, row));
    model_->SetText(col, row, text);
}

// The grid's own keys come to it even if a window ever takes the same keys as shortcuts.
bool StringGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && HandlesKey(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

bool StringGrid::HandlesKey(const QKeyEvent* event) const
{
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll))
        return true;
    return model_->Editable() && (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Undo));
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    const bool editing = state() == QAbstractItemView::EditingState;
    if (event->matches(QKeySequence::Copy)) {
        Copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        SelectValues();
    } else if (!model_->Editable() || editing) {
        QTableView::keyPressEvent(event);
        return;
    } else if (event->matches(QKeySequence::Paste)) {
        Paste();
    } else if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (IsPlainKey(event, Qt::Key_Delete) || IsPlainKey(event, Qt::Key_Backspace)) {
        ClearSelected();
    } else if (IsPlainKey(event, Qt::Key_Return) || IsPlainKey(event, Qt::Key_Enter)) {
        MoveDown(currentIndex());
    } else {
        QTableView::keyPressEvent(event);
        return;
    }
    event->accept();
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Копировать"));
    copy->setShortcut(QKeySequence::Copy);
    QAction* paste = nullptr;
    if (model_->Editable()) {
        paste = menu.addAction(QStringLiteral("Вставить"));
        paste->setShortcut(QKeySequence::Paste);
    }
    if (!actions().isEmpty()) {
        menu.addSeparator();
        menu.addActions(actions());
    }
    const QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy)
        Copy();
    else if (chosen != nullptr && chosen == paste)
        Paste();
}

// Enter ends an edit one row down, back in the column where a run of Tabs began,
// so that a system is typed row by row.
void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex from = currentIndex();
    if (hint == QAbstractItemDelegate::EditNextItem) {
        if (tabRunColumn_ < 0)
            tabRunColumn_ = from.column();
        const FlagScope walking(walkingTabs_);
        QTableView::closeEditor(editor, hint);
        return;
    }
    QTableView::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        MoveDown(from);
}

void StringGrid::MoveDown(const QModelIndex& from)
{
    if (!from.isValid())
        return;
    const int col = tabRunColumn_ >= 0 ? tabRunColumn_ : from.column();
    tabRunColumn_ = -1;
    if (from.row() + 1 < RowCount())
        setCurrentIndex(model_->index(from.row() + 1, col));
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (!walkingTabs_)
        tabRunColumn_ = -1;
    QTableView::currentChanged(current, previous);
}

// The grid is sized to show every cell with its last grid lines just outside;
// without this, a cell in the last row or column would scroll the view by a whole
// cell and take the headers out of sight.
void StringGrid::updateGeometries()
{
    QTableView::updateGeometries();
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
}

void StringGrid::scrollTo(const QModelIndex&, ScrollHint) {}

QModelIndex StringGrid::FirstValueCell() const
{
    return model_->index(model_->FixedRows(), model_->FixedCols());
}

QModelIndex StringGrid::PasteStart() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid() && (current.flags() & Qt::ItemIsEditable))
        return current;
    return FirstValueCell();
}

// The selected value cells, or the current one when nothing is selected.
QModelIndexList StringGrid::ChosenCells() const
{
    QModelIndexList cells = selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid() && (currentIndex().flags() & Qt::ItemIsSelectable))
        cells << currentIndex();
    return cells;
}

// Focus coming back from the grid's own cell editor, from another window or from
// nowhere (window activation) is not an entry into the grid.
void StringGrid::NoteFocusChange(QWidget* from, QWidget* to)
{
    if (to != this || from == nullptr || from == this || isAncestorOf(from))
        return;
    if (from->window() != window())
        return;
    emit Entered();
}

}  // namespace toolkit
