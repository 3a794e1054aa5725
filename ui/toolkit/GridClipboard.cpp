/*
 * Turns grid cells into clipboard text and clipboard text back into cells. The split cells are
 * views into a UTF-8 copy of the text, and each is converted back to a QString when asked for.
 */
#include "ui/toolkit/GridClipboard.h"

#include <QStringList>

#include "ui/toolkit/GridModel.h"

namespace toolkit {

QString CellsText(const GridModel& model, const QRect& area)
{
    // Cells a and b above c and d give "a\tb\nc\td", with no line break after the last line.
    QStringList lines;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        QStringList texts;
        for (int col = area.left(); col <= area.right(); ++col)
            texts << model.Text(col, row);
        lines << texts.join(u'\t');
    }
    return lines.join(u'\n');
}

// text_ is declared before block_ and so is ready when the split makes views into it; swapping the
// two members would break this.
ClipboardBlock::ClipboardBlock(const QString& text, BlockLimits limits)
    : text_(text.toStdString()), block_(SplitCellBlock(text_, limits))
{
}

int ClipboardBlock::KeptRows() const
{
    return static_cast<int>(block_.cells.size());
}

int ClipboardBlock::KeptCols() const
{
    return block_.cells.empty() ? 0 : static_cast<int>(block_.cells.front().size());
}

QString ClipboardBlock::Cell(int row, int col) const
{
    // Indexes are not checked: they must lie below KeptRows and KeptCols, which can be less than
    // Rows and Cols.
    const std::string_view piece = block_.cells[row][col];
    return QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size()));
}

bool ClipboardBlock::IsBlock(const QString& text)
{
    if (text.contains(u'\t') || text.contains(u'\n') || text.contains(u'\r'))
        return true;
    // Limits of two by two are enough to tell one cell from several.
    const ClipboardBlock block(text, {2, 2});
    return block.Rows() > 1 || block.Cols() > 1;
}

}  // namespace toolkit
