#include "ui/toolkit/TextTable.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include "ui/toolkit/CellElide.h"

namespace toolkit {

namespace {

const QColor FaintText(150, 150, 150);
const QColor StrongHeader(0, 0, 160);
const QColor Frame(0, 0, 160);
constexpr int FrameWidth = 2;

// Cuts a long text as the grids do and draws the frame around a framed cell.
class CutCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int FramedRole = Qt::UserRole;
    static constexpr int OutlineRole = Qt::UserRole + 1;
    static constexpr int DashedOutlineRole = Qt::UserRole + 2;
    static constexpr int HighlightRole = Qt::UserRole + 3;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        if (index.data(HighlightRole).toBool()) {
            QColor highlight = option.palette.color(QPalette::Highlight);
            highlight.setAlpha(80);
            painter->fillRect(option.rect, highlight);
        }
        if (index.data(FramedRole).toBool()) {
            painter->setPen(QPen(Frame, FrameWidth));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        const QColor outline = index.data(OutlineRole).value<QColor>();
        if (outline.isValid()) {
            painter->setPen(QPen(outline, FrameWidth));
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
        }
        const QColor dashed = index.data(DashedOutlineRole).value<QColor>();
        if (dashed.isValid()) {
            painter->setPen(QPen(dashed, FrameWidth, Qt::DashLine));
            painter->drawRect(option.rect.adjusted(4, 4, -4, -4));
        }
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const int margin = 3;
        // Only the painted copy is shortened, with three pixels left free on each side: a 60-pixel
        // column gives the text 54. The model keeps the full text.
        if (!option->text.isEmpty())
            option->text = ElideCellText(option->text, option->fontMetrics, option->rect.width() - 2 * margin);
    }
};

}  // namespace

class TextTable::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int Rows() const { return static_cast<int>(rowHeaders.size()); }
    int Cols() const { return static_cast<int>(colHeaders.size()); }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Cols(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const TableCell& cell = Cell(index.row(), index.column());
        switch (role) {
        case Qt::DisplayRole:
            return cell.text;
        case Qt::ToolTipRole:
            return tips ? QVariant(tips(index.row(), index.column())) : QVariant();
        case Qt::BackgroundRole:
            return cell.shade.isValid() ? QVariant(cell.shade) : QVariant();
        case Qt::ForegroundRole:
            return cell.faint ? QVariant(FaintText) : QVariant();
        case Qt::FontRole:
            return cell.strong ? QVariant(StrongFont()) : QVariant();
        case CutCellDelegate::FramedRole:
            return cell.framed;
        case CutCellDelegate::OutlineRole:
            return cell.outline;
        case CutCellDelegate::DashedOutlineRole:
            return cell.dashedOutline;
        case CutCellDelegate::HighlightRole:
            return cell.highlighted;
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const bool horizontal = orientation == Qt::Horizontal;
        // A column header compares with the marked column, a row header with the marked row; -1
        // matches no section.
        const bool strong = section == (horizontal ? strongCol : strongRow);
        switch (role) {
        case Qt::DisplayRole:
            return horizontal ? colHeaders.value(section) : rowHeaders.value(section);
        case Qt::FontRole:
            return strong ? QVariant(StrongFont()) : QVariant();
        case Qt::ForegroundRole:
            return strong ? QVariant(StrongHeader) : QVariant();
        default:
            return {};
        }
    }

    const TableCell& Cell(int row, int col) const
    {
        // Rows lie one after another: with 4 columns, row 2, column 1 is element 9. The position
        // is not checked, so callers must stay within Rows() and Cols().
        return cells[static_cast<std::size_t>(row * Cols() + col)];
    }

    QFont StrongFont() const
    {
        // Starting from the table's current font lets strong texts follow a later font change.
        QFont font = view->font();
        font.setBold(true);
        return font;
    }

    void Reset(const QStringList& rows, const QStringList& cols, std::vector<TableCell> texts, TipSource source)
    {
        // The same table with other texts or marks keeps its view's state: a click in progress
        // still ends in a click, a double click still counts.
        if (rows == rowHeaders && cols == colHeaders && !rows.isEmpty() && !cols.isEmpty()) {
            cells = std::move(texts);
            cells.resize(static_cast<std::size_t>(Rows() * Cols()));
            tips = std::move(source);
            Mark(-1, -1);
            emit dataChanged(index(0, 0), index(Rows() - 1, Cols() - 1));
            return;
        }
        beginResetModel();
        rowHeaders = rows;
        colHeaders = cols;
        cells = std::move(texts);
        cells.resize(static_cast<std::size_t>(Rows() * Cols()));
        tips = std::move(source);
        strongRow = strongCol = -1;
        endResetModel();
    }

    void Mark(int row, int col)
    {
        strongRow = row;
        strongCol = col;
        // The whole header is announced, so the section that loses its mark is redrawn along with
        // the one that gains it. An empty header is skipped because 0 to -1 is no valid range.
        if (Rows() > 0)
            emit headerDataChanged(Qt::Vertical, 0, Rows() - 1);
        if (Cols() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, Cols() - 1);
    }

    QWidget* view = nullptr;
    QStringList rowHeaders;
    QStringList colHeaders;
    std::vector<TableCell> cells;
    TipSource tips;
    int strongRow = -1;
    int strongCol = -1;
};

TextTable::TextTable(QWidget* parent) : QTableView(parent), model_(new Model(this))
{
    // Set before the model is attached, since StrongFont() uses this pointer without a check.
    model_->view = this;
    setModel(model_);
    // The view does not own its delegate; the parent given here deletes it.
    setItemDelegate(new CutCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
}

void TextTable::SetCells(const QStringList& rowHeaders, const QStringList& colHeaders, std::vector<TableCell> cells,
                         TipSource tips)
{
    model_->Reset(rowHeaders, colHeaders, std::move(cells), std::move(tips));
}

void TextTable::MarkHeaders(int strongRow, int strongCol)
{
    model_->Mark(strongRow, strongCol);
}

void TextTable::Clear()
{
    model_->Reset({}, {}, {}, {});
}

int TextTable::Rows() const
{
    return model_->Rows();
}

int TextTable::Cols() const
{
    return model_->Cols();
}

// The reference points into the model's vector and holds only until the next SetCells() or
// Clear().
const TableCell& TextTable::CellAt(int row, int col) const
{
    return model_->Cell(row, col);
}

QString TextTable::Text() const
{
    // Columns A and B give a first line of tab, A, tab, B; a cleared table gives a single tab.
    QStringList lines{QString() + u'\t' + model_->colHeaders.join(u'\t')};
    for (int row = 0; row < Rows(); ++row) {
        QStringList texts{model_->rowHeaders.value(row)};
        for (int col = 0; col < Cols(); ++col)
            texts << CellAt(row, col).text;
        lines << texts.join(u'\t');
    }
    return lines.join(u'\n');
}

}  // namespace toolkit
