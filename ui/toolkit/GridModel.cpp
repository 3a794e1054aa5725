/*
 * Serves a table view from a sparse map of texts keyed by column and row, while the column and row
 * counts are separate numbers that decide how much of it the view sees. An edit in the view
 * arrives through setData, which refuses fixed cells, stores the text and then emits Typed with
 * the old one. Program writes go straight to SetText, which may also fill fixed cells and
 * announces a change with dataChanged alone.
 */
#include "ui/toolkit/GridModel.h"

namespace toolkit {

namespace {

// A tooltip is a reading aid, not a place for a megabyte that was pasted by mistake.
constexpr int LongestTip = 200;

QString TipText(const QString& text)
{
    // A text of 200 characters is shown whole; one of 250 becomes its first 200 and an ellipsis.
    if (text.size() <= LongestTip)
        return text;
    return text.left(LongestTip) + QChar(0x2026);
}

}  // namespace

GridModel::GridModel(QObject* parent, int colCount, int rowCount, int fixedCols, int fixedRows,
                     bool editable, const QPalette& palette)
    : QAbstractTableModel(parent), colCount_(colCount), rowCount_(rowCount), fixedCols_(fixedCols),
      fixedRows_(fixedRows), editable_(editable), palette_(palette)
{
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so any valid parent has no rows.
    return parent.isValid() ? 0 : rowCount_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colCount_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(index.column(), index.row());
    // The one place a cell's tooltip comes from.
    case Qt::ToolTipRole: {
        const QString text = Text(index.column(), index.row());
        // A note on an empty cell stays stored but is not shown until the cell has text.
        if (IsFixed(index) || text.isEmpty())
            return {};
        const auto note = notes_.find({index.column(), index.row()});
        if (note == notes_.end())
            return TipText(text);
        // The note is added after the shortening, so a long text cannot push it out.
        return TipText(text) + u'\n' + note->second;
    }
    case Qt::AccessibleDescriptionRole:
        return IsFixed(index) ? QVariant() : QVariant(Description(index));
    case Qt::BackgroundRole:
        if (IsFixed(index))
            return palette_.brush(QPalette::Active, QPalette::Button);
        // An empty variant leaves the brush to the view's own default.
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

// The header views are hidden; the header cells of row 0 and column 0 stand in for
// them, so that assistive technology can name a cell by its headers.
QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return fixedRows_ > 0 ? QVariant(Text(section, 0)) : QVariant();
    return fixedCols_ > 0 ? QVariant(Text(0, section)) : QVariant();
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || IsFixed(index))
        return false;
    const QString before = Text(index.column(), index.row());
    const QString after = value.toString();
    // Committing an unchanged text counts as success but emits no Typed, so it does not look like
    // an edit.
    if (after == before)
        return true;
    SetText(index.column(), index.row(), after);
    // Typed comes after the text is stored: GridHistory::RecordTyped takes the old text as an
    // argument and reads the new one from the model.
    emit Typed(index.column(), index.row(), before);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    // Without any flags a fixed cell can be neither selected nor edited, even in an editable grid.
    if (!index.isValid() || IsFixed(index))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable_)
        result |= Qt::ItemIsEditable;
    return result;
}

QString GridModel::Text(int col, int row) const
{
    const auto found = texts_.find({col, row});
    return found == texts_.end() ? QString() : found->second;
}

void GridModel::SetText(int col, int row, const QString& text)
{
    if (text == Text(col, row))
        return;
    // An empty text is stored as no entry, so Text gives the same answer for a cleared cell and
    // for one never written.
    if (text.isEmpty())
        texts_.erase({col, row});
    else
        texts_[{col, row}] = text;
    // A cell outside the present size keeps its text silently, since the view has no index for it.
    // In a grid of 3 rows a write to row 5 shows once the grid has grown to 6.
    if (col < colCount_ && row < rowCount_) {
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell, {Qt::DisplayRole, Qt::EditRole});
    }
}

void GridModel::SetNote(int col, int row, const QString& note)
{
    // Nothing is emitted, as the view asks for a tooltip at the moment it shows one.
    if (note.isEmpty())
        notes_.erase({col, row});
    else
        notes_[{col, row}] = note;
}

void GridModel::ClearNotes()
{
    notes_.clear();
}

void GridModel::SetColCount(int count)
{
    // Qt needs the begin call before the count changes and the end call after it. Going from 6
    // columns to 4 removes 4 to 5, going from 4 to 6 inserts the same range, and an equal count
    // emits nothing. The texts are left alone either way.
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

void GridModel::SetRowCount(int count)
{
    // Follows the same order as SetColCount; here too the last index is the count minus one.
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

// "Ур-е:2, K1" in the system grid, "X3" in the solution grid.
QString GridModel::Description(const QModelIndex& index) const
{
    // The row's header comes first; a grid without fixed cells gives an empty description.
    QStringList headers;
    if (fixedCols_ > 0)
        headers << Text(0, index.row());
    if (fixedRows_ > 0)
        headers << Text(index.column(), 0);
    return headers.join(QStringLiteral(", "));
}

}  // namespace toolkit
