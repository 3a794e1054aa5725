#include "ui/toolkit/StringGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPalette>
#include <map>
#include <utility>

namespace toolkit {

// Texts live outside the visible size so that shrinking the grid hides them instead of
// erasing them, and growing it shows them again.
class GridModel : public QAbstractTableModel {
public:
    GridModel(QObject* parent, int colCount, int rowCount, int fixedCols, int fixedRows,
              bool editable, const QPalette& palette)
        : QAbstractTableModel(parent), colCount_(colCount), rowCount_(rowCount),
          fixedCols_(fixedCols), fixedRows_(fixedRows), editable_(editable), palette_(palette)
    {
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : rowCount_;
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : colCount_;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Text(index.column(), index.row());
        case Qt::BackgroundRole:
            if (IsFixed(index))
                return palette_.brush(QPalette::Active, QPalette::Button);
            return {};
        case Qt::ForegroundRole:
            // Fixed cells are disabled items; without this their text would come out greyed.
            if (IsFixed(index))
                return palette_.brush(QPalette::Active, QPalette::ButtonText);
            return {};
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || IsFixed(index))
            return false;
        SetText(index.column(), index.row(), value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid() || IsFixed(index))
            return Qt::NoItemFlags;
        Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (editable_)
            result |= Qt::ItemIsEditable;
        return result;
    }

    QString Text(int col, int row) const
    {
        const auto found = texts_.find({col, row});
        return found == texts_.end() ? QString() : found->second;
    }

    void SetText(int col, int row, const QString& text)
    {
        if (text.isEmpty())
            texts_.erase({col, row});
        else
            texts_[{col, row}] = text;
        if (col < colCount_ && row < rowCount_) {
            const QModelIndex cell = index(row, col);
            emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
        }
    }

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }

    void SetColCount(int count)
    {
        if (count < colCount_) {
            beginRemoveColumns({}, count, colCount_ - 1);
            colCount_ = count;
            endRemoveColumns();
        } else if (count > colCount_) {
            beginInsertColumns({}, colCount_, count - 1);
            colCount_ = count;
            endInsertColumns();
        }
    }

    void SetRowCount(int count)
    {
        if (count < rowCount_) {
            beginRemoveRows({}, count, rowCount_ - 1);
            rowCount_ = count;
            endRemoveRows();
        } else if (count > rowCount_) {
            beginInsertRows({}, rowCount_, count - 1);
            rowCount_ = count;
            endInsertRows();
        }
    }

private:
    bool IsFixed(const QModelIndex& index) const
    {
        return index.column() < fixedCols_ || index.row() < fixedRows_;
    }

    std::map<std::pair<int, int>, QString> texts_;
    int colCount_;
    int rowCount_;
    int fixedCols_;
    int fixedRows_;
    bool editable_;
    QPalette palette_;
};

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

    if (colCount > fixedCols && rowCount > fixedRows)
        selectionModel()->setCurrentIndex(model_->index(fixedRows, fixedCols),
                                          QItemSelectionModel::ClearAndSelect);

    connect(qApp, &QApplication::focusChanged, this, &StringGrid::NoteFocusChange);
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
    model_->SetText(col, row, text);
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
