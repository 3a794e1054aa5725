#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <vector>

namespace toolkit {

struct TableCell {
    QString text;
    // No colour leaves the cell's background as it is.
    QColor shade;
    bool strong = false;
    bool faint = false;
    bool framed = false;
    // Marks of a table to choose from: an outline, solid or dashed, and a highlight under a
    // cursor; no colour and false draw none.
    QColor outline;
    QColor dashedOutline;
    bool highlighted = false;
};

// A read-only table of texts under column and row headers. Each cell has its own shade, may be
// drawn strong or faint, framed, outlined and highlighted; a text too long for its column is cut as the grids cut
// numbers, keeping the sign and the exponent. A cell's tooltip is asked for only when shown.
class TextTable : public QTableView {
    Q_OBJECT

public:
    using TipSource = std::function<QString(int row, int col)>;

    explicit TextTable(QWidget* parent);

    // cells holds the rows one after another; headers marked strong stand out.
    void SetCells(const QStringList& rowHeaders, const QStringList& colHeaders, std::vector<TableCell> cells,
                  TipSource tips);
    void MarkHeaders(int strongRow, int strongCol);
    void Clear();

    int Rows() const;
    int Cols() const;
    const TableCell& CellAt(int row, int col) const;
    // The texts of every cell, a line per row, tab-separated, as a spreadsheet takes them: the
    // column headers on the first line after an empty corner, each row's header first on its line.
    QString Text() const;

private:
    class Model;
    Model* model_;
};

}  // namespace toolkit
