#include "ui/toolkit/StringGrid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "ui/toolkit/CellDelegate.h"
#include "ui/toolkit/GridActions.h"
#include "ui/toolkit/GridClipboard.h"
#include "ui/toolkit/GridHistory.h"
#include "ui/toolkit/GridModel.h"

namespace toolkit {

namespace {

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
    history_ = new GridHistory(model_);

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

    actions_ = new GridActions(this, editable ? history_->Stack() : nullptr);
    connect(qApp, &QApplication::focusChanged, this, &StringGrid::NoteFocusChange);
    connect(model_, &GridModel::Typed, history_, &GridHistory::RecordTyped);
    connect(history_, &GridHistory::SizeWanted, this, &StringGrid::WantSize);
    connect(history_, &GridHistory::Replayed, this, [this] { emit Written(false); });
}

StringGrid::EditStep::EditStep(StringGrid& grid) : grid_(grid)
{
    grid_.history_->Begin();
}

StringGrid::EditStep::~EditStep()
{
    grid_.history_->End();
}

void StringGrid::CommitEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = indexWidget(currentIndex());
    if (editor == nullptr)
        return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int StringGrid::ColCount() const
{
    return model_->ColCount();
}

void StringGrid::SetColCount(int count)
{
    model_->SetColCount(count);
}

int StringGrid::RowCount() const
{
    return model_->RowCount();
}

void StringGrid::SetRowCount(int count)
{
    model_->SetRowCount(count);
}

QString StringGrid::Cell(int col, int row) const
{
    return model_->Text(col, row);
}

void StringGrid::SetCell(int col, int row, const QString& text)
{
    if (model_->IsFixed(col, row) || history_->Replaying()) {
        model_->SetText(col, row, text);
    } else if (history_->Recording()) {
        history_->Write(col, row, text);
    } else {
        if (text != Cell(col, row))
            history_->Clear();
        model_->SetText(col, row, text);
    }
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

void StringGrid::SetLargestBlock(int rows, int cols)
{
    largest_ = {rows, cols};
}

BlockLimits StringGrid::LargestBlock() const
{
    if (largest_.rows > 0 && largest_.cols > 0)
        return largest_;
    return {RowCount() - model_->FixedRows(), ColCount() - model_->FixedCols()};
}

bool StringGrid::HasChosenCells() const
{
    return !ChosenCells().isEmpty();
}

QString StringGrid::SelectedText() const
{
    const QRect area = ChosenArea();
    return area.isValid() ? CellsText(*model_, area) : QString();
}

void StringGrid::Copy() const
{
    if (HasChosenCells())
        QApplication::clipboard()->setText(SelectedText());
}

void StringGrid::SelectValues()
{
    if (ColCount() <= model_->FixedCols() || RowCount() <= model_->FixedRows())
        return;
    const QItemSelection values(FirstValueCell(), model_->index(RowCount() - 1, ColCount() - 1));
    selectionModel()->select(values, QItemSelectionModel::ClearAndSelect);
}

bool StringGrid::ClipboardHoldsBlock() const
{
    return ClipboardBlock::IsBlock(QApplication::clipboard()->text());
}

void StringGrid::Paste()
{
    if (!model_->Editable())
        return;
    CommitEditor();
    const ClipboardBlock block(QApplication::clipboard()->text(), LargestBlock());
    if (block.Rows() == 0)
        return;
    const QModelIndexList chosen = ChosenCells();
    if (block.Rows() == 1 && block.Cols() == 1 && chosen.size() > 1) {
        {
            const EditStep step(*this);
            for (const QModelIndex& cell : chosen)
                history_->Write(cell.column(), cell.row(), block.Cell(0, 0));
        }
        emit Written(false);
        return;
    }
    PasteBlock(block, ChosenArea());
}

void StringGrid::PasteText(const QString& text)
{
    if (!model_->Editable())
        return;
    CommitEditor();
    const ClipboardBlock block(text, LargestBlock());
    if (block.Rows() > 0)
        PasteBlock(block, QRect());
}

// The block goes once from the top-left cell of the selection, whichever corner
// the selection was made from, and is cut where the grid ends.
void StringGrid::PasteBlock(const ClipboardBlock& block, const QRect& chosen)
{
    const QModelIndex start = chosen.isValid() ? model_->index(chosen.top(), chosen.left()) : FirstValueCell();
    if (!start.isValid())
        return;
    const int col0 = start.column();
    const int row0 = start.row();
    int rows = 0;
    int cols = 0;
    {
        const EditStep step(*this);
        if (start == FirstValueCell())
            emit BlockSizeWanted(block.Rows(), block.Cols());
        cols = std::min(block.KeptCols(), ColCount() - col0);
        rows = std::min(block.KeptRows(), RowCount() - row0);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                history_->Write(col0 + c, row0 + r, block.Cell(r, c));
    }
    if (rows > 0 && cols > 0) {
        setCurrentIndex(model_->index(row0, col0));
        selectionModel()->select(QItemSelection(model_->index(row0, col0), model_->index(row0 + rows - 1, col0 + cols - 1)),
                                 QItemSelectionModel::ClearAndSelect);
    }
    emit Written(block.Rows() > rows || block.Cols() > cols);
}

void StringGrid::Cut()
{
    if (!model_->Editable() || !HasChosenCells())
        return;
    CommitEditor();
    Copy();
    ClearSelected();
}

void StringGrid::ClearSelected()
{
    if (!model_->Editable())
        return;
    CommitEditor();
    const QModelIndexList cells = ChosenCells();
    if (cells.isEmpty())
        return;
    {
        const EditStep step(*this);
        for (const QModelIndex& cell : cells)
            history_->Write(cell.column(), cell.row(), QString());
    }
    emit Written(false);
}

void StringGrid::Undo()
{
    if (!model_->Editable())
        return;
    CommitEditor();
    history_->Stack()->undo();
}

void StringGrid::Redo()
{
    if (!model_->Editable())
        return;
    CommitEditor();
    history_->Stack()->redo();
}

void StringGrid::WantSize(GridSize size)
{
    if (size.cols != ColCount() || size.rows != RowCount())
        emit SizeWanted(size.rows - model_->FixedRows(), size.cols - model_->FixedCols());
}

// The key of a disabled command must not fall back to another command's key:
// Ctrl+Shift+Z with nothing to redo would otherwise be taken as Ctrl+Z.
bool StringGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const QAction* command = actions_->CommandOf(static_cast<QKeyEvent*>(event));
        if (command != nullptr && !command->isEnabled()) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

// A command's key whose command is disabled must not open the cell editor or
// reach the view's own copy.
void StringGrid::keyPressEvent(QKeyEvent* event)
{
    const bool editing = state() == QAbstractItemView::EditingState;
    if (!editing && actions_->CommandOf(event) != nullptr) {
        event->accept();
    } else if (!editing && model_->Editable()
               && (IsPlainKey(event, Qt::Key_Return) || IsPlainKey(event, Qt::Key_Enter))) {
        MoveDown(currentIndex());
        event->accept();
    } else {
        QTableView::keyPressEvent(event);
    }
}

void StringGrid::contextMenuEvent(QContextMenuEvent* event)
{
    actions_->ShowMenu(event->globalPos());
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter closes its editor through a queued call, which comes too late when the
    // editor was committed and closed in between.
    if (state() != QAbstractItemView::EditingState)
        return;
    const QModelIndex from = currentIndex();
    if (hint == QAbstractItemDelegate::EditNextItem) {
        tabRun_.TabFrom(from.column());
        QTableView::closeEditor(editor, hint);
        tabRun_.TabDone();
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
    const int col = tabRun_.EnterColumn(from.column());
    if (from.row() + 1 < RowCount())
        setCurrentIndex(model_->index(from.row() + 1, col));
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    tabRun_.Moved();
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

// The selected value cells, or the current one when nothing is selected.
QModelIndexList StringGrid::ChosenCells() const
{
    QModelIndexList cells = selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid() && (currentIndex().flags() & Qt::ItemIsSelectable))
        cells << currentIndex();
    return cells;
}

QRect StringGrid::ChosenArea() const
{
    QRect area;
    for (const QModelIndex& cell : ChosenCells())
        area |= QRect(cell.column(), cell.row(), 1, 1);
    return area;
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
