#pragma once

#include <QRect>
#include <QString>
#include <string>

#include "core/CellBlock.h"

namespace toolkit {

class GridModel;

// The cells of an area (x = column, y = row, both ends included) as a spreadsheet
// takes them: tab-separated lines.
QString CellsText(const GridModel& model, const QRect& area);

// The clipboard's text split into cells, kept together with the text its cells
// point into.
class ClipboardBlock {
public:
    ClipboardBlock(const QString& text, BlockLimits limits);
    ClipboardBlock(const ClipboardBlock&) = delete;
    ClipboardBlock& operator=(const ClipboardBlock&) = delete;

    // The size of what the text holds.
    int Rows() const { return block_.rows; }
    int Cols() const { return block_.cols; }
    // How much of it was kept.
    int KeptRows() const;
    int KeptCols() const;
    QString Cell(int row, int col) const;

    // A text meant as cells rather than as the text of one cell: a spreadsheet's
    // single copied cell ends in a line break, which must not end up inside a cell.
    static bool IsBlock(const QString& text);

private:
    std::string text_;
    CellBlock block_;
};

}  // namespace toolkit
